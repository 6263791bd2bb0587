/*
 * Keeps a picture as one row-major array of palette inks and paints shapes into it. Spans,
 * rectangles, polygons and sprites all end in set, whose bounds check clips them at the picture's
 * edges. Inks become colours only in toCanvas, so until then painters can read them back and
 * compare them.
 */
#include "tools/scene_pictures/tempel_ink_picture.h"

#include <algorithm>
#include <cstddef>

#include "tools/scene_pictures/shapes.h"

namespace tempel {

InkPicture::InkPicture(int width, int height, Ink fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

Ink InkPicture::at(int x, int y) const {
    // The lake's swaying mirror reads a column past the sides: x = -1 gives column 0.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void InkPicture::set(int x, int y, Ink ink) {
    if (contains(x, y)) {
        pixels_[static_cast<std::size_t>(y * width_ + x)] = ink;
    }
}

void InkPicture::span(int y, int left, int right, Ink ink) {
    // Nothing is painted when right <= left.
    for (int x = left; x < right; ++x) {
        set(x, y, ink);
    }
}

void InkPicture::rect(int left, int top, int right, int bottom, Ink ink) {
    for (int y = top; y < bottom; ++y) {
        span(y, left, right, ink);
    }
}

void InkPicture::polygon(std::span<const Point> corners, Ink ink) {
    const PixelBox box = boundsOf(corners);
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            // Pixel (3, 2) is tested at (3.5, 2.5).
            if (insidePolygon(corners, {x + 0.5, y + 0.5})) {
                set(x, y, ink);
            }
        }
    }
}

void InkPicture::sprite(int left, int top, std::span<const std::string_view> rows,
                        std::span<const SpriteKey> legend) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            // The search runs on after a match, so the last of duplicate keys wins; '.' is
            // transparent only while the legend has no entry for it.
            for (const SpriteKey& key : legend) {
                if (key.key == rows[row][column]) {
                    set(left + static_cast<int>(column), top + static_cast<int>(row), key.ink);
                }
            }
        }
    }
}

Canvas InkPicture::toCanvas() const {
    Canvas canvas(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            canvas.set(x, y, colourOf(at(x, y)));
        }
    }
    return canvas;
}

}  // namespace tempel
