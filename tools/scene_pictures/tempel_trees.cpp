// The cypresses on the temple's rock: tall flames of foliage in a few
// stacked tiers, each lit on its upper left, the moon's side, and dark below.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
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
    double lean;  // pixels the tip stands off the foot, right positive
    // Each tree its own shape: how high up it is widest (0 foot, 1 tip), how
    // sharply it narrows above that, the rows of its tiers on average, and
    // how far its top few rows bend off the line where the wind caught it.
    double widestAt;
    double taper;
    double tierRows;
    double tipBend;
};

// Half width of the crown at height t (0 at the foot, 1 at the tip): full
// at the tree's own widest, pointed on top.
double crownHalfWidth(const Cypress& tree, double t) {
    const double rise = std::min(1.0, std::sqrt(std::max(0.0, t / tree.widestAt)));
    const double fall =
        std::pow(std::clamp((1.0 - t) / (1.0 - tree.widestAt), 0.0, 1.0), tree.taper);
    return tree.halfWidth * rise * fall;
}

// Half width of one tier of foliage at s (0 at its tip, 1 at its foot): a
// flame, pointed on top and rounded below.
double tierProfile(double s) {
    constexpr double widest = 0.68;
    if (s < widest) {
        return std::sqrt(s / widest);
    }
    const double below = (s - widest) / (1.0 - widest);
    return std::sqrt(std::max(0.0, 1.0 - below * below));
}

bool isLeaf(Ink ink) {
    return ink == Ink::leaf0 || ink == Ink::leaf1 || ink == Ink::leaf2 || ink == Ink::leaf3 ||
           ink == Ink::leaf4;
}

// The tree as a few stacked tiers, each a flame of foliage lit along its
// edge towards the moon (up on the left), dark on the far side and under
// its rounded foot where it hangs over the tier below. Each lower tier is
// painted over the foot of the one above.
void paintCypress(InkPicture& picture, const Cypress& tree) {
    constexpr int trunkShows = 2;
    // The tiers' tops down the tree, in an uneven rhythm of the tree's own:
    // some tufts tall, some squat.
    std::array<double, 16> tops{};
    int tiers = 0;
    for (double top = tree.footY - tree.height;
         top < tree.footY - trunkShows - 3 && tiers < static_cast<int>(tops.size()); ++tiers) {
        tops[static_cast<std::size_t>(tiers)] = top;
        top += tree.tierRows * (0.6 + 0.8 * latticeHash(tiers, 3, tree.seed));
    }
    for (int tier = 0; tier < tiers; ++tier) {
        const double top = tops[static_cast<std::size_t>(tier)];
        const double next = tier + 1 < tiers ? tops[static_cast<std::size_t>(tier) + 1]
                                             : static_cast<double>(tree.footY);
        // Each tuft hangs over the top of the one below; the lowest stops
        // short of the ground, so the trunk shows.
        const double bottom =
            std::min(top + 1.3 * (next - top) + 1.0, static_cast<double>(tree.footY - trunkShows));
        for (int y = static_cast<int>(top); y < bottom; ++y) {
            const double s = (y + 0.5 - top) / (bottom - top);
            const double t = (tree.footY - (y + 0.5)) / tree.height;
            // Each tier leans a pixel off the trunk's line, in turn, and the
            // whole tree leans a little its own way.
            const double sway = std::round(2.0 * latticeHash(tier, 5, tree.seed)) - 1.0;
            const double bend = t > 0.82 ? tree.tipBend * (t - 0.82) / 0.18 : 0.0;
            const double centre = tree.footX + tree.lean * t + 0.6 * sway + bend;
            // The tiers widen down the tree as its outline does.
            const double halfWidth =
                std::max(1.0, tierProfile(s) * crownHalfWidth(tree, std::max(t, 0.25)));
            // Each tuft is lit on its own upper left: the light falls off
            // across it and down it, so the edge between light and body
            // runs slantwise and starts afresh on every tuft, a little
            // further in or out on each.
            const double shift = 0.35 * (latticeHash(tier, 1, tree.seed) - 0.5);
            for (int x = static_cast<int>(std::floor(centre - halfWidth));
                 x < static_cast<int>(std::ceil(centre + halfWidth)); ++x) {
                const double u = (x + 0.5 - centre) / halfWidth;
                const double light = 0.3 - 0.9 * u - 1.3 * (s - 0.35) + shift;
                Ink ink = Ink::leaf0;
                if ((light > 0.8 || (u < -0.6 && s < 0.55)) && tier < tiers - 1) {
                    ink = Ink::leaf4;
                } else if (light > 0.35) {
                    ink = Ink::leaf3;
                } else if (light > -0.2) {
                    ink = Ink::leaf2;
                } else if (light > -0.75) {
                    ink = Ink::leaf1;
                }
                if (s > 0.86 && u > -0.3) {
                    ink = Ink::leaf0;  // the tuft's underside over the next
                }
                picture.set(x, y, ink);
            }
        }
    }
    // The moon grazes the tree's whole left side: a cool edge down its
    // outline, pale on each tuft's shoulder, so the dark spire stands out
    // of the dark sky and hills at a glance.
    const int left = static_cast<int>(tree.footX - tree.halfWidth) - 3;
    const int right = static_cast<int>(tree.footX + tree.halfWidth) + 4;
    for (int y = tree.footY - tree.height; y < tree.footY - trunkShows; ++y) {
        for (int x = left; x <= right; ++x) {
            const Ink ink = picture.at(x, y);
            if (isLeaf(ink) && !isLeaf(picture.at(x - 1, y))) {
                const bool shoulder =
                    !isLeaf(picture.at(x, y - 1)) || !isLeaf(picture.at(x - 1, y - 1));
                picture.set(x, y, shoulder ? Ink::marble5 : Ink::leaf4);
                break;
            }
        }
    }
    // The trunk shows at the foot, lit on the moon's side.
    for (int y = tree.footY - trunkShows - 1; y < tree.footY; ++y) {
        picture.set(static_cast<int>(tree.footX) - 1, y, Ink::stone2);
        picture.set(static_cast<int>(tree.footX), y, Ink::stone0);
    }
}

}  // namespace

void paintCypresses(InkPicture& picture) {
    // Not a mirrored pair on each side: on the left a tall tree between a
    // young one and a middling one, on the right the tallest of all beside
    // the temple, broader, and a young one further out.
    constexpr std::array<Cypress, 5> trees = {{
        // A young one, squat and round-shouldered.
        {61.5, plateauY + 1, 28, 5.0, 0x7005u, -1.5, 0.35, 0.6, 6.0, 0.0},
        // Tall and slim, tight tiers, its blunt flame of a tip turned a
        // little back from the wind.
        {70.5, plateauY + 1, 50, 7.0, 0x7001u, 1.0, 0.12, 0.7, 6.5, -1.0},
        // Bulging in the middle in a few big tufts.
        {82.5, plateauY + 1, 40, 6.5, 0x7002u, 2.0, 0.45, 0.7, 10.0, 0.0},
        // The tallest, broad at the foot, in many tufts, a snapped leader.
        {240.5, plateauY + 1, 64, 9.0, 0x7003u, -2.0, 0.2, 0.9, 7.5, 2.0},
        // A young one further out, a narrow flame.
        {253.5, plateauY + 1, 24, 4.0, 0x7004u, 2.5, 0.25, 1.3, 5.0, 1.0},
    }};
    for (const Cypress& tree : trees) {
        paintCypress(picture, tree);
    }
}

}  // namespace tempel
