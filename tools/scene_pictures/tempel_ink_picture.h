#pragma once

// The temple picture while it is painted: one palette ink per pixel, set by
// hand-placed spans, rectangles and outlines with hard pixel edges.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

struct SpriteKey {
    char key;
    Ink ink;
};

class InkPicture {
  public:
    InkPicture(int width, int height, Ink fill);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Reads outside the picture return the nearest edge pixel.
    Ink at(int x, int y) const;
    // Writes outside the picture are ignored.
    void set(int x, int y, Ink ink);
    // Columns left to right - 1 of row y.
    void span(int y, int left, int right, Ink ink);
    // Right and bottom exclusive.
    void rect(int left, int top, int right, int bottom, Ink ink);
    // Every pixel whose centre lies inside the polygon.
    void polygon(std::span<const Point> corners, Ink ink);
    // A small drawing given as rows of characters, top left at (left, top):
    // each character is looked up in the legend, '.' leaves the pixel be.
    void sprite(int left, int top, std::span<const std::string_view> rows,
                std::span<const SpriteKey> legend);

    Canvas toCanvas() const;

  private:
    int width_;
    int height_;
    std::vector<Ink> pixels_;
};

// A step of a ramp, clamped to its ends.
template <std::size_t N>
Ink rampStep(const std::array<Ink, N>& ramp, int step) {
    if (step < 0) {
        return ramp.front();
    }
    return step >= static_cast<int>(N) ? ramp.back() : ramp[static_cast<std::size_t>(step)];
}

}  // namespace tempel
