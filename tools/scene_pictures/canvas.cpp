/*
 * Keeps a picture as one row-major array of unclamped colours. Writes check bounds, so shapes may
 * spill over the edge, while reads clamp their coordinates. At the end toRgb8 picks a threshold by
 * pixel position and passes each channel to quantise, which forces it into byte range.
 */
#include "tools/scene_pictures/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Bayer threshold matrix: every 8×8 block holds each threshold once, spread
// as evenly as possible, so the dither reads as a flat fine texture.
constexpr int bayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

// The threshold decides which fractions round up: 0.5 scales to 127.5, giving 127 for thresholds
// under 0.5 and 128 from there on. Since thresholds stay below 1, exact black and full intensity
// come out as 0 and 255 without dither.
std::uint8_t quantise(double value, double threshold) {
    const double scaled = std::floor(clamp01(value) * 255.0 + threshold);
    return static_cast<std::uint8_t>(std::clamp(scaled, 0.0, 255.0));
}

}  // namespace

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

Colour Canvas::at(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Canvas::set(int x, int y, Colour colour) {
    if (contains(x, y)) {
        pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
    }
}

void Canvas::blend(int x, int y, Colour colour, double alpha) {
    if (contains(x, y)) {
        Colour& pixel = pixels_[static_cast<std::size_t>(y * width_ + x)];
        pixel = mix(pixel, colour, alpha);
    }
}

void Canvas::add(int x, int y, Colour colour) {
    if (contains(x, y)) {
        Colour& pixel = pixels_[static_cast<std::size_t>(y * width_ + x)];
        pixel = pixel + colour;
    }
}

std::vector<std::uint8_t> Canvas::toRgb8() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 3);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Adding 0.5 centres the 64 thresholds on a mean of 0.5, so dithering keeps average
            // brightness; one threshold for all three channels keeps greys neutral.
            const double threshold = (bayer8[y % 8][x % 8] + 0.5) / 64.0;
            const Colour& pixel = pixels_[static_cast<std::size_t>(y * width_ + x)];
            bytes.push_back(quantise(pixel.r, threshold));
            bytes.push_back(quantise(pixel.g, threshold));
            bytes.push_back(quantise(pixel.b, threshold));
        }
    }
    return bytes;
}
