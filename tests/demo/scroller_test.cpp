// The scroll text in scene 1, through the headless host at 1/64 s a frame:
// frame k is drawn at sceneTime k/64, so its text starts at column
// -trunc(100 k / 64). Frames are compared with each other and with the
// pictures rather than with a restatement of the drawing.

#include "tests/demo/headless_run.h"
#include "tests/support/process.h"

#include "gfx/character_set.h"
#include "gfx/screen.h"
#include "gfx/scroll_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int width = screenWidth;
constexpr int bandRows = glyphHeight;

// Pixel (x, y) of a screen-wide RGB picture.
Bytes pixel(const Bytes& picture, int x, int y) {
    auto at = picture.begin() + (y * width + x) * 3;
    return Bytes(at, at + 3);
}

// Columns first..last (exclusive) of the band, row by row.
Bytes bandColumns(const Bytes& picture, int first, int last) {
    Bytes columns;
    for (int y = 0; y < bandRows; ++y) {
        for (int x = first; x < last; ++x) {
            Bytes p = pixel(picture, x, y);
            columns.insert(columns.end(), p.begin(), p.end());
        }
    }
    return columns;
}

TEST(Scroller, TextMovesLeftBy100PixelsASecond) {
    HeadlessRun demo;
    // Frames 1 and 2 start the text at -1 and -3; frames 33 and 97 at -51 and -151.
    ProcessResult result = demo.run(
        "--key-at 100 --dump 1:f1.png --dump 2:f2.png --dump 33:f33.png --dump 97:f97.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    Bytes f1 = demo.frame("f1.png");
    Bytes f2 = demo.frame("f2.png");
    Bytes f33 = demo.frame("f33.png");
    Bytes f97 = demo.frame("f97.png");

    EXPECT_EQ(bandColumns(f2, 0, width - 2), bandColumns(f1, 2, width));
    EXPECT_EQ(bandColumns(f97, 0, width - 100), bandColumns(f33, 100, width));
    EXPECT_NE(bandColumns(f33, 0, width), bandColumns(f97, 0, width));
    EXPECT_NE(rows(f1, 0, bandRows), rows(dataFile("Tempel.raw"), 0, bandRows));
}

TEST(Scroller, BandShowsOnlyThePictureOnceTheTextHasPassed) {
    HeadlessRun demo;
    // At frame 6384 (99.75 s) the text starts at -9975: only the last glyph
    // column of its last character shows, in column 0. From 99.76 s on, nothing.
    ProcessResult result = demo.run("--key-at 6390 --dump 6384:last.png --dump 6385:gone.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    Bytes background = dataFile("Tempel.raw");
    Bytes last = demo.frame("last.png");
    Bytes gone = demo.frame("gone.png");

    EXPECT_EQ(gone, background);
    EXPECT_EQ(bandColumns(last, 1, width), bandColumns(background, 1, width));
    const Bytes font = dataFile("Dividivor.raw");
    const char* cell = std::strchr(characterSet, scrollText[sizeof scrollText - 2]);
    ASSERT_NE(cell, nullptr);
    int glyphColumn = static_cast<int>(cell - characterSet) * 8 + 7;
    for (int y = 0; y < bandRows; ++y) {
        auto at = font.begin() + (y * 328 + glyphColumn) * 3;
        EXPECT_EQ(pixel(last, 0, y), Bytes(at, at + 3)) << "row " << y;
    }
    EXPECT_EQ(rows(last, bandRows, screenHeight), rows(background, bandRows, screenHeight));
}

TEST(Scroller, WithoutItsPictureTheFontDrawsNothing) {
    HeadlessRun demo;
    demo.remove("Dividivor.raw");
    ProcessResult result = demo.run("--key-at 10 --dump 5:frame.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(demo.frame("frame.png"), dataFile("Tempel.raw"));
}

TEST(Scroller, ShortFontPictureDrawsWhatWasRead) {
    HeadlessRun full;
    HeadlessRun cut;
    Bytes font = dataFile("Dividivor.raw");
    font.resize(328 * 3 * 5);  // the top five rows of every cell
    cut.replace("Dividivor.raw", font);
    ASSERT_EQ(full.run("--key-at 700 --dump 640:frame.png").exitCode, 0);
    ProcessResult result = cut.run("--key-at 700 --dump 640:frame.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    Bytes whole = full.frame("frame.png");
    Bytes partial = cut.frame("frame.png");

    // At 10 s the text covers the whole band: the lower rows of its cells
    // were never read and are black.
    EXPECT_EQ(rows(partial, 0, 5), rows(whole, 0, 5));
    EXPECT_EQ(rows(partial, 5, bandRows), Bytes(static_cast<std::size_t>(width * 5 * 3), 0));
    EXPECT_EQ(rows(partial, bandRows, screenHeight),
              rows(dataFile("Tempel.raw"), bandRows, screenHeight));
}

}  // namespace
