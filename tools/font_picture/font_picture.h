#pragma once

// Draws the font picture: every glyph of glyph_art.h in its cell, shaded, with
// a shadow, on a background that joins from cell to cell into one band.

#include <cstdint>
#include <vector>

#include "tools/font_picture/glyph_art.h"

// Raw true colour: rows top first, 3 bytes R, G, B per pixel, no header.
std::vector<std::uint8_t> drawFontPicture();
