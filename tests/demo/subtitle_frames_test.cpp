// The cues' frames against the frames the headless host shows: where the
// scroll text stands in a frame is read off its band, by matching the band
// with the text drawn from the font picture, and a cue must begin at the
// first frame that shows its first character and end at the last that shows
// its last, at the recorder's frame rates and with a key in the first scene.
// The demo's font has blank columns the colour of the sky; the runs use one
// whose every cell column has a colour of its own, so that any column of a
// cell that shows can be told.

#include "tests/support/case_name.h"
#include "tests/support/headless_run.h"
#include "tests/support/process.h"

#include "gfx/character_set.h"
#include "gfx/screen.h"
#include "gfx/scroll_text.h"
#include "gfx/subtitles.h"
#include "gfx/timeline.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The byte of pixel index (row times width plus column) in an RGB picture.
std::size_t rgbAt(int index) {
    return static_cast<std::size_t>(index) * 3;
}

// The band as the text at column x would draw it over the background.
bool bandShowsTextAt(const Bytes& frame, const Bytes& font, const Bytes& background, int x) {
    for (int y = 0; y < glyphHeight; ++y) {
        for (int column = 0; column < screenWidth; ++column) {
            int offset = column - x;
            int k = offset >= 0 ? offset / glyphWidth : -1;
            const std::uint8_t* want = &background[rgbAt(y * screenWidth + column)];
            if (k >= 0 && k < static_cast<int>(scrollTextLength)) {
                const char* cell = std::strchr(characterSet, scrollText[k]);
                int fontColumn =
                    static_cast<int>(cell - characterSet) * glyphWidth + offset % glyphWidth;
                want = &font[rgbAt(y * fontPictureWidth + fontColumn)];
            }
            if (std::memcmp(want, &frame[rgbAt(y * screenWidth + column)], 3) != 0) {
                return false;
            }
        }
    }
    return true;
}

// Cell k's column c is (16 + 5k, 8 + 31c, 0xC3) in every row.
Bytes columnColouredFont() {
    Bytes font(static_cast<std::size_t>(fontPictureWidth) * fontPictureHeight * 3);
    for (int y = 0; y < fontPictureHeight; ++y) {
        for (int x = 0; x < fontPictureWidth; ++x) {
            std::uint8_t* p = &font[rgbAt(y * fontPictureWidth + x)];
            p[0] = static_cast<std::uint8_t>(16 + 5 * (x / glyphWidth));
            p[1] = static_cast<std::uint8_t>(8 + 31 * (x % glyphWidth));
            p[2] = 0xC3;
        }
    }
    return font;
}

// The columns near where the text stands at about seconds that draw the
// band as a frame of scene 1 shows it: one while any text shows, every
// column from which none would once the text has gone.
std::vector<int> textColumnsIn(const Bytes& frame, const Bytes& font, double seconds) {
    static const Bytes background = dataFile("Tempel.raw");
    int near = static_cast<int>(-100.0 * seconds);
    std::vector<int> matches;
    for (int x = near - 16; x <= near + 16; ++x) {
        if (bandShowsTextAt(frame, font, background, x)) {
            matches.push_back(x);
        }
    }
    EXPECT_FALSE(matches.empty()) << "no column draws the band at " << seconds << " s";
    return matches;
}

// Whether the frame shows the character at text position: the same answer
// from every column that draws its band, or a failure.
bool cellShows(const std::vector<int>& textColumns, int position) {
    auto shows = [position](int x) {
        int left = x + position * glyphWidth;
        return left < screenWidth && left + glyphWidth > 0;
    };
    bool first = !textColumns.empty() && shows(textColumns.front());
    for (int x : textColumns) {
        EXPECT_EQ(shows(x), first)
            << "the band cannot tell whether position " << position << " shows";
    }
    return first;
}

struct Case : NamedCase {
    int fps;
    std::optional<double> keySeconds;
};

class SubtitleFramesTest : public testing::TestWithParam<Case> {};

TEST_P(SubtitleFramesTest, CuesBeginAndEndWhereTheBandShowsThem) {
    const Case& c = GetParam();
    double step = 1.0 / c.fps;
    std::optional<long> keyAt;
    if (c.keySeconds) {
        keyAt = static_cast<long>(*c.keySeconds * c.fps);
    }
    std::vector<CueFrames> shown = cueFrames(step, keyAt);
    ASSERT_FALSE(shown.empty());

    // The frames on either side of every cue's first and last.
    std::set<long> wanted;
    for (const CueFrames& cue : shown) {
        for (long frame : {cue.first - 1, cue.first, cue.last, cue.last + 1}) {
            if (frame >= 1) {
                wanted.insert(frame);
            }
        }
    }
    char stepText[32];
    std::snprintf(stepText, sizeof stepText, "%.17g", step);
    std::string arguments = std::string("--step ") + stepText;
    if (keyAt) {
        arguments += " --key-at " + std::to_string(*keyAt);
    }
    HeadlessRun demo;
    const Bytes font = columnColouredFont();
    demo.replace("Dividivor.raw", font);
    for (long frame : wanted) {
        if (!keyAt || frame <= *keyAt) {
            arguments += " --dump " + std::to_string(frame) + ":" + std::to_string(frame) + ".png";
        }
    }
    ProcessResult result = demo.run(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    if (keyAt) {
        ASSERT_EQ(framesOf(result), *keyAt);
    }
    std::map<long, std::vector<int>> column;
    for (long frame : wanted) {
        if (!keyAt || frame <= *keyAt) {
            column[frame] = textColumnsIn(demo.frame(std::to_string(frame) + ".png"), font,
                                          static_cast<double>(frame) * step);
        }
    }

    int next = 0;
    for (const CueFrames& cue : shown) {
        SCOPED_TRACE("cue " + std::to_string(cue.cue));
        EXPECT_EQ(cue.cue, next++) << "cues follow each other from the first";
        CueSpan span = cueSpan(cue.cue);
        EXPECT_TRUE(cellShows(column[cue.first], span.first));
        if (cue.first > 1) {
            EXPECT_FALSE(cellShows(column[cue.first - 1], span.first));
        }
        if (keyAt && cue.last == *keyAt) {
            // Cut short by the key: shown to the scene's last frame, whether
            // or not its last character came.
            continue;
        }
        EXPECT_TRUE(cellShows(column[cue.last], span.last));
        EXPECT_FALSE(cellShows(column[cue.last + 1], span.last));
    }
    if (keyAt) {
        // The key cut the scene inside the last cue shown; the next never came.
        EXPECT_LT(shown.back().cue + 1, cueCount);
        EXPECT_EQ(shown.back().last, *keyAt);
    } else {
        EXPECT_EQ(static_cast<int>(shown.size()), cueCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SubtitleFramesTest,
                         testing::Values(Case{"at_60_fps", 60, std::nullopt},
                                         Case{"at_50_fps", 50, std::nullopt},
                                         // 30.5 s: inside the long cue of the fika.
                                         Case{"key_at_30_5_s_at_60_fps", 60, 30.5},
                                         Case{"key_at_30_5_s_at_25_fps", 25, 30.5}),
                         CaseName());

}  // namespace
