#pragma once

// The logo picture while it is drawn: one palette ink per pixel, so nothing
// but the palette's colours can reach the file.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/quorvane_palette.h"

namespace quorvane {

class InkCanvas {
  public:
    InkCanvas(int width, int height, Ink fill);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Reads outside the canvas return the nearest edge pixel.
    Ink at(int x, int y) const;
    // Writes outside the canvas are ignored.
    void set(int x, int y, Ink ink);
    void fillRow(int y, int left, int right, Ink ink);

    // Exact palette colours, which the canvas's rounding leaves untouched.
    Canvas toCanvas() const;

  private:
    int width_;
    int height_;
    std::vector<Ink> pixels_;
};

// A small picture drawn by hand in characters, one per pixel, top row first.
template <std::size_t Rows>
using PixelArt = std::array<std::string_view, Rows>;

// True if every row of the drawing is as wide as the first.
template <std::size_t Rows>
constexpr bool evenRows(const PixelArt<Rows>& art) {
    for (const std::string_view row : art) {
        if (row.size() != art[0].size()) {
            return false;
        }
    }
    return true;
}

// Sets each pixel of `art` whose character `inkOf` gives an ink, with the
// drawing's top left corner at (left, top); the others are left alone.
template <std::size_t Rows, typename InkOf>
void stamp(InkCanvas& canvas, const PixelArt<Rows>& art, int left, int top, InkOf inkOf) {
    for (std::size_t row = 0; row < Rows; ++row) {
        for (std::size_t column = 0; column < art[row].size(); ++column) {
            if (const std::optional<Ink> ink = inkOf(art[row][column])) {
                canvas.set(left + static_cast<int>(column), top + static_cast<int>(row), *ink);
            }
        }
    }
}

}  // namespace quorvane
