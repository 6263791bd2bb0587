/*
 * Holds the drawing as palette inks in one row-major array, so painters can read back and compare
 * inks until toCanvas() turns each into its colour.
 */
#include "tools/scene_pictures/quorvane_canvas.h"

#include <algorithm>
#include <cstddef>

namespace quorvane {

InkCanvas::InkCanvas(int width, int height, Ink fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

Ink InkCanvas::at(int x, int y) const {
    // Needs a width and height of at least 1, as std::clamp requires low <= high. On a canvas 10
    // wide, (12, 2) reads x = 9, index 29.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void InkCanvas::set(int x, int y, Ink ink) {
    if (contains(x, y)) {
        pixels_[static_cast<std::size_t>(y * width_ + x)] = ink;
    }
}

void InkCanvas::fillRow(int y, int left, int right, Ink ink) {
    // `right` is exclusive, so left >= right paints nothing; set() clips the rest.
    for (int x = left; x < right; ++x) {
        set(x, y, ink);
    }
}

Canvas InkCanvas::toCanvas() const {
    Canvas canvas(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            canvas.set(x, y, colourOf(at(x, y)));
        }
    }
    return canvas;
}

}  // namespace quorvane
