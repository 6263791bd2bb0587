#pragma once

// The logo picture while it is drawn: one palette ink per pixel, so nothing
// but the palette's colours can reach the file.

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

}  // namespace quorvane
