// Surfaces as the demo relies on them: clipped rectangle copies, whole copies
// that convert between pixel formats, and errors raised as DynamicError.

#include "platform/graphics/surface.h"
#include "gfx/screen.h"
#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/fault_injection.h"
#include "platform/graphics/pixel_format.h"
#include "platform/graphics/rectangle.h"

#include "tests/support/case_name.h"
#include "tests/support/screen_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Cannot equal a source pixel: its low 20 bits are 0xBCDEF, where sourceColour has only the row
// number.
constexpr std::uint32_t untouched = 0x00ABCDEF;

// The column goes in from bit 20 and the row in the low bits, both counted from 1: (2, 4) gives
// 0x00300005. A pixel taken from the wrong place in the cell therefore has the wrong colour.
std::uint32_t sourceColour(int x, int y) {
    return 0x00100000U * static_cast<std::uint32_t>(x + 1) + static_cast<std::uint32_t>(y + 1);
}

struct ClippedCopy : NamedCase {
    int left;  // destination cell of 8 x 10 on a 16 x 12 target
    int top;
    // Worked out by hand for each case, as a check on the test's own idea of which pixels are
    // covered.
    int visiblePixels;
};

class ClippedCopyTest : public ::testing::TestWithParam<ClippedCopy> {};

// A cell copied onto the target shows exactly the part of it that lies on the
// target, each pixel from its own place in the cell; nothing else changes.
TEST_P(ClippedCopyTest, ShowsTheVisiblePartAndLeavesTheRest) {
    const ClippedCopy& c = GetParam();
    Surface cell(8, 10, screenFormat());
    paint(cell, sourceColour);
    Surface target(16, 12, screenFormat());
    paint(target, [](int, int) { return untouched; });

    // Right and bottom are the first column and row outside the rectangle, so 0, 0, 8, 10 is the
    // whole cell.
    cell.copy(target, Rectangle(0, 0, 8, 10), Rectangle(c.left, c.top, c.left + 8, c.top + 10));

    int changed = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            bool covered = x >= c.left && x < c.left + 8 && y >= c.top && y < c.top + 10;
            // With left at -3, target column 0 must show cell column 3: clipping cuts the cell and
            // does not shift or squeeze it.
            std::uint32_t expected = covered ? sourceColour(x - c.left, y - c.top) : untouched;
            ASSERT_EQ(pixelAt(target, x, y), expected) << "at " << x << "," << y;
            changed += covered ? 1 : 0;
        }
    }
    EXPECT_EQ(changed, c.visiblePixels);
}

// At -5, -6 three columns and four rows remain, 12 pixels. At left -8 the cell ends just before
// column 0 and at 16 it starts just past column 15, so neither shows anything.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClippedCopyTest,
    ::testing::Values(ClippedCopy{"inside", 4, 1, 80}, ClippedCopy{"over_left", -3, 1, 50},
                      ClippedCopy{"over_right", 12, 1, 40}, ClippedCopy{"over_top", 4, -4, 48},
                      ClippedCopy{"over_bottom", 4, 7, 40},
                      ClippedCopy{"over_top_left", -5, -6, 12},
                      ClippedCopy{"over_bottom_right", 13, 9, 9},
                      ClippedCopy{"last_column_only", -7, 0, 10},
                      ClippedCopy{"first_column_only", 15, 0, 10},
                      ClippedCopy{"wholly_left", -8, 0, 0}, ClippedCopy{"wholly_right", 16, 0, 0},
                      ClippedCopy{"wholly_below", 0, 12, 0}, ClippedCopy{"far_away", 500, -900, 0}),
    CaseName());

// The source starts at column 16, so target pixel (7, 9) must come from strip pixel (23, 9). A
// copy that ignored the source offset would bring column 7.
TEST(RectangleCopy, TakesTheCellAtTheSourceRectangle) {
    Surface strip(24, 10, screenFormat());
    paint(strip, sourceColour);
    Surface target(8, 10, screenFormat());
    strip.copy(target, Rectangle(16, 0, 24, 10), Rectangle(0, 0, 8, 10));
    EXPECT_EQ(pixelAt(target, 0, 0), sourceColour(16, 0));
    EXPECT_EQ(pixelAt(target, 7, 9), sourceColour(23, 9));
}

TEST(WholeCopy, ConvertsRedGreenBlueBytesToTheScreenFormat) {
    // The masks put red in the lowest byte, which on a little-endian machine is the first in
    // memory, so the bytes lie in the order red, green, blue.
    Surface staging(2, 1, PixelFormat(24, 0x0000FF, 0x00FF00, 0xFF0000, 0));
    std::uint8_t* bytes = staging.lock();
    const std::uint8_t pixels[] = {0x12, 0x34, 0x56, 0xFF, 0x00, 0x80};
    // One row only, so the pitch plays no part and the six bytes can go in as one block.
    std::memcpy(bytes, pixels, sizeof pixels);
    staging.unlock();
    Surface picture(2, 1, screenFormat());

    staging.copy(picture);

    EXPECT_EQ(pixelAt(picture, 0, 0), 0x00123456U);
    EXPECT_EQ(pixelAt(picture, 1, 0), 0x00FF0080U);
}

// Indices must arrive as numbers, not be matched by colour. 0x80 and 255 cover the upper half,
// where a signed or 7-bit treatment would show.
TEST(WholeCopy, PassesIndexBytesThroughBetweenIndexedSurfaces) {
    Surface staging(4, 1, PixelFormat(8));
    const std::uint8_t indices[] = {0, 7, 0x80, 255};
    std::memcpy(staging.lock(), indices, sizeof indices);
    staging.unlock();
    Surface picture(4, 1, PixelFormat(8));

    staging.copy(picture);

    EXPECT_EQ(std::memcmp(picture.lock(), indices, sizeof indices), 0);
    picture.unlock();
}

TEST(SurfaceErrors, RaiseDynamicErrorWithTheReason) {
    // A size SDL cannot make and depths the layer does not take, 12 and 4 bits, must raise the
    // error from the constructor itself, so no half-made object is left.
    EXPECT_THROW(Surface(-1, 10, screenFormat()), DynamicError);
    EXPECT_THROW(PixelFormat(12, 0xF00, 0x0F0, 0x00F, 0), DynamicError);
    EXPECT_THROW(PixelFormat(4), DynamicError);
    try {
        Surface refused(10, -5, screenFormat());
        FAIL() << "no error raised";
    } catch (const DynamicError& error) {
        // The message has to name the step that failed, not only give a reason.
        EXPECT_NE(error.message().find("create surface"), std::string::npos) << error.message();
    }
}

TEST(FaultInjection, FailsTheChosenOperationOnly) {
    Surface surface(4, 4, screenFormat());
    // The count starts at this call, so creating the surface is not part of it: lock is 1, unlock
    // 2, and the second lock fails.
    failGraphicsOperationAt(3);
    static_cast<void>(surface.lock());  // operations 1 and 2 from now
    surface.unlock();
    try {
        static_cast<void>(surface.lock());
        FAIL() << "no error injected";
    } catch (const DynamicError& error) {
        EXPECT_NE(error.message().find("injected"), std::string::npos) << error.message();
    }
    // The lock that failed has no unlock to go with it. This one is the fourth operation and must
    // succeed, which shows that the surface is still usable.
    static_cast<void>(surface.lock());  // injection fires once
    surface.unlock();
    // Operations count from 1, so 0 chooses none and leaves no injection waiting for a later test.
    failGraphicsOperationAt(0);
}

}  // namespace
