// The lake: the scene above the water line mirrored in it, one step darker,
// broken by ripples into horizontal spans that slip sideways by a pixel or
// more; a path of glitter under the moon.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/scene_pictures/random.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

// How far a ripple's span may slip, by depth below the water line: none
// out at the far shore, more towards the viewer.
int slipAt(int depth) {
    if (depth < 3) {
        return 0;
    }
    return depth < 16 ? 1 : (depth < 34 ? 2 : 3);
}

// Broken spans of reflection in one row: each span takes the mirror image
// shifted by its own slip; between spans a short gap shows the far side of
// a ripple, which mirrors sky higher up: darker.
void paintRippleRow(InkPicture& picture, const InkPicture& above, int y, Xorshift32& random) {
    const int depth = y - waterLine;
    const int sourceY = waterLine - 1 - depth;
    const int slip = slipAt(depth);
    int x = -static_cast<int>(random.between(0.0, 8.0));
    while (x < picture.width()) {
        const int length = 3 + static_cast<int>(random.between(0.0, 6.0 + depth * 0.5));
        const int shift =
            slip == 0 ? 0 : static_cast<int>(std::lround(random.between(-slip, slip)));
        for (int i = 0; i < length; ++i) {
            Ink ink = mirrored(above.at(x + i + shift, sourceY));
            // Far from the shore the water mirrors less and shows its own dark.
            if (depth > 24) {
                ink = mirrored(ink);
            }
            picture.set(x + i, y, ink);
        }
        x += length;
        if (depth > 1 && random.uniform() < 0.5 + depth / 100.0) {
            const int gap = 1 + static_cast<int>(random.between(0.0, 2.0 + depth / 8.0));
            picture.span(y, x, x + gap, depth % 3 == 0 ? Ink::deepWater : Ink::water1);
            x += gap;
        }
    }
}

// Moonlight on the ripples: bright short spans gathered in a column below
// the moon. Near the far shore the ripples crowd together; towards the
// viewer they grow longer and further apart.
void paintMoonPath(InkPicture& picture) {
    Xorshift32 random(0x61u);
    for (int y = waterLine + 1; y < picture.height(); ++y) {
        const int depth = y - waterLine;
        const int rowSpacing = 1 + depth / 14;
        if (depth % rowSpacing != 0) {
            continue;
        }
        const double halfWidth = 3.0 + depth * 0.3;
        const int strokes = 2 + depth / 12;
        for (int i = 0; i < strokes; ++i) {
            const double offset = (random.uniform() + random.uniform() - 1.0) * halfWidth;
            const int length = 1 + static_cast<int>(random.between(0.0, 1.5 + depth / 6.0));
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
    const InkPicture above = picture;
    Xorshift32 random(0xe1u);
    for (int y = waterLine; y < picture.height(); ++y) {
        paintRippleRow(picture, above, y, random);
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
