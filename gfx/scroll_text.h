#pragma once

// The text that scrolls across the top of the first scene. It is written here
// in UTF-8 for reading and turned into ISO 8859-1 while compiling, because the
// font matches one byte per character; the checks below stop the build if the
// text ever holds a byte the font cannot draw.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "gfx/character_set.h"

namespace scroll_text_detail {

inline constexpr std::u8string_view utf8 =
    // The leading spaces let the text enter the band from the right.
    u8"                                "
    u8"hallå där och välkommen till mirravel från quorvane. skruva upp volymen "
    u8"och luta dig tillbaka. kod, pixlar och musik av quorvane. templet i "
    u8"månskenet och varje ton kommer från våra egna små program. de har aldrig "
    u8"missat en deadline. det har vi. vi skriver det här i partyhallen klockan "
    u8"fyra på natten, med kall pizza bredvid tangentbordet och någon som "
    u8"snarkar på golvet. hälsningar till glimmerkvarn, tjärnskugga, pixelmyran, "
    u8"blåbärsbyrån, kopparlusen, snöfräs och stjärnsill. ni vet vilka ni är, "
    u8"och ni vet att vi är skyldiga er en fika från förra partyt. en särskild "
    u8"hälsning till alla som sitter uppe sent och räknar klockcykler, till alla "
    u8"som ritar med sexton färger fast de kunde ha haft miljoner, och till alla "
    u8"som fortfarande tror att en scroller är det finaste som finns. det är "
    u8"den. dagens skämt. hur många kodare behövs för att byta en glödlampa. "
    u8"inga, det är ett hårdvaruproblem. hellre färdigt än perfekt, och en "
    u8"släppt demo slår alltid tio som aldrig blir klara. sov, drick vatten och "
    u8"spara ofta. tryck på en tangent om du har bråttom, men stanna gärna, det "
    u8"kommer en logga på slutet. tack för att du tittar. vi ses på nästa party, "
    u8"någonstans mellan fjällen och havet. quorvane tackar för sig. hej då.";

// Reads the code point at text[at], moving at past it. Throws, and so fails
// the build, on a sequence ISO 8859-1 has no byte for.
consteval char32_t decode(std::u8string_view text, std::size_t& at) {
    const char32_t lead = text[at++];
    if (lead < 0x80) {
        return lead;
    }
    // Two bytes led by 0xC2 or 0xC3 encode U+0080 to U+00FF, the upper half
    // of ISO 8859-1; anything else has no byte there.
    if ((lead != 0xC2 && lead != 0xC3) || at == text.size() || (text[at] & 0xC0) != 0x80) {
        throw std::logic_error("the scroll text must be ISO 8859-1");
    }
    return ((lead & 0x03) << 6) | (text[at++] & 0x3Fu);
}

consteval std::size_t latin1Length(std::u8string_view text) {
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); ++length) {
        decode(text, at);
    }
    return length;
}

template <std::size_t Length>
consteval std::array<char, Length + 1> toLatin1(std::u8string_view text) {
    std::array<char, Length + 1> bytes{};
    std::size_t at = 0;
    for (std::size_t k = 0; k < Length; ++k) {
        bytes[k] = static_cast<char>(static_cast<unsigned char>(decode(text, at)));
    }
    return bytes;
}

inline constexpr std::size_t length = latin1Length(utf8);
inline constexpr std::array<char, length + 1> latin1 = toLatin1<length>(utf8);

template <typename Indices>
struct CharArray;

// A plain char array filled element by element: the compiler folds it into a
// constant string, so it can still check the text where it is passed as a
// printf format.
template <std::size_t... Index>
struct CharArray<std::index_sequence<Index...>> {
    static constexpr char bytes[] = {latin1[Index]...};
};

// Only letters, å ä ö, space, comma and full stop: the digits of the set are
// left out, and a percent sign would be read as a format directive.
constexpr bool isTextByte(char byte) {
    if (byte == '%' || (byte >= '0' && byte <= '9')) {
        return false;
    }
    for (int k = 0; k < characterCount; ++k) {
        if (characterSet[k] == byte) {
            return true;
        }
    }
    return false;
}

constexpr bool holdsOnlyTextBytes(std::string_view text) {
    for (char byte : text) {
        if (!isTextByte(byte)) {
            return false;
        }
    }
    return true;
}

}  // namespace scroll_text_detail

inline constexpr std::size_t scrollTextLength = scroll_text_detail::length;

// NUL-terminated ISO 8859-1, scrollTextLength bytes before the NUL.
inline constexpr const char (&scrollText)[scrollTextLength + 1] =
    scroll_text_detail::CharArray<std::make_index_sequence<scrollTextLength + 1>>::bytes;

static_assert(scrollTextLength == 1247, "the scroll text is 1247 bytes long");
static_assert(scrollText[scrollTextLength] == '\0');
static_assert(std::string_view(scrollText, 32).find_first_not_of(' ') == std::string_view::npos,
              "the scroll text starts with 32 spaces");
static_assert(scroll_text_detail::holdsOnlyTextBytes({scrollText, scrollTextLength}),
              "the scroll text holds only letters, space, comma and full stop");
