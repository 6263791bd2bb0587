#include "tools/font_picture/font_picture.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "gfx/screen.h"
#include "tools/font_picture/glyph_art.h"

namespace {

struct Colour {
    std::uint8_t red, green, blue;
};

// The cell background, row by row: a dark indigo strip, deepest at the bottom,
// framed by a pale line at the top and a dimmer one at the bottom. Every cell
// has the same background, so the cells of a text join seamlessly.
constexpr std::array<Colour, glyphHeight> background = {{
    {0x9C, 0x94, 0xD8},
    {0x2A, 0x22, 0x5E},
    {0x24, 0x1D, 0x54},
    {0x20, 0x1A, 0x4C},
    {0x1C, 0x17, 0x44},
    {0x19, 0x14, 0x3D},
    {0x16, 0x12, 0x37},
    {0x13, 0x10, 0x31},
    {0x10, 0x0D, 0x2B},
    {0x4A, 0x40, 0x8C},
}};

// The ink, row by row: from a pale yellow at the top through gold and orange
// to a deep red in the descenders.
constexpr std::array<Colour, glyphHeight> ink = {{
    {0xFF, 0xFF, 0xE8},
    {0xFF, 0xF8, 0xC8},
    {0xFF, 0xEC, 0x98},
    {0xFF, 0xDC, 0x68},
    {0xFF, 0xC8, 0x40},
    {0xFF, 0xB0, 0x28},
    {0xF8, 0x90, 0x18},
    {0xEC, 0x70, 0x10},
    {0xE4, 0x5C, 0x14},
    {0xD0, 0x48, 0x18},
}};

constexpr Colour shadow = {0x06, 0x04, 0x10};

bool isInk(const GlyphArt& glyph, int column, int row) {
    if (column < 0 || row < 0 || column >= glyphWidth || row >= glyphHeight) {
        return false;
    }
    return glyph.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
}

// Ink first; the shadow falls one pixel down and to the right of the ink.
Colour cellPixel(const GlyphArt& glyph, int column, int row) {
    if (isInk(glyph, column, row)) {
        return ink[static_cast<std::size_t>(row)];
    }
    if (isInk(glyph, column - 1, row - 1)) {
        return shadow;
    }
    return background[static_cast<std::size_t>(row)];
}

}  // namespace

std::vector<std::uint8_t> drawFontPicture() {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(fontPictureWidth * fontPictureHeight * 3));
    for (int row = 0; row < fontPictureHeight; ++row) {
        for (const GlyphArt& glyph : glyphArt) {
            for (int column = 0; column < glyphWidth; ++column) {
                const Colour colour = cellPixel(glyph, column, row);
                pixels.insert(pixels.end(), {colour.red, colour.green, colour.blue});
            }
        }
    }
    return pixels;
}
