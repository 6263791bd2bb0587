// The near shore, in silhouette against lake and sky: rocks and reeds on the
// left, a leaning stone pine on the right whose flat crown frames the scene.

#include <algorithm>
#include <cmath>

#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/random.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_layers.h"

namespace tempel {

namespace {

constexpr Colour silhouette = rgb(9, 8, 18);

// Silhouettes catch a little moonlight on top and afterglow from the right.
Colour rimLit(double x, double y, double up, double right) {
    Colour colour = silhouette;
    colour = colour + rgb(60, 64, 110) * (0.5 * up);
    colour = colour + rgb(160, 80, 50) * (0.6 * right * afterglowAt(x) * smoothstep(20.0, 80.0, y));
    return colour;
}

void paintShore(Canvas& canvas) {
    // Boulders on the left, a low bank under the pine on the right.
    const auto leftBank = [](double x) {
        return 172.0 + x * 0.36 + 8.0 * (fractalNoise(x / 9.0, 0.5, 3, 0xf1u) - 0.5);
    };
    const auto rightBank = [](double x) {
        return 190.0 - (x - 270.0) * 0.2 + 4.0 * (fractalNoise(x / 7.0, 2.5, 3, 0xf2u) - 0.5);
    };
    paintShape(
        canvas, {0, 160, 90, pictureHeight}, [&](double x, double y) { return y > leftBank(x); },
        [&](double x, double y) { return rimLit(x, y, std::exp(-(y - leftBank(x)) / 1.5), 0.0); });
    paintShape(
        canvas, {258, 170, pictureWidth, pictureHeight},
        [&](double x, double y) { return x > 262.0 && y > rightBank(x); },
        [&](double x, double y) { return rimLit(x, y, std::exp(-(y - rightBank(x)) / 1.5), 0.0); });
}

void paintReeds(Canvas& canvas) {
    Xorshift32 random(0xf3u);
    for (int i = 0; i < 34; ++i) {
        const double footX = random.between(0.0, 72.0);
        const double footY = 178.0 + footX * 0.36;
        const double height = random.between(14.0, 40.0) * (1.0 - footX / 110.0);
        const double lean = random.between(-0.35, 0.25);
        const double bend = random.between(-0.25, 0.25);
        const Point tip = {footX + lean * height, footY - height};
        const bool head = random.uniform() < 0.3;
        paintShape(
            canvas,
            {static_cast<int>(std::min(footX, tip.x)) - 6, static_cast<int>(tip.y) - 2,
             static_cast<int>(std::max(footX, tip.x)) + 7, static_cast<int>(footY) + 1},
            [=](double x, double y) {
                const double t = (footY - y) / height;  // 0 at the foot, 1 at the tip
                if (t < 0.0 || t > 1.0) {
                    return false;
                }
                const double centre = footX + (lean * t + bend * t * t) * height;
                const double halfWidth = 0.55 * (1.0 - t) + 0.15;
                if (head && t > 0.55 && t < 0.75) {
                    return std::abs(x - centre) < 1.1;  // a bulrush head
                }
                return std::abs(x - centre) < halfWidth;
            },
            [](double x, double y) { return rimLit(x, y, 0.15, 0.0); });
    }
}

// Crown of the pine: an umbrella of flattened clumps with ragged edges.
struct Clump {
    Point centre;
    double radiusX;
    double radiusY;
};

constexpr Clump pineCrown[] = {
    {{292.0, 31.0}, 30.0, 7.0}, {{266.0, 35.0}, 15.0, 5.5}, {{280.0, 25.0}, 14.0, 5.5},
    {{300.0, 22.0}, 16.0, 5.5}, {{318.0, 27.0}, 14.0, 6.5}, {{250.0, 41.0}, 10.0, 4.0},
    {{239.0, 45.0}, 6.0, 2.8},  {{308.0, 38.0}, 12.0, 4.5}, {{276.0, 40.0}, 9.0, 3.0},
};

double crownDensity(double x, double y) {
    double inside = -1.0;
    for (const Clump& clump : pineCrown) {
        const double dx = (x - clump.centre.x) / clump.radiusX;
        const double dy = (y - clump.centre.y) / clump.radiusY;
        inside = std::max(inside, 1.0 - dx * dx - dy * dy);
    }
    // Needle tufts fray the outline.
    return inside + 0.5 * (fractalNoise(x / 2.5, y / 1.8, 3, 0xf4u) - 0.5);
}

// Point on the trunk's centre line; t runs from the foot (0) to the crown (1).
// The trunk leans out of the bank, bows left where it once grew round a
// neighbour, and kinks back under the crown's weight.
Point trunkAt(double t) {
    const Point p0 = {311.0, 201.0};
    const Point p1 = {300.0, 150.0};
    const Point p2 = {278.0, 96.0};
    const Point p3 = {296.0, 34.0};
    const double u = 1.0 - t;
    const double kink = 2.2 * std::exp(-(t - 0.62) * (t - 0.62) / 0.004);
    return {u * u * u * p0.x + 3.0 * u * u * t * p1.x + 3.0 * u * t * t * p2.x + t * t * t * p3.x +
                kink,
            u * u * u * p0.y + 3.0 * u * u * t * p1.y + 3.0 * u * t * t * p2.y + t * t * t * p3.y};
}

// Half thickness of the trunk: a flared foot, a swollen knot at the kink,
// thinning towards the crown.
double trunkRadius(double t) {
    const double flare = 2.0 * std::exp(-t / 0.06);
    const double knot = 0.7 * std::exp(-(t - 0.6) * (t - 0.6) / 0.002);
    return 3.6 - 2.0 * t + flare + knot;
}

// Bark: plates a few rows tall, each lit on its moon side by a short dash of
// pixels, with dark cracks between them.
Colour barkColour(double x, double y, double centreX, double radius) {
    const double across = (x - centreX) / radius;  // -1 on the moon side, 1 away from it
    const int plate = static_cast<int>(std::floor(y / 3.0));
    const double shift = latticeHash(plate, 0, 0xf6u);
    const bool crack = static_cast<int>(std::floor(y + shift * 3.0)) % 3 == 0 &&
                       std::abs(across - (shift - 0.5)) < 0.35;
    double up = 0.0;
    if (across < -0.45) {
        up = 0.55 + 0.3 * shift;  // the lit edge, brighter on some plates than others
    } else if (across < 0.0) {
        up = 0.12;
    }
    return rimLit(x, y, crack ? 0.0 : up, 0.0);
}

void paintStroke(Canvas& canvas, Point from, Point to, double fromRadius, double toRadius) {
    const double reach = std::max(fromRadius, toRadius) + 2.0;
    const PixelBox box = {static_cast<int>(std::min(from.x, to.x) - reach),
                          static_cast<int>(std::min(from.y, to.y) - reach),
                          static_cast<int>(std::max(from.x, to.x) + reach) + 1,
                          static_cast<int>(std::max(from.y, to.y) + reach) + 1};
    paintShape(
        canvas, box,
        [=](double x, double y) {
            const double dx = to.x - from.x;
            const double dy = to.y - from.y;
            const double t =
                std::clamp(((x - from.x) * dx + (y - from.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            const double radius = fromRadius + (toRadius - fromRadius) * t;
            return length(x - from.x - dx * t, y - from.y - dy * t) < radius;
        },
        [=](double x, double y) {
            const double t = std::clamp((y - from.y) / (to.y - from.y + 1e-9), 0.0, 1.0);
            const double centreX = from.x + (to.x - from.x) * t;
            const double radius = fromRadius + (toRadius - fromRadius) * t;
            return barkColour(x, y, centreX, std::max(radius, 0.8));
        });
}

void paintPine(Canvas& canvas) {
    constexpr int segments = 40;
    for (int i = 0; i < segments; ++i) {
        const double t0 = double(i) / segments;
        const double t1 = double(i + 1) / segments;
        paintStroke(canvas, trunkAt(t0), trunkAt(t1), trunkRadius(t0), trunkRadius(t1));
    }
    // Limbs up into the crown, and the stub of one broken off long ago.
    paintStroke(canvas, trunkAt(0.8), {270.0, 52.0}, 1.6, 1.0);
    paintStroke(canvas, {270.0, 52.0}, {258.0, 41.0}, 1.0, 0.6);
    paintStroke(canvas, trunkAt(0.86), {244.0, 45.0}, 1.2, 0.5);
    paintStroke(canvas, trunkAt(0.9), {314.0, 32.0}, 1.3, 0.6);
    paintStroke(canvas, trunkAt(0.45), {302.0, 113.0}, 1.4, 0.9);
    paintShape(
        canvas, {230, 12, pictureWidth, 56},
        [](double x, double y) { return crownDensity(x, y) > 0.0; },
        [](double x, double y) {
            // Moonlit tufts where the crown's top edge is, afterglow underneath.
            const double downwards = crownDensity(x, y + 1.0) - crownDensity(x, y - 1.0);
            const double tufts = fractalNoise(x / 2.0, y / 1.5, 2, 0xf5u);
            return rimLit(x, y, clamp01(downwards * 1.5) * 0.7 + 0.12 * tufts,
                          clamp01(-downwards * 1.5));
        });
}

}  // namespace

void paintForeground(Canvas& canvas) {
    paintShore(canvas);
    paintReeds(canvas);
    paintPine(canvas);
}

}  // namespace tempel
