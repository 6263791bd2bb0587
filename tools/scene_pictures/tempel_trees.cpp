// The cypresses on the temple's rock: tall flames of foliage built of small
// clusters, each lit on its upper left, the moon's side, and dark below.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

struct Cypress {
    double footX;
    int footY;
    int height;
    double halfWidth;
    std::uint32_t seed;
};

// Half width of the crown at height t (0 at the foot, 1 at the tip): widest
// a third of the way up, pointed on top.
double crownHalfWidth(const Cypress& tree, double t) {
    return tree.halfWidth * std::min(1.0, std::sqrt(std::max(0.0, t * 6.0))) *
           std::pow(1.0 - t, 0.8);
}

// A cluster of sprays, lit by the moon: a crescent of light along its edge
// towards the moon, then its lit and its shaded half, and a dark rim where
// it hangs over the cluster below. `exposure` (-1 to 1) says how far the
// cluster sits on the tree's moon side; only exposed clusters get the
// brightest ink.
void paintCluster(InkPicture& picture, Point centre, double radiusX, double radiusY,
                  double exposure) {
    const double toMoonX = moonCentre.x - centre.x;
    const double toMoonY = moonCentre.y - centre.y;
    const double distance = length(toMoonX, toMoonY);
    const double lightX = toMoonX / distance;
    const double lightY = toMoonY / distance;
    for (int y = static_cast<int>(centre.y - radiusY) - 1; y <= centre.y + radiusY; ++y) {
        for (int x = static_cast<int>(centre.x - radiusX) - 1; x <= centre.x + radiusX; ++x) {
            const double u = (x + 0.5 - centre.x) / radiusX;
            const double v = (y + 0.5 - centre.y) / radiusY;
            const double r = u * u + v * v;
            if (r > 1.0) {
                continue;
            }
            const double lit = (u * lightX + v * lightY) / std::max(std::sqrt(r), 0.01);
            const bool moonSide = exposure > 0.3;
            const bool farSide = exposure < -0.3;
            Ink ink = Ink::leaf1;
            if (lit > 0.55 && r > 0.3) {
                ink = moonSide ? Ink::leaf4 : (farSide ? Ink::leaf2 : Ink::leaf3);
            } else if (lit > 0.0) {
                ink = farSide ? Ink::leaf1 : Ink::leaf2;
            } else if (r > 0.55 && lit < -0.4) {
                ink = Ink::leaf0;
            }
            picture.set(x, y, ink);
        }
    }
}

void paintCypress(InkPicture& picture, const Cypress& tree) {
    // A dark body first, so no sky shows between the clusters.
    for (int y = tree.footY - tree.height; y < tree.footY; ++y) {
        const double t = (tree.footY - (y + 0.5)) / tree.height;
        const double halfWidth = crownHalfWidth(tree, t) * 0.8;
        for (int x = static_cast<int>(tree.footX - halfWidth);
             x <= static_cast<int>(tree.footX + halfWidth); ++x) {
            picture.set(x, y, Ink::leaf0);
        }
    }
    // Upright clusters from the tip down, set like bricks so that no row
    // lines up with the next; each lower one laps over the dark underside
    // of those above it.
    constexpr double rowStep = 3.0;
    constexpr double spacing = 3.6;
    for (int row = 0; row * rowStep < tree.height - 4; ++row) {
        const double y = tree.footY - tree.height + 4.0 + row * rowStep;
        const double t = (tree.footY - y) / tree.height;
        const double halfWidth = crownHalfWidth(tree, t);
        const double shift = (row % 2) * spacing / 2.0;
        for (int i = -8; i < 8; ++i) {
            const double offset = i * spacing + shift;
            if (std::abs(offset) > std::max(halfWidth - 1.5, 0.5)) {
                continue;
            }
            const double jitterX = latticeHash(row, i, tree.seed) - 0.5;
            const double jitterY = latticeHash(row, i, tree.seed + 2) - 0.5;
            const double radiusX = 2.0 + 0.6 * latticeHash(row, i, tree.seed + 1);
            const double radiusY = 3.2 + 1.4 * latticeHash(row, i, tree.seed + 3);
            // The side of the tree towards the moon, which stands up and
            // to the left.
            const double across = offset / std::max(halfWidth, 1.0);
            const double exposure = (moonCentre.x < tree.footX ? -across : across) * 0.8 + 0.2;
            paintCluster(picture, {tree.footX + offset + jitterX, y + jitterY * 1.5}, radiusX,
                         radiusY, exposure);
        }
    }
    // The trunk shows for a pixel or two at the foot.
    picture.set(static_cast<int>(tree.footX), tree.footY - 1, Ink::stone0);
}

}  // namespace

void paintCypresses(InkPicture& picture) {
    constexpr std::array<Cypress, 4> trees = {{
        {70.5, plateauY + 1, 54, 7.5, 0x7001u},
        {82.5, plateauY + 1, 40, 6.0, 0x7002u},
        {249.5, plateauY + 1, 50, 7.0, 0x7003u},
        {237.5, plateauY + 1, 36, 5.5, 0x7004u},
    }};
    for (const Cypress& tree : trees) {
        paintCypress(picture, tree);
    }
}

}  // namespace tempel
