#pragma once

// The scroll text as subtitles: cut into cues at its sentences (a long one at
// its commas, some 80 characters a cue at most), each in Swedish as it
// scrolls and in English. The video's subtitle streams, the WebVTT file and
// the web page's captions all come from this table.
//
// A cue is on screen from the first frame whose band shows any of its first
// character's cell to the last that shows any of its last character's:
// neighbouring cues overlap, as the band holds some 40 characters.

#include "gfx/screen.h"
#include "gfx/scroll_text.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Cue {
    std::u8string_view swedish;  // the scroll text's own words, lower case
    std::u8string_view english;
};

// The scroll text is its leading spaces, then these cues' Swedish, each
// followed by one space but the last (checked below).
inline constexpr Cue cueTable[] = {
    {u8"hallå där och välkommen till mirravel från quorvane.",
     u8"Hi there, and welcome to Mirravel by Quorvane."},
    {u8"skruva upp volymen och luta dig tillbaka.", u8"Turn up the volume and sit back."},
    {u8"kod, pixlar och musik av quorvane.", u8"Code, pixels and music by Quorvane."},
    {u8"templet i månskenet och varje ton kommer från våra egna små program.",
     u8"The temple in the moonlight and every note come from our own little programs."},
    {u8"de har aldrig missat en deadline.", u8"They have never missed a deadline."},
    {u8"det har vi.", u8"We have."},
    {u8"vi skriver det här i partyhallen klockan fyra på natten,",
     u8"We're writing this in the party hall at four in the morning,"},
    {u8"med kall pizza bredvid tangentbordet och någon som snarkar på golvet.",
     u8"with cold pizza next to the keyboard and someone snoring on the floor."},
    {u8"hälsningar till glimmerkvarn, tjärnskugga, pixelmyran,",
     u8"Greetings to Glimmerkvarn, Tjärnskugga, Pixelmyran,"},
    {u8"blåbärsbyrån, kopparlusen, snöfräs och stjärnsill.",
     u8"Blåbärsbyrån, Kopparlusen, Snöfräs and Stjärnsill."},
    {u8"ni vet vilka ni är, och ni vet att vi är skyldiga er en fika från förra partyt.",
     u8"You know who you are, and you know we owe you a coffee from the last party."},
    {u8"en särskild hälsning till alla som sitter uppe sent och räknar klockcykler,",
     u8"A special hello to everyone who stays up late counting clock cycles,"},
    {u8"till alla som ritar med sexton färger fast de kunde ha haft miljoner,",
     u8"to everyone who draws with sixteen colours when they could have had millions,"},
    {u8"och till alla som fortfarande tror att en scroller är det finaste som finns.",
     u8"and to everyone who still believes a scroller is the finest thing there is."},
    {u8"det är den.", u8"It is."},
    {u8"dagens skämt.", u8"Joke of the day."},
    {u8"hur många kodare behövs för att byta en glödlampa.",
     u8"How many coders does it take to change a light bulb?"},
    {u8"inga, det är ett hårdvaruproblem.", u8"None, that's a hardware problem."},
    {u8"hellre färdigt än perfekt,", u8"Better done than perfect,"},
    {u8"och en släppt demo slår alltid tio som aldrig blir klara.",
     u8"and one released demo always beats ten that never get finished."},
    {u8"sov, drick vatten och spara ofta.", u8"Sleep, drink water and save often."},
    {u8"tryck på en tangent om du har bråttom,", u8"Press a key if you're in a hurry,"},
    {u8"men stanna gärna, det kommer en logga på slutet.",
     u8"but do stay, there's a logo at the end."},
    {u8"tack för att du tittar.", u8"Thanks for watching."},
    {u8"vi ses på nästa party, någonstans mellan fjällen och havet.",
     u8"See you at the next party, somewhere between the mountains and the sea."},
    {u8"quorvane tackar för sig.", u8"Quorvane signing off."},
    {u8"hej då.", u8"Bye!"},
};

inline constexpr int cueCount = static_cast<int>(std::size(cueTable));

enum class CueLanguage { swedish, english };

constexpr std::u8string_view cueText(int cue, CueLanguage language) {
    return language == CueLanguage::swedish ? cueTable[cue].swedish : cueTable[cue].english;
}

// The scroll text's positions (its characters, counted from 0) of a cue's
// first and last character.
struct CueSpan {
    int first;
    int last;
};

namespace cue_detail {

inline constexpr int leadingSpaces =
    static_cast<int>(std::string_view(scrollText, scrollTextLength).find_first_not_of(' '));

consteval int characters(std::u8string_view text) {
    return static_cast<int>(scroll_text_detail::latin1Length(text));
}

consteval bool joinToTheScrollText() {
    std::u8string_view text = scroll_text_detail::utf8;
    if (text.substr(0, leadingSpaces).find_first_not_of(u8' ') != std::u8string_view::npos) {
        return false;
    }
    std::size_t at = leadingSpaces;
    for (int k = 0; k < cueCount; ++k) {
        std::u8string_view cue = cueTable[k].swedish;
        if (text.substr(at, cue.size()) != cue) {
            return false;
        }
        at += cue.size();
        if (k + 1 < cueCount) {
            if (at >= text.size() || text[at] != u8' ') {
                return false;
            }
            ++at;
        }
    }
    return at == text.size();
}

}  // namespace cue_detail

static_assert(cue_detail::joinToTheScrollText(),
              "the cues' Swedish, one space apart after the leading spaces, is the scroll text");

namespace cue_detail {

consteval std::array<CueSpan, cueCount> spans() {
    std::array<CueSpan, cueCount> all{};
    int first = leadingSpaces;
    for (std::size_t k = 0; k < all.size(); ++k) {
        int length = characters(cueTable[k].swedish);
        all[k] = {first, first + length - 1};
        first += length + 1;
    }
    return all;
}

inline constexpr std::array<CueSpan, cueCount> cueSpans = spans();

}  // namespace cue_detail

constexpr CueSpan cueSpan(int cue) {
    return cue_detail::cueSpans[static_cast<std::size_t>(cue)];
}

// Whether a frame whose scroll text starts at scrollPosition shows the cue:
// its first character's cell has come left of column screenWidth and its
// last character's still reaches right of column 0.
constexpr bool cueShown(int cue, int scrollPosition) {
    CueSpan span = cueSpan(cue);
    return scrollPosition + span.first * glyphWidth < screenWidth &&
           scrollPosition + (span.last + 1) * glyphWidth > 0;
}

// The frames of a run (counted from 1, as the hosts count them) that show a
// cue: the first and the last.
struct CueFrames {
    int cue;
    long first;
    long last;
};

// The cues the first scene shows, in order, when every frame timer delta is
// step seconds and, if keyAt is given, a key press waits once keyAt frames
// have been shown: the scene clock and the scroll position as the demo has
// them. A cue the scene never reaches is left out; one the scene's end cuts
// short ends with the scene's last frame.
std::vector<CueFrames> cueFrames(double step, std::optional<long> keyAt);

// Where the scroll text stands in the frame being shown, while the first
// scene runs; none otherwise. A host that captions the demo as it runs (the
// web page) reads it between frames.
inline std::optional<int> scrollPositionShown;
