#pragma once

#include "gfx/raw_image.h"

class Surface;

// A fixed-cell bitmap font: the glyph of the character at index k of
// characterSet is cell k of glyphImage, the cells side by side in one row.
class BitmapFont {
  public:
    BitmapFont() = default;
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Formats the text printf-style and draws it onto target, one whole cell
    // per character from column x, row y. Characters not in the set draw
    // nothing but still take their place. Draws nothing without a picture.
    // Graphics errors pass through.
    [[gnu::format(printf, 5, 6)]] void print(Surface& target, int x, int y, const char* format,
                                             ...) const;

    const char* characterSet = nullptr;  // not owned; the font only points to it
    RawImage glyphImage;                 // owned
    int glyphWidth = 0;
    int glyphHeight = 0;
};
