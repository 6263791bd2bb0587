// Reading raw picture files: what a load returns and what the holder then
// holds, for files of every shape the demo can meet.

#include "gfx/raw_image.h"

#include "platform/graphics/pixel_format.h"
#include "platform/graphics/surface.h"
#include "tests/support/case_name.h"
#include "tests/support/surface_pixels.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Bytes 3i, 3i+1, 3i+2 of the pattern: distinct pixels, and among them the
// bytes a text-mode read would mangle.
Bytes pattern(std::size_t size) {
    // The step 7 is odd, so any 256 bytes in a row hold every byte value once. The first pixel is
    // bytes 1, 8, 15.
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>((i * 7 + 1) & 0xFF);
    }
    return bytes;
}

std::uint32_t expectedPixel(const Bytes& file, std::size_t index) {
    // A pixel counts only when all three of its bytes are in the file. With 59 bytes, pixel 19
    // would need 60, so it stays black.
    if (index * 3 + 3 > file.size()) {
        return 0;  // a new surface is black
    }
    // The first byte of each three is red and goes to bits 16 to 23; bytes 1, 8, 15 become
    // 0x0001080F.
    return std::uint32_t{file[index * 3]} << 16 | std::uint32_t{file[index * 3 + 1]} << 8 |
           file[index * 3 + 2];
}

struct LoadCase : NamedCase {
    int width;
    int height;
    // A size of 0 is different from none: an empty file still leaves a black picture in the
    // holder, a missing one leaves no surface.
    std::optional<std::size_t> fileSize;  // none: no file at all
    // The return value alone does not tell whether a picture is held: a short file gives false and
    // keeps what was read.
    bool result;
    bool holdsPicture;
    // Whole pixels counted from the top left; the test wants every later pixel to be 0.
    std::size_t pixelsFromFile;
};

class RawImageLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(RawImageLoadTest, ResultAndPictureFollowTheFile) {
    const LoadCase& c = GetParam();
    TemporaryFolder folder;
    Bytes file = pattern(c.fileSize.value_or(0));
    if (c.fileSize) {
        folder.write("picture.raw", file);
    }
    RawImage image;
    // This load fails for lack of bytes but leaves a 2 x 2 surface. The load under test must
    // replace it, or drop it when the file is missing.
    ASSERT_TRUE(image.load("/dev/null", 2, 2, true) == false);  // something held before
    ASSERT_NE(image.surface, nullptr);

    EXPECT_EQ(image.load(folder.file("picture.raw").c_str(), c.width, c.height, true), c.result);

    // An assertion rather than an expectation, because the checks below dereference the surface.
    ASSERT_EQ(image.surface != nullptr, c.holdsPicture);
    if (!c.holdsPicture) {
        return;
    }
    EXPECT_EQ(image.surface->width(), c.width);
    EXPECT_EQ(image.surface->height(), c.height);
    std::vector<std::uint32_t> pixels = pixelsOf(*image.surface);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t expected = i < c.pixelsFromFile ? expectedPixel(file, i) : 0;
        ASSERT_EQ(pixels[i], expected) << "pixel " << i;
    }
}

// In the 40-byte case 13 whole pixels use 39 bytes, and the last byte makes no pixel. Pixel 13 is
// in the third row, at column 3, so the load stops in the middle of a row. The 75-byte file has 15
// bytes too many, which are ignored and still give true.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawImageLoadTest,
    ::testing::Values(LoadCase{"exact_size", 5, 4, 60, true, true, 20},
                      LoadCase{"one_byte_short", 5, 4, 59, false, true, 19},
                      LoadCase{"short_in_the_third_row", 5, 4, 40, false, true, 13},
                      LoadCase{"empty_file", 5, 4, 0, false, true, 0},
                      LoadCase{"missing_file", 5, 4, std::nullopt, false, false, 0},
                      LoadCase{"longer_file", 5, 4, 75, true, true, 20},
                      // 3 pixels are 9 bytes; the staging rows are padded to 12.
                      LoadCase{"padded_staging_rows", 3, 5, 45, true, true, 15},
                      LoadCase{"height_zero_reads_nothing", 5, 0, 60, true, true, 0},
                      LoadCase{"scene_picture", 320, 200, 192000, true, true, 64000},
                      LoadCase{"font_picture", 328, 10, 9840, true, true, 3280}),
    CaseName());

// Text mode on Windows turns 0D 0A into 0A and takes 1A as the end of the file. Either would shift
// or lose the bytes after it, so the last pixel 0x123456 would not arrive in place.
TEST(RawImage, TakesBinaryBytesAsTheyStand) {
    TemporaryFolder folder;
    folder.write("crlf.raw", {0x0D, 0x0A, 0x1A, 0x1A, 0x0D, 0x0A, 0x12, 0x34, 0x56});
    RawImage image;
    ASSERT_TRUE(image.load(folder.file("crlf.raw").c_str(), 3, 1, true));
    EXPECT_EQ(pixelsOf(*image.surface),
              (std::vector<std::uint32_t>{0x000D0A1A, 0x001A0D0A, 0x00123456}));
}

// With false as the last argument a pixel is one byte, so 4 x 2 pixels take 8 bytes, not 24.
TEST(RawImage, LoadsIndexedPixelsUnchanged) {
    TemporaryFolder folder;
    Bytes indices = {0, 1, 0x0D, 0x0A, 0x1A, 0x80, 0xFE, 0xFF};
    folder.write("indexed.raw", indices);
    RawImage image;
    ASSERT_TRUE(image.load(folder.file("indexed.raw").c_str(), 4, 2, false));
    const std::uint8_t* bytes = image.surface->lock();
    int pitch = image.surface->pitch();
    // Rows are found by the pitch, which may be larger than the width of 4: index 5 is read at
    // pitch + 1.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(bytes[(i / 4) * pitch + i % 4], indices[static_cast<std::size_t>(i)]);
    }
    image.surface->unlock();
}

// Release is called on a holder that never loaded, on a full one and on one just emptied.
TEST(RawImage, ReleaseEmptiesTheHolderAndIsHarmlessTwice) {
    TemporaryFolder folder;
    folder.write("one.raw", {1, 2, 3});
    RawImage image;
    image.release();
    ASSERT_TRUE(image.load(folder.file("one.raw").c_str(), 1, 1, true));
    image.release();
    EXPECT_EQ(image.surface, nullptr);
    image.release();
    EXPECT_EQ(image.surface, nullptr);
}

}  // namespace
