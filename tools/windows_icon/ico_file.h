#pragma once

// The Windows icon file format (.ico): a directory of images, each stored as
// a 32-bit device-independent bitmap with its alpha channel and the 1-bit
// transparency mask that older readers use, except the 256-pixel one, which
// Windows reads as a PNG file (a quarter of a megabyte as a bitmap). All
// numbers are little-endian.

#include <cstdint>
#include <span>
#include <vector>

// One square picture of an icon: `size` × `size` pixels (1 to 256), rows top
// first, 4 bytes red, green, blue, alpha (not premultiplied) per pixel.
struct IconImage {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

// The bytes of an .ico file holding the images in the given order. Every
// image must have size × size × 4 bytes. The same images always give the
// same bytes.
std::vector<std::uint8_t> encodeIco(std::span<const IconImage> images);
