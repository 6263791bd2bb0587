// Mountains and the temple's rock.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

struct Peak {
    double x;
    double height;     // above the range's base line
    double halfWidth;  // where its flanks reach the base line
    // How rugged its crest and how winding its gullies: a peak seen
    // broadside reads best as a few straight planes.
    double rugged = 1.0;
};

// A range in four inks: its body, the faces turned to the moon, the brighter upper part of those
// faces, and their crest line.
struct MountainRange {
    double baseY;
    std::span<const Peak> peaks;
    double roughness;  // pixels of crag on the crest
    std::uint32_t seed;
    Ink body;
    Ink lit;
    Ink upperLit;
    Ink crest;
    // Below this row the lit faces sink a step into the haze over the
    // lake, so the range stands back behind the temple.
    double hazeY = 1e9;
    Ink haze = Ink::farLit;
};

// The peak that shapes the crest at x: the one standing highest there.
const Peak& dominantPeak(const MountainRange& range, double x) {
    const Peak* best = &range.peaks.front();
    double highest = -1.0;
    for (const Peak& peak : range.peaks) {
        const double t = 1.0 - std::abs(x - peak.x) / peak.halfWidth;
        const double height = peak.height * t * t * (1.6 - 0.6 * t);
        if (t > 0.0 && height > highest) {
            highest = height;
            best = &peak;
        }
    }
    return *best;
}

double crestAt(const MountainRange& range, double x) {
    double height = 0.0;
    for (const Peak& peak : range.peaks) {
        const double t = 1.0 - std::abs(x - peak.x) / peak.halfWidth;
        if (t > 0.0) {
            // Concave flanks, steeper near the summit.
            height = std::max(height, peak.height * t * t * (1.6 - 0.6 * t));
        }
    }
    // Crags: strong near the summits, gentle in the valleys; broad, so the
    // crest steps down in even runs instead of jittering.
    const double crag = fractalNoise(x / 28.0, 0.5, 2, range.seed) - 0.5;
    const double rugged = dominantPeak(range, x).rugged;
    // Broken rock on top of the broad crags: ledges a few pixels long, so
    // the ridge steps in uneven runs, and here and there a notch.
    const double ledges = std::floor(5.0 * fractalNoise(x / 5.0, 4.5, 2, range.seed + 11)) - 2.0;
    const double cell = std::floor(x / 19.0);
    double notch = 0.0;
    if (latticeHash(static_cast<int>(cell), 3, range.seed) < 0.45 && height > 6.0) {
        const double middle =
            (cell + 0.3 + 0.4 * latticeHash(static_cast<int>(cell), 4, range.seed)) * 19.0;
        notch = std::max(0.0, 3.5 - std::abs(x - middle) * 1.2);
    }
    return range.baseY - height - range.roughness * rugged * crag * (0.5 + height / 25.0) +
           std::max(rugged, 0.8) * (ledges + notch);
}

void paintRange(InkPicture& picture, const MountainRange& range) {
    for (int x = 0; x < picture.width(); ++x) {
        const double px = x + 0.5;
        const int crest = static_cast<int>(std::lround(crestAt(range, px)));
        // Each peak's face towards the moon runs from its left flank to a
        // spine that falls from the summit.
        const Peak& peak = dominantPeak(range, px);
        const double summit = range.baseY - peak.height;
        // The upper face reaches down in tongues between gullies.
        const double reach = 2.0 + 14.0 * fractalNoise(px / 5.0, 2.5, 2, range.seed + 3);
        for (int y = std::max(crest, textBandHeight); y < waterLine; ++y) {
            const double spine = peak.x + 0.1 * (y - summit) +
                                 5.0 * (fractalNoise(y / 4.0, peak.x, 2, range.seed + 5) - 0.5);
            const int depth = y - crest;
            // Shaded planes run down the face's fall line, away from the
            // summit, a few pixels wide so they read as ridges, not cracks.
            const double fall = peak.x > moonCentre.x ? 0.7 : -0.7;
            const double across =
                (px + fall * (y - summit)) / 26.0 +
                0.8 * peak.rugged * fractalNoise(px / 12.0, y / 12.0, 2, range.seed + 7);
            // A gully runs on down the face, so its shadow never closes
            // into an island.
            const bool gully = depth > 3 && (depth < 26 || peak.rugged < 1.0) &&
                               across - std::floor(across) < 0.34;
            Ink ink = range.body;
            // The face towards the moon is lit: the left face of a peak
            // right of the moon, the right face of one left of it.
            const bool towardsMoon = peak.x > moonCentre.x ? px < spine : px > spine;
            if (towardsMoon) {
                if (depth == 0) {
                    ink = range.crest;
                } else if (depth < reach) {
                    ink = gully ? range.lit : range.upperLit;
                } else if (!gully) {
                    ink = range.lit;
                }
            }
            const double hazeEdge =
                range.hazeY + 4.0 * fractalNoise(px / 9.0, 1.5, 2, range.seed + 9);
            if (ink == range.lit && y > hazeEdge) {
                ink = range.haze;
            }
            picture.set(x, y, ink);
        }
    }
}

