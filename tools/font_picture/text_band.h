#pragma once

// The scroll text's band across the top of the temple picture: the colour of
// each of its rows where no glyph is inked. The font's cells and the picture's
// top rows share these, so the band looks the same with text and without, and
// the text simply runs out inside it.

#include <array>
#include <cstdint>

#include "gfx/screen.h"

namespace text_band {

struct Colour {
    std::uint8_t red, green, blue;
};

// A strip of the night sky's deepest blue, the colour of the sky just under
// the band, so the band reads as the same sky; then a line of pale gold, the
// lit top of the gold rule that closes the band off. Glyphs never touch that
// line.
inline constexpr int edgeRow = glyphHeight - 1;
inline constexpr Colour night = {0x15, 0x10, 0x33};
inline constexpr std::array<Colour, glyphHeight> background = {{
    night,
    night,
    night,
    night,
    night,
    night,
    night,
    night,
    night,
    {0xEA, 0xC0, 0x8C},
}};

}  // namespace text_band
