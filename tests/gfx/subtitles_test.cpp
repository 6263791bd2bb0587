// The cue table against the scroll text it subtitles, and the rules of its
// cutting: sentences, long ones at their commas, some 80 characters a cue.

#include "gfx/subtitles.h"

#include "gfx/scroll_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

constexpr std::size_t longestCue = 80;

// The ISO 8859-1 bytes of UTF-8 text that has them, as the font matches them.
std::string latin1(std::u8string_view text) {
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
        } else {
            bytes += static_cast<char>(((lead & 0x03) << 6) | (text[++at] & 0x3F));
        }
    }
    return bytes;
}

std::size_t characters(std::u8string_view text) {
    return latin1(text).size();
}

TEST(Subtitles, SwedishCuesPutTogetherAreTheScrollText) {
    std::string joined(static_cast<std::size_t>(cueSpan(0).first), ' ');
    for (int k = 0; k < cueCount; ++k) {
        SCOPED_TRACE(k);
        CueSpan span = cueSpan(k);
        EXPECT_EQ(static_cast<std::size_t>(span.first), joined.size());
        joined += latin1(cueTable[k].swedish);
        EXPECT_EQ(static_cast<std::size_t>(span.last), joined.size() - 1);
        joined += k + 1 < cueCount ? " " : "";
    }
    EXPECT_EQ(joined, std::string_view(scrollText, scrollTextLength));
}

TEST(Subtitles, EveryCueIsASentenceOrALongOnesPartInBothLanguages) {
    std::size_t sentence = 0;  // characters of the sentence so far, with its earlier cues
    for (int k = 0; k < cueCount; ++k) {
        SCOPED_TRACE(latin1(cueTable[k].swedish));
        std::u8string_view swedish = cueTable[k].swedish;
        std::u8string_view english = cueTable[k].english;
        ASSERT_FALSE(swedish.empty());
        ASSERT_FALSE(english.empty());
        EXPECT_LE(characters(swedish), longestCue);
        EXPECT_LE(characters(english), longestCue);
        EXPECT_TRUE(swedish.back() == u8'.' || swedish.back() == u8',');
        EXPECT_EQ(swedish.find(u8". "), std::u8string_view::npos) << "two sentences in one cue";
        sentence += characters(swedish) + (sentence != 0 ? 1 : 0);
        if (swedish.back() == u8'.') {
            // Cut at a comma only where the whole would be too long.
            EXPECT_TRUE(sentence == characters(swedish) || sentence > longestCue);
            sentence = 0;
        }
    }
    EXPECT_EQ(sentence, 0u) << "the last cue ends a sentence";
}

}  // namespace
