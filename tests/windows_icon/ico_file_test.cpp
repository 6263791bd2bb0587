// The .ico writer: the directory, the bitmap headers, the bottom-up BGRA rows
// and the padded transparency mask, read back field by field at the offsets
// the format puts them; the 256-pixel image as a PNG file, decoded by
// stb_image.

#include "tools/windows_icon/ico_file.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t read16(const Bytes& bytes, std::size_t at) {
    return bytes.at(at) | static_cast<std::uint32_t>(bytes.at(at + 1)) << 8;
}

std::uint32_t read32(const Bytes& bytes, std::size_t at) {
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

// A size × size image whose pixel (x, y) is (x, y, 100 + x, 255), except
// (size - 1, 0), which is fully transparent with a colour of its own.
IconImage testImage(int size) {
    IconImage image{size, {}};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool clear = x == size - 1 && y == 0;
            image.rgba.insert(
                image.rgba.end(),
                {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                 static_cast<std::uint8_t>(100 + x), static_cast<std::uint8_t>(clear ? 0 : 255)});
        }
    }
    return image;
}

struct Entry {
    std::uint32_t size;
    std::uint32_t bytes;
    std::uint32_t offset;
};

Entry entry(const Bytes& ico, std::size_t index) {
    const std::size_t at = 6 + 16 * index;
    EXPECT_EQ(ico.at(at), ico.at(at + 1)) << "square";
    EXPECT_EQ(ico.at(at + 2), 0) << "no palette";
    EXPECT_EQ(ico.at(at + 3), 0) << "reserved";
    EXPECT_EQ(read16(ico, at + 4), 1U) << "planes";
    EXPECT_EQ(read16(ico, at + 6), 32U) << "bits per pixel";
    return {ico.at(at) == 0 ? 256U : ico.at(at), read32(ico, at + 8), read32(ico, at + 12)};
}

constexpr std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool startsWithPng(const Bytes& bytes, std::size_t at) {
    return bytes.size() >= at + 8 && std::equal(std::begin(pngSignature), std::end(pngSignature),
                                                bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

TEST(IcoFile, DirectoryPointsAtEachImageBackToBack) {
    const std::vector<IconImage> images = {testImage(3), testImage(256), testImage(33)};
    const Bytes ico = encodeIco(images);

    EXPECT_EQ(read16(ico, 0), 0U);
    EXPECT_EQ(read16(ico, 2), 1U) << "icon, not cursor";
    ASSERT_EQ(read16(ico, 4), 3U);
    std::uint32_t offset = 6 + 3 * 16;
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(images[i].size);
        const Entry e = entry(ico, i);
        EXPECT_EQ(e.size, static_cast<std::uint32_t>(images[i].size));
        EXPECT_EQ(e.offset, offset);
        offset += e.bytes;
    }
    EXPECT_EQ(ico.size(), offset);
    // Mask rows are padded to 32 bits: 3 and 33 pixels take 4 and 8 bytes.
    EXPECT_EQ(entry(ico, 0).bytes, 40U + 3 * 3 * 4 + 3 * 4);
    EXPECT_EQ(entry(ico, 2).bytes, 40U + 33 * 33 * 4 + 33 * 8);
    EXPECT_EQ(read32(ico, entry(ico, 2).offset), 40U) << "a bitmap after the PNG";
    // The 256-pixel image is a PNG file, far smaller than its bitmap.
    EXPECT_TRUE(startsWithPng(ico, entry(ico, 1).offset));
    EXPECT_LT(entry(ico, 1).bytes, 40U + 256 * 256 * 4 + 256 * 32);
}

// Windows reads the 256-pixel image as an 8-bit RGBA PNG: the same pixels,
// the transparent one stored black as in the bitmaps, and the same bytes
// every time.
TEST(IcoFile, LargestImageIsAnRgbaPngOfItsPixels) {
    const std::vector<IconImage> images = {testImage(256)};
    const Bytes ico = encodeIco(images);
    const Entry e = entry(ico, 0);
    ASSERT_TRUE(startsWithPng(ico, e.offset));
    ASSERT_EQ(ico.size(), e.offset + e.bytes);
    // IHDR: width, height, bit depth 8, colour type 6 (RGBA).
    const auto big32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(ico.at(at) << 24 | ico.at(at + 1) << 16 |
                                          ico.at(at + 2) << 8 | ico.at(at + 3));
    };
    EXPECT_EQ(big32(e.offset + 16), 256U);
    EXPECT_EQ(big32(e.offset + 20), 256U);
    EXPECT_EQ(ico.at(e.offset + 24), 8);
    EXPECT_EQ(ico.at(e.offset + 25), 6);

    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(ico.data() + e.offset, static_cast<int>(e.bytes),
                                             &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
    Bytes expected = images[0].rgba;
    std::fill_n(expected.begin() + 255 * 4, 3, std::uint8_t{0});  // the clear pixel (255, 0)
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 256);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), decoded)) << "the pixels differ";
    stbi_image_free(decoded);

    EXPECT_EQ(encodeIco(images), ico);
}

