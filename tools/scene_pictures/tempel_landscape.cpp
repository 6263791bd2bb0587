// Mountains, the temple rock with its stairway, and the trees.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/firelight.h"
#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_layers.h"

namespace tempel {

namespace {

struct Peak {
    double x;
    double height;     // above the range's base line
    double halfWidth;  // where its flanks reach the base line
};

struct MountainRange {
    double baseY;  // crest height between the peaks
    std::span<const Peak> peaks;
    double roughness;  // pixels of crag on the crest
    std::uint32_t seed;
    Colour shadow;  // far from the afterglow
    Colour glow;    // under the set sun
    double rimLight;
};

double crestAt(const MountainRange& range, double x) {
    double height = 0.0;
    for (const Peak& peak : range.peaks) {
        const double t = 1.0 - std::abs(x - peak.x) / peak.halfWidth;
        if (t > 0.0) {
            // Concave flanks, steeper near the summit.
            height = std::max(height, peak.height * t * t * (1.6 - 0.6 * t));
        }
    }
    // Crags: strong near the summits, gentle in the valleys.
    const double crag = fractalNoise(x / 16.0, 0.5, 5, range.seed) - 0.5;
    return range.baseY - height - range.roughness * crag * (0.5 + height / 25.0);
}

void paintRange(Canvas& canvas, const MountainRange& range) {
    for (int x = 0; x < canvas.width(); ++x) {
        const double px = x + 0.5;
        const double crest = crestAt(range, px);
        // Rows grow downwards: a negative slope is a flank rising to the right,
        // which faces the moon; a positive one faces the afterglow.
        const double slope = crestAt(range, px + 1.5) - crestAt(range, px - 1.5);
        const double glow = afterglowAt(px);
        const Colour body = mix(range.shadow, range.glow, glow * 0.6);
        for (int y = static_cast<int>(crest); y < waterLine; ++y) {
            const double coverage = clamp01(y + 1.0 - crest);
            const double depth = y + 0.5 - crest;
            const double gullies = fractalNoise(px / 4.0, (y + 0.5) / 9.0, 3, range.seed + 7);
            const double facing = std::exp(-depth / 10.0) * gullies;
            Colour colour = body * (0.9 + 0.2 * gullies);
            colour = colour + rgb(60, 66, 120) * (0.35 * clamp01(-slope * 0.5) * facing);
            colour = colour + rgb(200, 100, 70) * (0.3 * clamp01(slope * 0.5) * facing * glow);
            // A one-pixel rim where the afterglow grazes the crest.
            if (depth < 1.0) {
                colour = mix(colour, rgb(236, 128, 96), range.rimLight * glow);
            }
            // Haze thickens down towards the lake.
            colour = mix(colour, rgb(96, 60, 112), 0.25 * smoothstep(crest, waterLine, y + 0.5));
            canvas.blend(x, y, colour, coverage);
        }
    }
}

// Outline of the rock: flat on top, falling in rough ledges to the lake.
double rockEdgeDistance(double x, double y) {
    const double left =
        74.0 - (y - plateauY) * 0.8 + 9.0 * (fractalNoise(y / 4.0, 1.5, 4, 0xa1u) - 0.5);
    const double right =
        246.0 + (y - plateauY) * 0.9 + 9.0 * (fractalNoise(y / 4.0, 7.5, 4, 0xa2u) - 0.5);
    return std::max({plateauY - y, left - x, x - right});
}

double stairHalfWidthAt(double y) {
    const double t = (y - plateauY) / (waterLine - plateauY);
    return stairTopHalfWidth + (stairBottomHalfWidth - stairTopHalfWidth) * t;
}

// The rock is a heap of rounded stones, each around the nearest of a set of
// points scattered one per cell of a 10 × 6 grid. A stone is drawn in a few
// flat tones: a dark joint where two stones meet, a lit rim along the top of
// its outline, a shaded rim along the bottom, and its own tone in between.
enum class StonePart { joint, litRim, body, shadedRim };

struct StoneSpot {
    StonePart part;
    double tone;  // the stone's own brightness, 0 to 1
};

StoneSpot stoneAt(double x, double y) {
    constexpr double cellWidth = 10.0;
    constexpr double cellHeight = 6.0;
    // Stones are wider than tall: distances count double vertically.
    constexpr double squash = cellWidth / cellHeight;
    const int cellX = static_cast<int>(std::floor(x / cellWidth));
    const int cellY = static_cast<int>(std::floor(y / cellHeight));
    double nearest = 1e9;
    double second = 1e9;
    Point centre{};
    double tone = 0.0;
    for (int j = cellY - 1; j <= cellY + 1; ++j) {
        for (int i = cellX - 1; i <= cellX + 1; ++i) {
            const Point seed = {(i + 0.15 + 0.7 * latticeHash(i, j, 0xb5u)) * cellWidth,
                                (j + 0.15 + 0.7 * latticeHash(i, j, 0xb6u)) * cellHeight};
            const double distance = length(x - seed.x, (y - seed.y) * squash);
            if (distance < nearest) {
                second = nearest;
                nearest = distance;
                centre = seed;
                tone = latticeHash(i, j, 0xb7u);
            } else if (distance < second) {
                second = distance;
            }
        }
    }
    // Half the difference of the two distances is about the distance to the joint.
    const double toJoint = (second - nearest) / 2.0;
    StonePart part = StonePart::body;
    if (toJoint < 0.7) {
        part = StonePart::joint;
    } else if (toJoint < 2.0) {
        part = y < centre.y - 0.5 ? StonePart::litRim
                                  : (y > centre.y + 0.5 ? StonePart::shadedRim : StonePart::body);
    }
    return {part, tone};
}

// Torchlight on the rock: strong by the braziers, falling off with distance
// in steps, with a checker of pixels where one step gives way to the next.
double torchlightAt(int x, int y) {
    double light = 0.0;
    for (const Point brazier : {leftBrazier, rightBrazier}) {
        const double distance = length(x + 0.5 - brazier.x, (y + 0.5 - brazier.y + 4.0) * 1.4);
        light += 1.0 / (1.0 + (distance / 11.0) * (distance / 11.0));
    }
    return lightInSteps(light, 4, x, y);
}

Colour rockColour(double x, double y) {
    const StoneSpot stone = stoneAt(x, y);
    double light = 0.75 + 0.3 * stone.tone;
    switch (stone.part) {
        case StonePart::joint:
            light = 0.3;
            break;
        case StonePart::litRim:
            light += 0.4;
            break;
        case StonePart::shadedRim:
            light -= 0.25;
            break;
        case StonePart::body:
            break;
    }
    Colour colour = rgb(46, 38, 66) * light;
    // Moonlight on the left flank, afterglow on the right one.
    colour = colour + rgb(44, 50, 96) * (0.5 * light * smoothstep(130.0, 60.0, x));
    colour = colour + rgb(110, 56, 40) * (0.35 * light * smoothstep(200.0, 260.0, x));
    // Darker towards the water, where the rock is wet.
    colour = colour * (1.0 - 0.35 * smoothstep(plateauY, waterLine, y));
    const double torch = torchlightAt(static_cast<int>(x), static_cast<int>(y));
    return colour + rgb(255, 136, 56) * (0.55 * light * torch);
}

Colour stairColour(double x, double y) {
    // Two rows per step: a lit tread, then a shadowed riser.
    const int row = static_cast<int>(std::floor(y - plateauY));
    const bool tread = row % 2 == 0;
    const double halfWidth = stairHalfWidthAt(y);
    const double across = (x - templeCentreX) / halfWidth;
    Colour stone = tread ? rgb(146, 128, 164) : rgb(84, 70, 104);
    // Low walls on both sides of the flight.
    if (std::abs(across) > 0.86) {
        stone = rgb(118, 100, 136);
    }
    // The temple door throws warm light down the middle of the flight.
    const double doorLight = std::exp(-across * across * 3.0);
    stone = stone + rgb(120, 64, 24) * (doorLight * (tread ? 0.6 : 0.25));
    return stone * (0.8 + 0.2 * fractalNoise(x / 2.0, y / 2.0, 2, 0xb2u));
}

// A cypress: a tall flame of dark foliage standing at `foot`.
void paintCypress(Canvas& canvas, Point foot, double height, double halfWidth, std::uint32_t seed) {
    const PixelBox box = {static_cast<int>(foot.x - halfWidth) - 2,
                          static_cast<int>(foot.y - height) - 2,
                          static_cast<int>(foot.x + halfWidth) + 3, static_cast<int>(foot.y) + 1};
    paintShape(
        canvas, box,
        [=](double x, double y) {
            const double t = (foot.y - y) / height;  // 0 at the foot, 1 at the tip
            if (t < 0.0 || t > 1.0) {
                return false;
            }
            // Widest a third of the way up, pointed on top.
            const double profile = std::sqrt(std::max(0.0, t * 6.0)) * std::pow(1.0 - t, 0.8);
            const double ragged = 0.75 + 0.5 * fractalNoise(x / 2.0, y / 2.5, 3, seed);
            return std::abs(x - foot.x) < halfWidth * std::min(profile, 1.0) * ragged;
        },
        [=](double x, double y) {
            const double across = (x - foot.x) / halfWidth;
            const double clumps = fractalNoise(x / 2.5, y / 3.0, 3, seed + 1);
            Colour colour = mix(rgb(10, 14, 22), rgb(28, 36, 44), clumps);
            colour = colour + rgb(50, 60, 100) * (0.5 * smoothstep(0.0, -1.0, across) * clumps);
            colour =
                colour + rgb(120, 60, 40) * (0.4 * smoothstep(0.2, 1.0, across) * afterglowAt(x));
            return colour;
        });
}

}  // namespace

void paintMountains(Canvas& canvas) {
    constexpr Peak farPeaks[] = {
        {18.0, 50.0, 70.0},
        {104.0, 36.0, 60.0},
        {188.0, 30.0, 50.0},
        {292.0, 56.0, 80.0},
    };
    constexpr Peak middlePeaks[] = {
        {-10.0, 34.0, 60.0}, {64.0, 22.0, 46.0},  {140.0, 16.0, 40.0},
        {226.0, 22.0, 46.0}, {330.0, 30.0, 60.0},
    };
    constexpr Peak nearPeaks[] = {
        {30.0, 12.0, 40.0},
        {120.0, 6.0, 30.0},
        {200.0, 8.0, 30.0},
        {300.0, 14.0, 40.0},
    };
    paintRange(canvas, {122.0, farPeaks, 14.0, 0x3001u, rgb(54, 38, 86), rgb(78, 42, 84), 0.25});
    paintRange(canvas, {136.0, middlePeaks, 10.0, 0x3002u, rgb(40, 28, 68), rgb(62, 32, 66), 0.2});
    paintRange(canvas, {147.0, nearPeaks, 6.0, 0x3003u, rgb(22, 16, 38), rgb(32, 18, 42), 0.2});
}

void paintPromontory(Canvas& canvas) {
    const PixelBox box = {30, static_cast<int>(plateauY), 290, waterLine};
    paintShape(
        canvas, box, [](double x, double y) { return rockEdgeDistance(x, y) < 0.0; },
        [](double x, double y) {
            if (std::abs(x - templeCentreX) < stairHalfWidthAt(y)) {
                return stairColour(x, y);
            }
            return rockColour(x, y);
        });
}

void paintTrees(Canvas& canvas) {
    paintCypress(canvas, {70.0, plateauY + 2.0}, 56.0, 7.0, 0x7001u);
    paintCypress(canvas, {82.0, plateauY + 1.0}, 40.0, 6.0, 0x7002u);
    paintCypress(canvas, {250.0, plateauY + 2.0}, 50.0, 7.0, 0x7003u);
    paintCypress(canvas, {238.0, plateauY + 1.0}, 36.0, 5.5, 0x7004u);
}

}  // namespace tempel
