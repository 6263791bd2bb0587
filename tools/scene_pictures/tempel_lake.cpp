// The lake: the scene above the water line mirrored in it, one step darker
// and simplified to its strong shapes, laid down as horizontal strokes on
// ripple rows with the water's own dark between them; a path of glitter
// under the moon.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/random.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

// The shortest stroke a ripple lays down: anything shorter reads as noise.
constexpr int shortestStroke = 3;

// The ink most common around (x, y) in a window wider than tall, so that
// joints, dentils and stars a pixel wide drop out of the reflection while
// columns, trees and glows stay. Ties keep the pixel's own ink.
Ink commonInkAround(const InkPicture& mirror, int x, int y) {
    std::array<int, inkCount> votes{};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            ++votes[static_cast<std::size_t>(mirror.at(x + dx, y + dy))];
        }
    }
    Ink best = mirror.at(x, y);
    for (std::size_t i = 0; i < inkCount; ++i) {
        if (votes[i] > votes[static_cast<std::size_t>(best)]) {
            best = static_cast<Ink>(i);
        }
    }
    return best;
}

double brightness(Ink ink) {
    const Colour colour = colourOf(ink);
    return 0.3 * colour.r + 0.55 * colour.g + 0.15 * colour.b;
}

// The water between strokes: the far water still mirrors the lit haze, the
// near water is dark.
Ink openWaterAt(int depth) {
    return depth < 20 ? Ink::water1 : Ink::deepWater;
}

// How far a ripple's strokes may slip sideways, and how often and how wide
// the water shows between them, by depth below the water line: calm at the
// far shore, broken up towards the viewer, with the gaps widening as the
// ripples come closer.
struct Ripple {
    int slip;
    double gapChance;
    int widestGap;
    int longestStroke;
};

Ripple rippleAt(int depth, bool trough) {
    if (depth < 4) {
        return {0, 0.0, 0, 40};
    }
    const int slip = 1;
    const double gapChance = std::min(0.25 + depth * 0.012, 0.75);
    const int widestGap = 2 + depth / 7;
    const int longestStroke = std::max(18 - depth / 4, 7);
    if (trough) {
        // A trough between ripples: the water shows in long staggered
        // dashes, never as a ruled line across the lake.
        return {slip, 0.7, 5 + depth / 6, std::max(longestStroke / 2, 4)};
    }
    return {slip, gapChance, widestGap, longestStroke};
}

// The troughs between ripples, further apart near the shore.
bool troughRow(int depth) {
    constexpr std::array<int, 12> troughs = {6, 11, 15, 19, 23, 27, 30, 34, 37, 41, 44, 47};
    return std::find(troughs.begin(), troughs.end(), depth) != troughs.end();
}

// One row of the lake: runs of one ink from the simplified mirror, cut into
// strokes that each slip by their own amount, with gaps of open water.
void paintRippleRow(InkPicture& picture, const InkPicture& simple, int y, Xorshift32& random) {
    const int depth = y - waterLine;
    const int sourceY = waterLine - 1 - depth;
    const Ink water = openWaterAt(depth);
    const Ripple ripple = rippleAt(depth, troughRow(depth));
    // Each row starts its rhythm at its own place, so gaps never line up.
    int x = -static_cast<int>(random.between(0.0, 12.0));
    while (x < picture.width()) {
        const int shift =
            ripple.slip == 0
                ? 0
                : static_cast<int>(std::lround(random.between(-ripple.slip, ripple.slip)));
        const Ink ink = simple.at(std::max(x, 0) + shift, sourceY);
        // The stroke runs while the mirror keeps the same ink, within its
        // length, and never shorter than the shortest stroke.
        const int longest = shortestStroke + static_cast<int>(random.between(
                                                 0.0, ripple.longestStroke - shortestStroke + 1));
        int length = 1;
        while (length < longest && simple.at(std::max(x, 0) + length + shift, sourceY) == ink) {
            ++length;
        }
        length = std::max(length, shortestStroke);
        // Near the viewer the lake mirrors the darker sky overhead: dim
        // shapes fade a further step, while marble and fire stay strong.
        Ink stroke = ink;
        if (depth > 24) {
            stroke = mirrored(ink);
        }
        if (depth > 38 && brightness(ink) < 110.0) {
            stroke = mirrored(stroke);
        }
        picture.span(y, x, x + length, stroke);
        x += length;
        if (random.uniform() < ripple.gapChance) {
            const int gap = 2 + static_cast<int>(random.between(0.0, ripple.widestGap - 1.0));
            picture.span(y, x, x + gap, water);
            x += gap;
        }
    }
}

// Moonlight on the ripples: bright strokes gathered in a column below the
// moon, on the ripple rows. Near the far shore the ripples crowd together;
// towards the viewer they grow longer and further apart.
void paintMoonPath(InkPicture& picture) {
    Xorshift32 random(0x61u);
    for (int y = waterLine + 2; y < picture.height(); ++y) {
        const int depth = y - waterLine;
        if (troughRow(depth) || troughRow(depth + 1)) {
            continue;
        }
        const double halfWidth = 3.0 + depth * 0.3;
        const int strokes = 1 + depth / 14;
        for (int i = 0; i < strokes; ++i) {
            const double offset = (random.uniform() + random.uniform() - 1.0) * halfWidth;
            const int length = 2 + static_cast<int>(random.between(0.0, 1.0 + depth / 6.0));
            const double nearness = std::abs(offset) / halfWidth;
            Ink ink = Ink::water2;
            if (nearness < 0.35 && random.uniform() < 0.7) {
                ink = depth < 12 ? Ink::moon : Ink::marble2;
            } else if (nearness < 0.6) {
                ink = Ink::marble4;
            }
            const int left = static_cast<int>(std::lround(moonCentre.x + offset - length / 2.0));
            picture.span(y, left, left + length, ink);
        }
    }
}

}  // namespace

void paintLake(InkPicture& picture) {
    // The scene above, turned into its mirror inks, then simplified.
    InkPicture mirror = picture;
    for (int y = 0; y < waterLine; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            mirror.set(x, y, mirrored(picture.at(x, y)));
        }
    }
    InkPicture simple = mirror;
    for (int y = textBandHeight; y < waterLine; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            simple.set(x, y, commonInkAround(mirror, x, y));
        }
    }
    const InkPicture above = picture;
    Xorshift32 random(0xe1u);
    for (int y = waterLine; y < picture.height(); ++y) {
        paintRippleRow(picture, simple, y, random);
    }
    // Where rock meets water a dark line; along the open water the far
    // shore's edge catches a thread of light.
    for (int x = 0; x < picture.width(); ++x) {
        const Ink land = above.at(x, waterLine - 1);
        const bool mountain = land == Ink::stone1 || land == Ink::stone2;
        picture.set(x, waterLine, mountain ? Ink::water1 : Ink::silhouette);
    }
    paintMoonPath(picture);
}

}  // namespace tempel
