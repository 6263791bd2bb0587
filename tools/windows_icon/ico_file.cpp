#include "tools/windows_icon/ico_file.h"

#include <cstddef>
#include <new>
#include <utility>

#include <stb_image_write.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t directoryHeaderSize = 6;
constexpr std::uint32_t directoryEntrySize = 16;
constexpr std::uint32_t bitmapHeaderSize = 40;

void put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFFU);
    put16(out, value >> 16);
}

std::uint32_t colourBytes(int size) {
    return static_cast<std::uint32_t>(size * size * 4);
}

// One bit per pixel, each row padded to a whole number of 32-bit words.
std::uint32_t maskRowBytes(int size) {
    return static_cast<std::uint32_t>((size + 31) / 32 * 4);
}

std::uint32_t bitmapBytes(int size) {
    return bitmapHeaderSize + colourBytes(size) +
           maskRowBytes(size) * static_cast<std::uint32_t>(size);
}

// Windows reads a 256-pixel image as PNG; smaller ones are bitmaps, which
// every reader knows.
constexpr int pngSize = 256;

// The image as a PNG file: 8-bit RGBA, a fully transparent pixel black as in
// the bitmaps. stb_image_write's compressor keeps no state between calls and
// reads no clock, so the bytes depend on the pixels alone.
Bytes pngOf(const IconImage& image) {
    Bytes rgba = image.rgba;
    for (std::size_t at = 0; at < rgba.size(); at += 4) {
        if (rgba[at + 3] == 0) {
            rgba[at] = rgba[at + 1] = rgba[at + 2] = 0;
        }
    }
    Bytes png;
    const auto append = [](void* context, void* data, int size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes,
                                             bytes + size);
    };
    // It fails only where it cannot allocate its buffers.
    if (stbi_write_png_to_func(append, &png, image.size, image.size, 4, rgba.data(),
                               image.size * 4) == 0) {
        throw std::bad_alloc();
    }
    return png;
}

void putDirectoryEntry(Bytes& out, int size, std::uint32_t bytes, std::uint32_t offset) {
    // A size byte of 0 means 256.
    const auto sizeByte = static_cast<std::uint8_t>(size == 256 ? 0 : size);
    out.push_back(sizeByte);  // width
    out.push_back(sizeByte);  // height
    out.push_back(0);         // palette colours: none
    out.push_back(0);         // reserved
    put16(out, 1);            // colour planes
    put16(out, 32);           // bits per pixel
    put32(out, bytes);
    put32(out, offset);
}

// A bitmap in an icon is a BITMAPINFOHEADER whose height counts the colour
// rows and the mask rows together, then the colour rows (blue, green, red,
// alpha), then the mask rows, both bottom row first.
void putBitmap(Bytes& out, const IconImage& image) {
    const int size = image.size;
    put32(out, bitmapHeaderSize);
    put32(out, static_cast<std::uint32_t>(size));
    put32(out, static_cast<std::uint32_t>(2 * size));
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, 0);   // no compression
    put32(out, bitmapBytes(size) - bitmapHeaderSize);
    put32(out, 0);  // horizontal resolution: unspecified
    put32(out, 0);  // vertical resolution
    put32(out, 0);  // palette colours used
    put32(out, 0);  // important colours

    const auto pixel = [&](int x, int y) {
        return image.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                    static_cast<std::size_t>(x)) *
                                       4;
    };
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* rgba = pixel(x, y);
            // A fully transparent pixel is black, so that a reader that draws
            // with the mask alone leaves the background as it was.
            const bool clear = rgba[3] == 0;
            out.insert(out.end(),
                       {clear ? std::uint8_t{0} : rgba[2], clear ? std::uint8_t{0} : rgba[1],
                        clear ? std::uint8_t{0} : rgba[0], rgba[3]});
        }
    }
    // Mask bit 1: the pixel is transparent. Leftmost pixel in the top bit.
    for (int y = size - 1; y >= 0; --y) {
        Bytes row(maskRowBytes(size), 0);
        for (int x = 0; x < size; ++x) {
            if (pixel(x, y)[3] == 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80U >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<std::uint8_t> encodeIco(std::span<const IconImage> images) {
    Bytes out;
    put16(out, 0);  // reserved
    put16(out, 1);  // resource type: icon
    put16(out, static_cast<std::uint32_t>(images.size()));
    std::vector<Bytes> stored;
    for (const IconImage& image : images) {
        Bytes bytes;
        if (image.size == pngSize) {
            bytes = pngOf(image);
        } else {
            putBitmap(bytes, image);
        }
        stored.push_back(std::move(bytes));
    }
    std::uint32_t offset =
        directoryHeaderSize + directoryEntrySize * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto bytes = static_cast<std::uint32_t>(stored[i].size());
        putDirectoryEntry(out, images[i].size, bytes, offset);
        offset += bytes;
    }
    for (const Bytes& bytes : stored) {
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}
