// The .ico writer: the directory, the bitmap headers, the bottom-up BGRA rows
// and the padded transparency mask, read back field by field at the offsets
// the format puts them.

#include "tools/windows_icon/ico_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

TEST(IcoFile, DirectoryPointsAtEachBitmapBackToBack) {
    const std::vector<IconImage> images = {testImage(3), testImage(33), testImage(256)};
    const Bytes ico = encodeIco(images);

    EXPECT_EQ(read16(ico, 0), 0U);
    EXPECT_EQ(read16(ico, 2), 1U) << "icon, not cursor";
    ASSERT_EQ(read16(ico, 4), 3U);
    // Mask rows are padded to 32 bits: 3 and 33 pixels take 4 and 8 bytes.
    const std::uint32_t expectedBytes[] = {40 + 3 * 3 * 4 + 3 * 4, 40 + 33 * 33 * 4 + 33 * 8,
                                           40 + 256 * 256 * 4 + 256 * 32};
    std::uint32_t offset = 6 + 3 * 16;
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(images[i].size);
        const Entry e = entry(ico, i);
        EXPECT_EQ(e.size, static_cast<std::uint32_t>(images[i].size));
        EXPECT_EQ(e.bytes, expectedBytes[i]);
        EXPECT_EQ(e.offset, offset);
        offset += e.bytes;
    }
    EXPECT_EQ(ico.size(), offset);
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
