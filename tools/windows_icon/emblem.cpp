#include "tools/windows_icon/emblem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/quorvane_palette.h"
#include "tools/scene_pictures/quorvane_picture.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/windows_icon/small_emblems.h"

namespace {

struct Bounds {
    double left;
    double top;
    double right;
    double bottom;
};

// Where the Q's gold face lies in the picture, to a quarter of a pixel.
Bounds capitalFaceBounds() {
    constexpr double step = 0.25;
    Bounds bounds = {logoPictureWidth, logoPictureHeight, 0.0, 0.0};
    for (int row = 0; row * step < logoPictureHeight; ++row) {
        const double y = row * step;
        for (int column = 0; column * step < logoPictureWidth; ++column) {
            const double x = column * step;
            if (logoCapitalDistance({x, y}) < 0.0) {
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y),
                          std::max(bounds.right, x + step), std::max(bounds.bottom, y + step)};
            }
        }
    }
    return bounds;
}

// How deep the Q stands out of the icon, down and to the right as in the
// logo, in picture pixels; its last pixel is the outline.
constexpr int extrusionDepth = 3;

// Picture pixels across the outlined, extruded Q with a pixel of room
// either side.
double emblemSide(const Bounds& face) {
    return std::max(face.right - face.left, face.bottom - face.top) + 2.0 * logoOutlineWidth +
           extrusionDepth + 2.0;
}

// The logo is pixel art: enlarged by a whole number, every picture pixel
// becomes a square of icon pixels and its edges stay sharp. The largest
// whole scale at which the Q fits; 0 where it does not fit even at one.
int wholePixelScale(const Bounds& face, int size) {
    return static_cast<int>(std::floor(size / emblemSide(face)));
}

using Rgb = std::array<std::uint8_t, 3>;

Rgb bytesOf(quorvane::Ink ink) {
    const Colour colour = quorvane::colourOf(ink);
    const auto byteOf = [](double channel) {
        return static_cast<std::uint8_t>(std::lround(channel * 255.0));
    };
    return {byteOf(colour.r), byteOf(colour.g), byteOf(colour.b)};
}

// A square of picture pixels around the Q, each either clear or one colour.
class Cutout {
  public:
    explicit Cutout(int side)
        : side_(side), cells_(static_cast<std::size_t>(side) * static_cast<std::size_t>(side)) {}

    int side() const { return side_; }
    std::optional<Rgb>& at(int x, int y) { return cells_[index(x, y)]; }
    bool filled(int x, int y) const {
        return x >= 0 && y >= 0 && x < side_ && y < side_ && cells_[index(x, y)].has_value();
    }

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(side_) +
               static_cast<std::size_t>(x);
    }

    int side_;
    std::vector<std::optional<Rgb>> cells_;
};

// The picture pixels whose centres lie within the Q's outline: the face and
// the pixel around it as painted, with the stair-step easing of its edge;
// beyond that, the outline's colour, for the picture there may show the
// letter's sides or its neighbour's outline. `left`, `top`: the picture
// point at the cutout's corner; `step`: picture pixels to a cutout pixel (1,
// or more where the Q is drawn smaller than the logo paints it, and then the
// outline is still one cutout pixel wide).
Cutout cutCapital(std::span<const std::uint8_t> logoRgb, int side, double left, double top,
                  double step) {
    const Rgb outline = bytesOf(quorvane::Ink::gold0);
    const double outlineReach = 1.0 + (logoOutlineWidth - 1.0) * step;
    Cutout cutout(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double sx = left + (x + 0.5) * step;
            const double sy = top + (y + 0.5) * step;
            const int px = static_cast<int>(std::floor(sx));
            const int py = static_cast<int>(std::floor(sy));
            const double distance = logoCapitalDistance({sx, sy});
            if (distance >= outlineReach || px < 0 || py < 0 || px >= logoPictureWidth ||
                py >= logoPictureHeight) {
                continue;
            }
            const std::size_t at = static_cast<std::size_t>((py * logoPictureWidth + px) * 3);
            cutout.at(x, y) =
                distance < 1.0 ? Rgb{logoRgb[at], logoRgb[at + 1], logoRgb[at + 2]} : outline;
        }
    }
    return cutout;
}

// The letter's depth behind it, as in the logo: walls that face the moon on
// the right in the gold's dark middle, undersides darker, and the outline
// closing round them.
Cutout extrude(const Cutout& face, int depthPixels) {
    Cutout out = face;
    const int side = face.side();
    for (int depth = 1; depth <= depthPixels; ++depth) {
        Cutout layer = out;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (layer.filled(x, y) || !face.filled(x - depth, y - depth)) {
                    continue;
                }
                // Decided by the face pixel it is cast from, so a slanted
                // wall is one flat ink: it is an underside where that pixel
                // is on the face's lower edge and not at a step of its right.
                const bool underside =
                    !face.filled(x - depth, y - depth + 1) && face.filled(x - depth + 1, y - depth);
                layer.at(x, y) = bytesOf(underside ? quorvane::Ink::gold1 : quorvane::Ink::gold2);
            }
        }
        out = layer;
    }
    // Wherever the depth meets the clear background, the outline; none runs
    // inside it, so where two parts' depths meet they read as one slab.
    Cutout closed = out;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (out.filled(x, y) && !face.filled(x, y) &&
                (!out.filled(x + 1, y) || !out.filled(x, y + 1) || !out.filled(x - 1, y) ||
                 !out.filled(x, y - 1))) {
                closed.at(x, y) = bytesOf(quorvane::Ink::gold0);
            }
        }
    }
    return closed;
}

// The extruded Q, centred: `scale` icon pixels to each cutout pixel and
// `step` picture pixels to each cutout pixel (one of the two is 1).
IconImage paintPixelArt(std::span<const std::uint8_t> logoRgb, const Bounds& face, int size,
                        int scale, double step) {
    const int span = size / scale;  // cutout pixels across
    const double left = std::round((face.left + face.right - span * step) / 2.0);
    const double top = std::round((face.top + face.bottom - span * step) / 2.0);
    Cutout cutout = extrude(cutCapital(logoRgb, span, left, top, step),
                            static_cast<int>(std::lround(extrusionDepth / step)));
    // Centre what is filled, the depth included.
    int minX = span;
    int minY = span;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < span; ++y) {
        for (int x = 0; x < span; ++x) {
            if (cutout.filled(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    const int offsetX = (size - (maxX - minX + 1) * scale) / 2 - minX * scale;
    const int offsetY = (size - (maxY - minY + 1) * scale) / 2 - minY * scale;
    IconImage image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size) * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int cx = static_cast<int>(std::floor(double(x - offsetX) / scale));
            const int cy = static_cast<int>(std::floor(double(y - offsetY) / scale));
            if (!cutout.filled(cx, cy)) {
                continue;
            }
            std::uint8_t* out = &image.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            std::copy_n(cutout.at(cx, cy)->data(), 3, out);
            out[3] = 255;
        }
    }
    return image;
}

}  // namespace

IconImage drawEmblem(std::span<const std::uint8_t> logoRgb, int size) {
    if (std::optional<IconImage> drawn = smallEmblem(size)) {
        return *drawn;
    }
    static const Bounds face = capitalFaceBounds();
    if (const int scale = wholePixelScale(face, size); scale >= 1) {
        return paintPixelArt(logoRgb, face, size, scale, 1.0);
    }
    // Smaller than the logo paints it, with the hand-drawn sizes' margin of
    // a sixteenth of the side.
    return paintPixelArt(logoRgb, face, size, 1, emblemSide(face) / (size - size / 8.0));
}