TEST(IcoFile, BitmapHoldsColourRowsThenMaskRowsBottomFirst) {
    constexpr int size = 33;
    const std::vector<IconImage> images = {testImage(size)};
    const Bytes ico = encodeIco(images);
    const std::size_t bitmap = entry(ico, 0).offset;

    EXPECT_EQ(read32(ico, bitmap), 40U) << "header size";
    EXPECT_EQ(read32(ico, bitmap + 4), 33U) << "width";
    EXPECT_EQ(read32(ico, bitmap + 8), 66U) << "height: colour rows and mask rows";
    EXPECT_EQ(read16(ico, bitmap + 12), 1U) << "planes";
    EXPECT_EQ(read16(ico, bitmap + 14), 32U) << "bits per pixel";
    EXPECT_EQ(read32(ico, bitmap + 16), 0U) << "uncompressed";
    EXPECT_EQ(read32(ico, bitmap + 20), 33U * 33 * 4 + 33 * 8) << "image bytes";

    const std::size_t colours = bitmap + 40;
    const auto pixel = [&](int x, int y) {
        return colours + static_cast<std::size_t>(((size - 1 - y) * size + x) * 4);
    };
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 0}, {0, 7}, {32, 32}, {31, 0}}) {
        SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
        const std::size_t at = pixel(x, y);
        EXPECT_EQ(ico.at(at), 100 + x) << "blue";
        EXPECT_EQ(ico.at(at + 1), y) << "green";
        EXPECT_EQ(ico.at(at + 2), x) << "red";
        EXPECT_EQ(ico.at(at + 3), 255) << "alpha";
    }
    // The transparent pixel is stored black, so that the mask alone shows
    // the background unchanged.
    const std::size_t clear = pixel(size - 1, 0);
    EXPECT_EQ(Bytes(ico.begin() + static_cast<std::ptrdiff_t>(clear),
                    ico.begin() + static_cast<std::ptrdiff_t>(clear + 4)),
              (Bytes{0, 0, 0, 0}));

    // Mask: 8 bytes a row, bottom row first; the top row (last) has only its
    // pixel 32 set: the first bit of its fifth byte.
    const std::size_t mask = colours + size * size * 4;
    for (int row = 0; row < size; ++row) {
        const Bytes expected = row == size - 1 ? Bytes{0, 0, 0, 0, 0x80, 0, 0, 0} : Bytes(8, 0);
        const auto begin =
            ico.begin() + static_cast<std::ptrdiff_t>(mask + static_cast<std::size_t>(row) * 8U);
        EXPECT_EQ(Bytes(begin, begin + 8), expected) << "mask row " << row;
    }
    EXPECT_EQ(ico.size(), mask + size * 8U);
}

}  // namespace
