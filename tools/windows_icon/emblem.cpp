#include "tools/windows_icon/emblem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/quorvane_picture.h"
#include "tools/scene_pictures/shapes.h"

namespace {

// Filtering mixes light, so it works on linear intensities, not on the
// gamma-encoded sRGB bytes of the picture.
using Linear = std::array<double, 3>;

double toLinear(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

std::uint8_t toByte(double linear) {
    const double clamped = std::clamp(linear, 0.0, 1.0);
    const double encoded =
        clamped <= 0.0031308 ? clamped * 12.92 : 1.055 * std::pow(clamped, 1.0 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(encoded * 255.0));
}

Linear toLinear(Colour colour) {
    return {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)};
}

class LinearPicture {
  public:
    explicit LinearPicture(std::span<const std::uint8_t> rgb)
        : pixels_(static_cast<std::size_t>(logoPictureWidth * logoPictureHeight)) {
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            for (std::size_t c = 0; c < 3; ++c) {
                pixels_[i][c] = toLinear(rgb[i * 3 + c] / 255.0);
            }
        }
    }

    // Catmull-Rom interpolation between pixel centres, for the sizes that
    // show the Q smaller than the picture does: sharp, and smooth between
    // pixels.
    Linear sample(Point p) const {
        const double u = p.x - 0.5;
        const double v = p.y - 0.5;
        const int x0 = static_cast<int>(std::floor(u));
        const int y0 = static_cast<int>(std::floor(v));
        const std::array<double, 4> wx = weights(u - x0);
        const std::array<double, 4> wy = weights(v - y0);
        Linear sum{};
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                const Linear& pixel = at(x0 - 1 + i, y0 - 1 + j);
                const double w = wx[static_cast<std::size_t>(i)] * wy[static_cast<std::size_t>(j)];
                for (std::size_t c = 0; c < 3; ++c) {
                    sum[c] += w * pixel[c];
                }
            }
        }
        return sum;
    }

  private:
    static std::array<double, 4> weights(double t) {
        const double t2 = t * t;
        const double t3 = t2 * t;
        return {0.5 * (-t3 + 2.0 * t2 - t), 0.5 * (3.0 * t3 - 5.0 * t2 + 2.0),
                0.5 * (-3.0 * t3 + 4.0 * t2 + t), 0.5 * (t3 - t2)};
    }

    const Linear& at(int x, int y) const {
        x = std::clamp(x, 0, logoPictureWidth - 1);
        y = std::clamp(y, 0, logoPictureHeight - 1);
        return pixels_[static_cast<std::size_t>(y * logoPictureWidth + x)];
    }

    std::vector<Linear> pixels_;
};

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

// How each size is drawn. At the small sizes the logo's outline would be a
// fraction of a pixel, and the bright gold would melt into a light
// background; there the outline is widened to a whole icon pixel, and the
// smallest images are sharpened a little, so the ring and the tail of the Q
// stay apart. The sizes that can hold the Q at least twice over show the
// logo's own pixels, each as a square of icon pixels (see paintPixelArt).
struct SizeStyle {
    double marginPixels;   // clear room around the outlined Q
    double outlinePixels;  // least outline width
    double sharpening;     // strength of the unsharp mask, 0 for none
};

SizeStyle styleFor(int size) {
    if (size <= 16) {
        return {0.0, 1.0, 0.5};
    }
    if (size <= 32) {
        return {0.0, 1.0, 0.25};
    }
    if (size <= 48) {
        return {0.0, 1.0, 0.0};
    }
    return {size / 32.0, 0.0, 0.0};
}

// The part of the picture one icon shows: a square around the outlined Q.
struct Frame {
    Point centre;
    double side;     // in picture pixels
    double outline;  // outline width, in picture pixels
};

Frame frameFor(const Bounds& face, int size) {
    const SizeStyle style = styleFor(size);
    const double faceSide = std::max(face.right - face.left, face.bottom - face.top);
    // side = faceSide + 2 × (outline + margin), with the outline at least
    // logoOutlineWidth picture pixels and at least outlinePixels icon pixels.
    const double withLogoOutline =
        (faceSide + 2.0 * logoOutlineWidth) / (1.0 - 2.0 * style.marginPixels / size);
    const double withIconOutline =
        faceSide / (1.0 - 2.0 * (style.marginPixels + style.outlinePixels) / size);
    const double side = std::max(withLogoOutline, withIconOutline);
    const double outline = std::max(logoOutlineWidth, style.outlinePixels * side / size);
    return {{(face.left + face.right) / 2.0, (face.top + face.bottom) / 2.0}, side, outline};
}

// Premultiplied linear red, green, blue and alpha, one icon pixel.
using Premultiplied = std::array<double, 4>;

class IconPixels {
  public:
    explicit IconPixels(int size)
        : size_(size), pixels_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}

    Premultiplied& at(int x, int y) { return pixels_[index(x, y)]; }
    const Premultiplied& at(int x, int y) const { return pixels_[index(x, y)]; }
    int size() const { return size_; }

  private:
    std::size_t index(int x, int y) const {
        x = std::clamp(x, 0, size_ - 1);
        y = std::clamp(y, 0, size_ - 1);
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
               static_cast<std::size_t>(x);
    }

    int size_;
    std::vector<Premultiplied> pixels_;
};

