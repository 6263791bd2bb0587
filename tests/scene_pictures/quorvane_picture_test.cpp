// "Quorvane.raw" as the generator paints it: pixel art in a designed palette,
// the letters shaded in clean bands with no lone pixel, and the sky flat
// inside the letters' counters.

#include "tools/scene_pictures/quorvane_picture.h"
#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/letter_shapes.h"
#include "tools/scene_pictures/quorvane_layers.h"
#include "tools/scene_pictures/quorvane_palette.h"
#include "tools/scene_pictures/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

bool same(Colour a, Colour b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(QuorvanePicture, PaintsOnlyTheInksOfItsPaletteOfAtMost48) {
    static_assert(quorvane::inkCount <= 48);
    const Canvas picture = drawQuorvanePicture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Colour colour = picture.at(x, y);
            EXPECT_TRUE(std::ranges::any_of(
                quorvane::palette, [&](const auto& entry) { return same(entry.colour, colour); }))
                << "pixel " << x << ", " << y;
        }
    }
}

// Inside the letters' faces every pixel shares its ink with one of its four
// neighbours: the bands meet without specks.
TEST(QuorvanePicture, NoPixelOfTheLettersStandsAloneInItsInk) {
    const Canvas picture = drawQuorvanePicture();
    const Lettering logo = quorvane::logoLettering();
    constexpr std::array<std::pair<int, int>, 4> neighbours = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    int facePixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (letteringDistance(logo, {x + 0.5, y + 0.5}) >= 0.0) {
                continue;
            }
            ++facePixels;
            const Colour own = picture.at(x, y);
            EXPECT_TRUE(std::ranges::any_of(
                neighbours,
                [&](const auto& step) {
                    return same(picture.at(x + step.first, y + step.second), own);
                }))
                << "pixel " << x << ", " << y;
        }
    }
    EXPECT_GT(facePixels, 3000);
}

bool isInk(Colour colour, quorvane::Ink ink) {
    return same(colour, quorvane::colourOf(ink));
}

// The letters are lit from the moon on the upper right, so their dark sides
// fall to the lower left: beside the faces' left edges the sides' maroon
// shows, beside their right edges seldom, where a bottom curves round.
TEST(QuorvanePicture, TheLettersSidesFallAwayFromTheMoon) {
    const Canvas picture = drawQuorvanePicture();
    const Lettering logo = quorvane::logoLettering();
    const auto face = [&](int x, int y) {
        return letteringDistance(logo, {x + 0.5, y + 0.5}) < 0.0;
    };
    const auto sideWithin = [&](int x, int y, int step) {
        // The pixel next to the face may be the outline's eased stair.
        for (int d = 2; d <= 4; ++d) {
            const int sx = x + d * step;
            const Colour colour = picture.at(sx, y);
            if (!face(sx, y) &&
                (isInk(colour, quorvane::Ink::gold1) || isInk(colour, quorvane::Ink::gold2))) {
                return true;
            }
        }
        return false;
    };
    int leftEdges = 0;
    int leftSides = 0;
    int rightEdges = 0;
    int rightSides = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 4; x + 4 < picture.width(); ++x) {
            if (!face(x, y)) {
                continue;
            }
            if (!face(x - 1, y)) {
                ++leftEdges;
                leftSides += sideWithin(x, y, -1) ? 1 : 0;
            }
            if (!face(x + 1, y)) {
                ++rightEdges;
                rightSides += sideWithin(x, y, 1) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(leftSides * 2, leftEdges) << leftSides << " of " << leftEdges;
    EXPECT_GT(leftSides, 3 * rightSides) << rightSides << " of " << rightEdges;
}

bool isSky(Colour colour) {
    return std::ranges::any_of(quorvane::palette, [&](const auto& entry) {
        return entry.ink <= quorvane::Ink::night7 && same(entry.colour, colour);
    });
}

// Inside a counter, where a run of sky crosses it, the sky is one flat ink
// along the row: no checker and no star.
TEST(QuorvanePicture, CountersShowTheSkyFlat) {
    const Canvas picture = drawQuorvanePicture();
    const Lettering logo = quorvane::logoLettering();
    int skyPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 1; x + 1 < picture.width(); ++x) {
            const Colour own = picture.at(x, y);
            const Colour left = picture.at(x - 1, y);
            const Colour right = picture.at(x + 1, y);
            if (!quorvane::inLogoCounter(logo, {x + 0.5, y + 0.5}) || !isSky(own) || !isSky(left) ||
                !isSky(right)) {
                continue;
            }
            ++skyPixels;
            EXPECT_TRUE(same(left, own) || same(right, own)) << "pixel " << x << ", " << y;
        }
    }
    EXPECT_GT(skyPixels, 200);
}

// The moon's outer halo ring lies on one zone of the night: no zone's edge
// slices through it, so above the clouds that cross its lower half the ring
// is one ink.
TEST(QuorvanePicture, TheMoonsOuterHaloIsOneInk) {
    const Canvas picture = drawQuorvanePicture();
    std::optional<Colour> ring;
    int ringPixels = 0;
    for (int y = 0; y < static_cast<int>(quorvane::moonCentre.y) + 4; ++y) {
        for (int x = 240; x < picture.width(); ++x) {
            const double distance =
                length(x + 0.5 - quorvane::moonCentre.x, y + 0.5 - quorvane::moonCentre.y);
            const Colour own = picture.at(x, y);
            if (distance < quorvane::moonRadius + 4.0 || distance > quorvane::moonRadius + 6.0 ||
                !isSky(own)) {
                continue;
            }
            ++ringPixels;
            if (!ring) {
                ring = own;
            }
            EXPECT_TRUE(same(*ring, own)) << "pixel " << x << ", " << y;
        }
    }
    EXPECT_GT(ringPixels, 40);
}

}  // namespace
