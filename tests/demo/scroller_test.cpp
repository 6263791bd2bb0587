// The scroll text in scene 1, through the headless host at 1/64 s a frame:
// frame k is drawn at sceneTime k/64, so its text starts at column
// trunc(k / 64 * scrollPixelsPerSecond), -trunc(100 k / 64) today. Frames
// are compared with each other and with the pictures rather than with a
// restatement of the drawing.

#include "tests/demo/frames_at_default_step.h"
#include "tests/support/headless_run.h"
#include "tests/support/process.h"

#include "gfx/character_set.h"
#include "gfx/screen.h"
#include "gfx/scroll_text.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Frames 1 and 2 start the text at -1 and -3; frames 33 and 97, a second
    // apart, at -51 and -151.
    ProcessResult result = demo.run(
        "--key-at 100 --dump 1:f1.png --dump 2:f2.png --dump 33:f33.png --dump 97:f97.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    Bytes f1 = demo.frame("f1.png");
    Bytes f2 = demo.frame("f2.png");
    Bytes f33 = demo.frame("f33.png");
    Bytes f97 = demo.frame("f97.png");
    constexpr int nextFrame = textLeftIn(1) - textLeftIn(2);
    constexpr int aSecond = textLeftIn(33) - textLeftIn(33 + framesPerSecond);

    EXPECT_EQ(bandColumns(f2, 0, width - nextFrame), bandColumns(f1, nextFrame, width));
    EXPECT_EQ(bandColumns(f97, 0, width - aSecond), bandColumns(f33, aSecond, width));
    EXPECT_NE(bandColumns(f33, 0, width), bandColumns(f97, 0, width));
    EXPECT_NE(rows(f1, 0, bandRows), rows(dataFile("Tempel.raw"), 0, bandRows));
}

TEST(Scroller, BandShowsOnlyThePictureOnceTheTextHasPassed) {
    HeadlessRun demo;
    // In the last frame with text in the band only the last glyph columns of
    // its last character show, from column 0: one column today, at frame 6384
    // (99.75 s), where the text starts at -9975. From the next frame on, nothing.
    constexpr long lastFrame = textGoneFrame - 1;
    constexpr int shown = textLeftIn(lastFrame) + textWidth;
    static_assert(shown > 0 && shown < glyphWidth);
    ProcessResult result = demo.run("--key-at " + std::to_string(textGoneFrame + 5) + " --dump " +
                                    std::to_string(lastFrame) + ":last.png --dump " +
                                    std::to_string(textGoneFrame) + ":gone.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    Bytes background = dataFile("Tempel.raw");
    Bytes last = demo.frame("last.png");
    Bytes gone = demo.frame("gone.png");

    EXPECT_EQ(gone, background);
    EXPECT_EQ(bandColumns(last, shown, width), bandColumns(background, shown, width));
    const Bytes font = dataFile("Dividivor.raw");
    const char* cell = std::strchr(characterSet, scrollText[scrollTextLength - 1]);
    ASSERT_NE(cell, nullptr);
    int firstShownColumn = static_cast<int>(cell - characterSet + 1) * glyphWidth - shown;
    for (int x = 0; x < shown; ++x) {
        for (int y = 0; y < bandRows; ++y) {
            auto at = font.begin() + (y * fontPictureWidth + firstShownColumn + x) * 3;
            EXPECT_EQ(pixel(last, x, y), Bytes(at, at + 3)) << "column " << x << ", row " << y;
        }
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
