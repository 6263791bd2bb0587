#include "tools/font_picture/font_picture.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "gfx/screen.h"
#include "tools/font_picture/glyph_art.h"
#include "tools/font_picture/text_band.h"

namespace {

using text_band::Colour;

// The ink, row by row: from the pale gold of moonlit marble at the top,
// through gold to torch orange at the baseline and a deeper ember in the
// descenders.
constexpr std::array<Colour, inkRows> ink = {{
    {0xFF, 0xF6, 0xDC},
    {0xFF, 0xEA, 0xB4},
    {0xFF, 0xDA, 0x8A},
    {0xFF, 0xC6, 0x62},
    {0xFC, 0xB0, 0x46},
    {0xF6, 0x96, 0x34},
    {0xEC, 0x7C, 0x28},
    {0xD8, 0x5E, 0x22},
}};

constexpr Colour shadow = {0x08, 0x06, 0x16};

// The shadow of the lowest ink lies in the row just above the edge line.
static_assert(inkRows + 1 == text_band::edgeRow);

bool isInk(const GlyphArt& glyph, int column, int row) {
    if (column < 0 || row < 0 || column >= glyphWidth || row >= glyphHeight) {
        return false;
    }
    return glyph.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
}

// Ink first; the shadow falls one pixel down and to the right of the ink.
// The drawings keep both off the edge row.
Colour cellPixel(const GlyphArt& glyph, int column, int row) {
    if (isInk(glyph, column, row)) {
        return ink[static_cast<std::size_t>(row)];
    }
    if (isInk(glyph, column - 1, row - 1)) {
        return shadow;
    }
    return text_band::background[static_cast<std::size_t>(row)];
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