IconPixels paintOutlinedCapital(const LinearPicture& picture, const Frame& frame, int size) {
    const Linear outlineColour = toLinear(logoOutlineColour);
    const double scale = frame.side / size;  // picture pixels per icon pixel
    // Enough samples per icon pixel that each picture pixel under it counts.
    const int samples = std::max(4, static_cast<int>(std::ceil(3.0 * scale)));
    const double weight = 1.0 / (samples * samples);
    IconPixels pixels(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Each sample inside the outlined Q adds its colour; the share of
            // samples inside is the alpha.
            Premultiplied& sum = pixels.at(x, y);
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Point p = {
                        frame.centre.x + ((x + (sx + 0.5) / samples) / size - 0.5) * frame.side,
                        frame.centre.y + ((y + (sy + 0.5) / samples) / size - 0.5) * frame.side};
                    const double distance = logoCapitalDistance(p);
                    if (distance >= frame.outline) {
                        continue;
                    }
                    // The picture itself as far as its outline reaches, and
                    // the outline's colour where it is widened.
                    const Linear colour =
                        distance < logoOutlineWidth ? picture.sample(p) : outlineColour;
                    for (std::size_t c = 0; c < 3; ++c) {
                        sum[c] += weight * colour[c];
                    }
                    sum[3] += weight;
                }
            }
        }
    }
    return pixels;
}

// Unsharp mask: each pixel moves away from the mean of its neighbourhood
// (a 3 × 3 binomial blur).
IconPixels sharpen(const IconPixels& pixels, double strength) {
    constexpr std::array<double, 3> kernel = {0.25, 0.5, 0.25};
    IconPixels sharpened(pixels.size());
    for (int y = 0; y < pixels.size(); ++y) {
        for (int x = 0; x < pixels.size(); ++x) {
            Premultiplied blurred{};
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    const double w =
                        kernel[static_cast<std::size_t>(i)] * kernel[static_cast<std::size_t>(j)];
                    const Premultiplied& near = pixels.at(x + i - 1, y + j - 1);
                    for (std::size_t c = 0; c < 4; ++c) {
                        blurred[c] += w * near[c];
                    }
                }
            }
            const Premultiplied& original = pixels.at(x, y);
            Premultiplied& out = sharpened.at(x, y);
            out[3] = std::clamp(original[3] + strength * (original[3] - blurred[3]), 0.0, 1.0);
            for (std::size_t c = 0; c < 3; ++c) {
                out[c] =
                    std::clamp(original[c] + strength * (original[c] - blurred[c]), 0.0, out[3]);
            }
        }
    }
    return sharpened;
}

IconImage encode(const IconPixels& pixels) {
    const int size = pixels.size();
    IconImage image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size) * 4)};
    std::uint8_t* out = image.rgba.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x, out += 4) {
            const Premultiplied& pixel = pixels.at(x, y);
            const auto alpha = static_cast<std::uint8_t>(std::lround(255.0 * pixel[3]));
            if (alpha > 0) {
                for (std::size_t c = 0; c < 3; ++c) {
                    out[c] = toByte(pixel[c] / pixel[3]);
                }
            }
            out[3] = alpha;
        }
    }
    return image;
}

// The logo is pixel art: enlarged by a whole number, every picture pixel
// becomes a square of icon pixels and its edges stay sharp. The largest
// whole scale at which the outlined Q fits with a pixel of room either side.
int wholePixelScale(const Bounds& face, int size) {
    const double faceSide = std::max(face.right - face.left, face.bottom - face.top);
    return static_cast<int>(std::floor(size / (faceSide + 2.0 * logoOutlineWidth + 2.0)));
}

// The picture pixels whose centres lie within the Q's outline, `scale` icon
// pixels to each. The face and the pixel around it as painted, with the
// stair-step easing of its edge; beyond that, the outline's colour, for the
// picture there may show the letter's sides or its neighbour's outline.
IconImage paintPixelArt(std::span<const std::uint8_t> logoRgb, const Bounds& face, int size,
                        int scale) {
    const int span = size / scale;  // picture pixels across, whole ones
    const int left = static_cast<int>(std::lround((face.left + face.right - span) / 2.0));
    const int top = static_cast<int>(std::lround((face.top + face.bottom - span) / 2.0));
    const int margin = (size - span * scale) / 2;
    const auto byteOf = [](double channel) {
        return static_cast<std::uint8_t>(std::lround(channel * 255.0));
    };
    const std::array<std::uint8_t, 3> outline = {
        byteOf(logoOutlineColour.r), byteOf(logoOutlineColour.g), byteOf(logoOutlineColour.b)};
    IconImage image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size) * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int px = left + static_cast<int>(std::floor(double(x - margin) / scale));
            const int py = top + static_cast<int>(std::floor(double(y - margin) / scale));
            const double distance = logoCapitalDistance({px + 0.5, py + 0.5});
            if (distance >= logoOutlineWidth || px < 0 || py < 0 || px >= logoPictureWidth ||
                py >= logoPictureHeight) {
                continue;
            }
            std::uint8_t* out = &image.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            const std::size_t at = static_cast<std::size_t>((py * logoPictureWidth + px) * 3);
            std::copy_n(distance < 1.0 ? &logoRgb[at] : outline.data(), 3, out);
            out[3] = 255;
        }
    }
    return image;
}

}  // namespace

IconImage drawEmblem(std::span<const std::uint8_t> logoRgb, int size) {
    static const Bounds face = capitalFaceBounds();
    if (const int scale = wholePixelScale(face, size); scale >= 2) {
        return paintPixelArt(logoRgb, face, size, scale);
    }
    const Frame frame = frameFor(face, size);
    const IconPixels pixels = paintOutlinedCapital(LinearPicture(logoRgb), frame, size);
    const double sharpening = styleFor(size).sharpening;
    return encode(sharpening > 0.0 ? sharpen(pixels, sharpening) : pixels);
}