// The rock is faced in ashlar: courses of squared blocks, wider than
// tall, each course's joints moved half a block on from the one above and
// every joint nudged, so blocks differ in length and the bond never lines
// up in columns.
constexpr double blockWidth = 11.0;
constexpr int courseHeight = 6;
// Courses are laid so that the lowest bed joint is the water line itself
// (a joint row just above it would come back in the water as a ruled line);
// starting two courses above the rock keeps every course number, and so
// every packed block number, positive.
constexpr double courseOrigin = waterLine - 6 * courseHeight;

struct Block {
    Point seed;   // the block's middle
    double tone;  // the block's own shade, 0 to 1
};

// Where block i of course j begins.
double blockStart(int i, int j) {
    const double bond = (j & 1) != 0 ? 0.5 : 0.0;
    return (i + bond + 0.6 * (latticeHash(i, j, 0xb5u) - 0.5)) * blockWidth;
}

Block blockOf(int i, int j) {
    const double middleX = (blockStart(i, j) + blockStart(i + 1, j)) / 2.0;
    const double middleY = courseOrigin + (j + 0.5) * courseHeight;
    return {{middleX, middleY}, latticeHash(i, j, 0xb7u)};
}

// The block that holds (x, y), packed in one number.
int nearestBlock(double x, double y) {
    const int j = static_cast<int>(std::floor((y - courseOrigin) / courseHeight));
    int i = static_cast<int>(std::floor(x / blockWidth)) - 1;
    while (blockStart(i + 1, j) <= x) {
        ++i;
    }
    return j * 1000 + i;
}

Block blockNumbered(int id) {
    const int j = id / 1000;
    return blockOf(id - j * 1000, j);
}

// The inks of one block: the rim that faces the light, its face, the rim
// turned away, and the joint around it.
struct BlockInks {
    Ink rim;
    Ink face;
    Ink shade;
    Ink joint;
};

// Moonlight: most blocks share one tone, a few are a step darker or
// lighter, so the wall reads as one face of stone and not as a draw of
// random tones.
BlockInks moonlitInks(const Block& block) {
    if (block.tone < 0.15) {
        return {Ink::stone2, Ink::stone1, Ink::stone0, Ink::silhouette};
    }
    if (block.tone > 0.88) {
        return {Ink::marble5, Ink::stone3, Ink::stone2, Ink::stone0};
    }
    return {Ink::stone3, Ink::stone2, Ink::stone1, Ink::stone0};
}

// The foot of the wall is wet: two steps darker along the water, one step
// above that, the tide mark's edge wandering across the joints.
BlockInks dampened(BlockInks inks, int steps) {
    const auto down = [](Ink ink) {
        switch (ink) {
            case Ink::marble5:
                return Ink::stone3;
            case Ink::stone3:
                return Ink::stone2;
            case Ink::stone2:
                return Ink::stone1;
            case Ink::stone1:
                return Ink::stone0;
            default:
                return Ink::silhouette;
        }
    };
    for (int i = 0; i < steps; ++i) {
        inks = {down(inks.rim), down(inks.face), down(inks.shade), down(inks.joint)};
    }
    return inks;
}

// Firelight falls off with the distance of each pixel from the nearer
// brazier, in three steps whose edges cross the blocks and their joints
// alike; the joints stay a step darker than the faces they part.
int fireLevelAt(double x, double y) {
    double nearest = 1e9;
    for (const Point brazier : {leftBrazier, rightBrazier}) {
        nearest = std::min(nearest, length(x - brazier.x, (y - brazier.y + 2.0) * 1.5));
    }
    return nearest < 11.0 ? 3 : nearest < 18.0 ? 2 : nearest < 25.0 ? 1 : 0;
}

BlockInks firelitInks(int level) {
    constexpr std::array<BlockInks, 3> inks = {{
        {Ink::fireDark, Ink::stone2, Ink::stone1, Ink::stone0},
        {Ink::fireShade, Ink::fireDark, Ink::stone1, Ink::stone0},
        {Ink::ember, Ink::fireShade, Ink::fireDark, Ink::fireDark},
    }};
    return inks[static_cast<std::size_t>(level - 1)];
}

}  // namespace

