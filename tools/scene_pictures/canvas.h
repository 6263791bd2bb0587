#pragma once

// A picture under construction: full-precision colours, painted in layers,
// quantised to raw 8-bit RGB only at the end.

#include <cstdint>
#include <vector>

#include "tools/scene_pictures/colour.h"

class Canvas {
  public:
    Canvas(int width, int height, Colour fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Reads outside the canvas return the nearest edge pixel.
    Colour at(int x, int y) const;
    // Writes outside the canvas are ignored.
    void set(int x, int y, Colour colour);
    void blend(int x, int y, Colour colour, double alpha);
    void add(int x, int y, Colour colour);

    // Rows top first, 3 bytes R, G, B per pixel. An 8×8 ordered dither spreads
    // the fraction lost in rounding, so slow gradients show no bands.
    std::vector<std::uint8_t> toRgb8() const;

  private:
    int width_;
    int height_;
    std::vector<Colour> pixels_;
};