void paintMountains(InkPicture& picture) {
    constexpr Peak farPeaks[] = {
        {18.0, 50.0, 70.0, 0.5},
        {104.0, 36.0, 60.0},
        {188.0, 30.0, 50.0},
        {302.0, 58.0, 80.0},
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
    // The far range low in contrast, so it stands back behind the temple's
    // marble; the brightest light falls on the nearest range's moonlit
    // slopes.
    paintRange(picture, {122.0, farPeaks, 14.0, 0x3001u, Ink::farShade, Ink::farLit, Ink::marble5,
                         Ink::marble5, 104.0, Ink::stone3});
    paintRange(picture, {136.0, middlePeaks, 10.0, 0x3002u, Ink::stone1, Ink::stone3, Ink::marble6,
                         Ink::marble5});
    paintRange(picture, {147.0, nearPeaks, 6.0, 0x3003u, Ink::stone0, Ink::stone3, Ink::marble5,
                         Ink::marble4});
    // The far shore: a dark strip of beach and scrub, one to three pixels
    // high and never ruled, so the mountains stand back from the water
    // instead of being cut off by it.
    for (int x = 0; x < picture.width(); ++x) {
        const double rise = 0.5 + 4.0 * fractalNoise(x / 7.0, 0.5, 2, 0x3004u);
        const int height = std::clamp(static_cast<int>(rise), 1, 3);
        picture.rect(x, waterLine - height, x + 1, waterLine, Ink::stone0);
    }
}

void paintPromontory(InkPicture& picture) {
    const int top = plateauY + 2;
    const int left = static_cast<int>(rockLeft(waterLine)) - 6;
    const int right = static_cast<int>(rockRight(waterLine)) + 6;
    const int width = right - left;
    // Which block each pixel belongs to, with a frame of two pixels all round
    // so that every pixel can look as far as its joint test reaches.
    constexpr int frame = 2;
    const int stride = width + 2 * frame;
    const int rows = waterLine - top + 2 * frame;
    std::vector<int> ids(static_cast<std::size_t>(stride * rows));
    const auto idAt = [&](int x, int y) -> int& {
        return ids[static_cast<std::size_t>((y - top + frame) * stride + (x - left + frame))];
    };
    for (int y = top - frame; y < waterLine + frame; ++y) {
        for (int x = left - frame; x < right + frame; ++x) {
            idAt(x, y) = nearestBlock(x + 0.5, y + 0.5);
        }
    }
    // A block is part of the rock when its centre is: the flanks are ragged
    // with whole blocks.
    const auto inRock = [&](int x, int y) {
        const Point seed = blockNumbered(idAt(x, y)).seed;
        return y >= top && y < waterLine && seed.x > rockLeft(seed.y) && seed.x < rockRight(seed.y);
    };
    for (int y = top; y < waterLine; ++y) {
        for (int x = left; x < right; ++x) {
            if (!inRock(x, y)) {
                continue;
            }
            const int id = idAt(x, y);
            const Block block = blockNumbered(id);
            const int fire = fireLevelAt(x + 0.5, y + 0.5);
            BlockInks inks = fire > 0 ? firelitInks(fire) : moonlitInks(block);
            const double tide = waterLine - 9.0 + 3.0 * fractalNoise(x / 6.0, 7.5, 2, 0x3005u);
            if (fire == 0 && y + 0.5 > tide) {
                inks = dampened(inks, y + 0.5 > tide + 5.0 ? 2 : 1);
            }
            // Joints on the lower and right side of each block, one pixel
            // wide; inside them, the block's first pixel on each side is a
            // rim: lit on the top and left, towards the moon, or on the
            // side towards the fire.
            const int lightY = fire > 0 && leftBrazier.y < block.seed.y - 2.0 ? -1
                               : fire > 0                                     ? 1
                                                                              : -1;
            const auto edgeTowards = [&](int dx, int dy) {
                const int reach = dx + dy > 0 ? 2 : 1;
                return idAt(x + dx * reach, y + dy * reach) != id;
            };
            // A few blocks have lost a corner: the joint eats into the top
            // right of the rim.
            const bool chipped = latticeHash(id % 1000, id / 1000, 0xb9u) < 0.18 &&
                                 idAt(x, y - 1) != id &&
                                 (idAt(x + 2, y) != id || idAt(x + 3, y) != id);
            Ink ink = inks.face;
            if (idAt(x + 1, y) != id || idAt(x, y + 1) != id || chipped) {
                ink = inks.joint;
            } else if ((fire == 0 && edgeTowards(-1, 0)) || edgeTowards(0, lightY) ||
                       (y == top && lightY < 0)) {
                ink = inks.rim;
            } else if ((fire == 0 && edgeTowards(1, 0)) || edgeTowards(0, -lightY)) {
                ink = inks.shade;
            }
            picture.set(x, y, ink);
        }
    }
    // The plateau's edge: a lit lip over a line of shadow.
    const int lipLeft = static_cast<int>(rockLeft(plateauY));
    const int lipRight = static_cast<int>(rockRight(plateauY));
    picture.span(plateauY, lipLeft, lipRight, Ink::marble5);
    picture.span(plateauY + 1, lipLeft, lipRight, Ink::stone1);
}

}  // namespace tempel
