// "Tempel.raw" as the generator paints it: pixel art in a palette of at most
// 48 designed colours, and a text band that matches the font's cells.

#include "tools/scene_pictures/tempel_picture.h"
#include "tools/font_picture/text_band.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<std::uint8_t, 3>;

std::uint8_t byteOf(double value) {
    return static_cast<std::uint8_t>(std::lround(value * 255.0));
}

std::vector<Rgb> pixelsOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<Rgb> pixels;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    }
    return pixels;
}

TEST(TempelPicture, UsesOnlyItsPaletteOfAtMost48Colours) {
    std::set<Rgb> palette;
    for (const tempel::PaletteEntry& entry : tempel::palette) {
        palette.insert({byteOf(entry.colour.r), byteOf(entry.colour.g), byteOf(entry.colour.b)});
    }
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    ASSERT_EQ(pixels.size(), 320U * 200U);
    const std::set<Rgb> used(pixels.begin(), pixels.end());
    EXPECT_LE(used.size(), 48U);
    for (const Rgb& colour : used) {
        EXPECT_EQ(palette.count(colour), 1U)
            << "colour " << int(colour[0]) << ", " << int(colour[1]) << ", " << int(colour[2])
            << " is in no palette entry";
    }
}

TEST(TempelPicture, TextBandRowsAreTheFontCellsBackground) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    for (std::size_t y = 0; y < text_band::background.size(); ++y) {
        const text_band::Colour band = text_band::background[y];
        const Rgb expected = {band.red, band.green, band.blue};
        for (std::size_t x = 0; x < 320; ++x) {
            ASSERT_EQ(pixels[y * 320 + x], expected) << "pixel " << x << ", " << y;
        }
    }
}

// Mean lightness (0.3 R + 0.6 G + 0.1 B, times ten) over the columns of
// `xs`, each widened by `halfWidth`, in rows top to bottom - 1.
long meanLightnessAround(const std::vector<Rgb>& pixels, std::span<const int> xs, int halfWidth,
                         int top, int bottom) {
    long sum = 0;
    long count = 0;
    for (const int centre : xs) {
        for (int y = top; y < bottom; ++y) {
            for (int x = centre - halfWidth; x <= centre + halfWidth; ++x) {
                const Rgb c = pixels[static_cast<std::size_t>(y * 320 + x)];
                sum += 3 * c[0] + 6 * c[1] + c[2];
                ++count;
            }
        }
    }
    return sum / count;
}

// The moon stands on the left: the shafts on its side are lit more than
// those on the far side, or the colonnade reads as evenly lit copies.
TEST(TempelPicture, ColonnadeIsLitFromTheMoonsSide) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    constexpr std::array<int, 2> moonSide = {102, 124};
    constexpr std::array<int, 2> farSide = {195, 217};
    EXPECT_GT(meanLightnessAround(pixels, moonSide, 4, 76, 108),
              meanLightnessAround(pixels, farSide, 4, 76, 108) + 200);
}

// Beyond the rock's dark mirror the six white shafts come back as pale
// bars, clearly lighter than the dark cella mirrored between them.
TEST(TempelPicture, LakeMirrorsTheColumnsAsPaleShafts) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    constexpr std::array<int, 6> shafts = {102, 124, 146, 173, 195, 217};
    constexpr std::array<int, 4> between = {113, 135, 184, 206};
    EXPECT_GT(meanLightnessAround(pixels, shafts, 2, 180, 190),
              meanLightnessAround(pixels, between, 2, 180, 190) + 200);
}

// The pine's crown keeps off the gold rule under the text band: a strip of
// open sky, with no foliage in it, lies between them.
TEST(TempelPicture, SkyShowsBetweenThePineAndTheRule) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    std::set<Rgb> foliage;
    for (const tempel::Ink ink : {tempel::Ink::leaf1, tempel::Ink::leaf2, tempel::Ink::leaf3,
                                  tempel::Ink::leaf4, tempel::Ink::silhouette}) {
        const Colour colour = tempel::colourOf(ink);
        foliage.insert({byteOf(colour.r), byteOf(colour.g), byteOf(colour.b)});
    }
    for (std::size_t y = 12; y < 18; ++y) {
        for (std::size_t x = 220; x < 320; ++x) {
            EXPECT_EQ(foliage.count(pixels[y * 320 + x]), 0U) << "pixel " << x << ", " << y;
        }
    }
}

// A mirror jittered pixel by pixel reads as a filter, not as water: the
// open water between the banks is laid in strokes, so hardly a pixel in it
// stands alone (a pixel-wise jitter leaves hundreds). The far shore's
// ripples may be a pixel long; the reeds and boulders on the banks are
// drawn, not mirrored, and are left out.
TEST(TempelPicture, LakeIsLaidInStrokesNotSinglePixels) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 320 + x)]; };
    int alone = 0;
    for (int y = 151; y < 199; ++y) {
        for (int x = 60; x < 262; ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    matched = (dx != 0 || dy != 0) && at(x + dx, y + dy) == at(x, y);
                }
            }
            alone += matched ? 0 : 1;
        }
    }
    EXPECT_LT(alone, 90);
}

// A trough drawn as one colour across the lake rules it like blinds, and a
// reflection that stops at one row leaves the near water empty: no row of
// the open water, from the far shore to the reeds' bank, holds one ink
// unbroken over more than two fifths of its width. (The rock's dark
// mirror may fill much of a row, but in pieces.)
TEST(TempelPicture, LakeRowsAreBrokenNotRuled) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    for (std::size_t y = 151; y < 190; ++y) {
        std::size_t longest = 0;
        std::size_t run = 0;
        for (std::size_t x = 0; x < 320; ++x) {
            run = x > 0 && pixels[y * 320 + x] == pixels[y * 320 + x - 1] ? run + 1 : 1;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 320U * 4U / 10U) << "row " << y;
    }
}

// The open water between the reeds and the boulder at the knoll's foot is
// drawn in the water's few tones and the fire's streaks, not in every
// colour of the scene; and the flames' brightest inks show in it as a
// glint, never as a block as bright as the fire.
TEST(TempelPicture, OpenWaterKeepsToFewTonesAndTheFireToGlints) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    const auto rgbOf = [](tempel::Ink ink) {
        const Colour colour = tempel::colourOf(ink);
        return Rgb{byteOf(colour.r), byteOf(colour.g), byteOf(colour.b)};
    };
    const std::set<Rgb> flames = {rgbOf(tempel::Ink::flameWhite), rgbOf(tempel::Ink::flameYellow)};
    std::set<Rgb> tones;
    int flamePixels = 0;
    for (std::size_t y = 151; y < 200; ++y) {
        for (std::size_t x = 70; x < 240; ++x) {
            const Rgb colour = pixels[y * 320 + x];
            tones.insert(colour);
            flamePixels += flames.count(colour) != 0U ? 1 : 0;
        }
    }
    EXPECT_LE(tones.size(), 16U);
    EXPECT_LE(flamePixels, 4);
}

// Firelight on the rock mirrored as brown patches reads as crosses and
// blocks matching nothing above: in the open water the only warm pixels
// are the streaks straight under the two braziers and the door, no wider
// out on the lake than by the shore, and the door's own dim glow in the
// doorway's columns.
TEST(TempelPicture, OpenWaterIsWarmOnlyUnderTheFires) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    const std::array<int, 3> fires = {static_cast<int>(tempel::leftBrazier.x),
                                      tempel::templeCentreX - 1,
                                      static_cast<int>(tempel::rightBrazier.x)};
    for (int y = 151; y < 200; ++y) {
        constexpr int streakReach = 6;
        for (int x = 70; x < 262; ++x) {
            const Rgb c = pixels[static_cast<std::size_t>(y * 320 + x)];
            if (c[0] <= c[2] + 16 || c[0] <= c[1] + 16) {
                continue;
            }
            const bool underFire =
                std::any_of(fires.begin(), fires.end(),
                            [&](int fire) { return std::abs(x - fire) <= streakReach; }) ||
                (x >= tempel::doorLeft && x < tempel::doorRight);
            EXPECT_TRUE(underFire) << "warm pixel " << x << ", " << y;
        }
    }
}

// Water mirrors the scene a step darker: each row of the open water, taken
// as a whole, is clearly darker than the row above the shore it mirrors,
// the scene coming back foreshortened, three rows to every two of water (a
// mirror in the scene's own values reads as a second picture, not a lake).
TEST(TempelPicture, LakeMirrorsTheSceneDarker) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    const auto rowLightness = [&](int y) {
        int sum = 0;
        for (int x = 70; x < 262; ++x) {
            const Rgb c = pixels[static_cast<std::size_t>(y * 320 + x)];
            sum += 3 * c[0] + 6 * c[1] + c[2];
        }
        return sum;
    };
    constexpr int waterLine = 150;
    for (int y = waterLine + 1; y < 200; ++y) {
        const int mirrored = waterLine - 1 - (y - waterLine - 1) * 3 / 2;
        EXPECT_LT(10 * rowLightness(y), 9 * rowLightness(mirrored)) << "row " << y;
    }
}

// A lake of noise shows nothing of the temple, and water that brightens
// towards the viewer pulls the eye to the bottom edge: the stairs' pale
// wedge comes back clearly lighter than the rock's dark mirror beside it,
// and the nearest water is darker than the water by the shore.
TEST(TempelPicture, LakeMirrorsTheStairsAndDarkensTowardsTheViewer) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    const auto meanLightness = [&](int left, int top, int right, int bottom) {
        long sum = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const Rgb c = pixels[static_cast<std::size_t>(y * 320 + x)];
                sum += 3 * c[0] + 6 * c[1] + c[2];
            }
        }
        return sum / ((right - left) * (bottom - top) * 10);
    };
    const long stairs = meanLightness(145, 152, 175, 176);
    const long rockBeside = meanLightness(90, 152, 115, 176);
    EXPECT_GT(stairs, rockBeside + 20);
    EXPECT_LT(meanLightness(70, 180, 262, 200), meanLightness(70, 151, 262, 171));
}

// The brick plinth meets the water first, so it comes back first: under
// the shore on both sides of the stairs its courses show as a dim band, the
// faces a step above the dark water between the joints, and not as one
// flat dark under which the columns' mirror floats.
TEST(TempelPicture, LakeMirrorsThePlinthsCoursesUnderTheShore) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    const Colour face = tempel::colourOf(tempel::Ink::water1);
    const Rgb faceRgb = {byteOf(face.r), byteOf(face.g), byteOf(face.b)};
    for (const auto [left, right] : {std::array{70, 120}, std::array{205, 250}}) {
        int faces = 0;
        int all = 0;
        for (int y = 151; y < 167; ++y) {
            for (int x = left; x < right; ++x) {
                faces += pixels[static_cast<std::size_t>(y * 320 + x)] == faceRgb ? 1 : 0;
                ++all;
            }
        }
        EXPECT_GT(5 * faces, all) << "columns " << left << " to " << right;
        EXPECT_LT(5 * faces, 3 * all) << "columns " << left << " to " << right;
    }
}

// The moon's brightest glint along the cornice's crown and the
// architrave's fillet fades out as the light turns away: its long run ends
// in a few lone glints further apart, not in a hard cut to the next tone.
TEST(TempelPicture, EntablatureGlintsFadeOutTowardsTheFarEnd) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    const Colour brightest = tempel::colourOf(tempel::Ink::marble1);
    const Rgb glint = {byteOf(brightest.r), byteOf(brightest.g), byteOf(brightest.b)};
    for (const std::size_t y : {49U, 61U}) {
        std::size_t runEnd = 0;
        std::size_t run = 0;
        for (std::size_t x = 0; x < 320; ++x) {
            run = pixels[y * 320 + x] == glint ? run + 1 : 0;
            if (run >= 20) {
                runEnd = x + 1;
            }
        }
        ASSERT_GT(runEnd, 0U) << "row " << y;
        int lone = 0;
        for (std::size_t x = runEnd + 1; x < runEnd + 24; ++x) {
            const bool here = pixels[y * 320 + x] == glint;
            lone += here && pixels[y * 320 + x - 1] != glint && pixels[y * 320 + x + 1] != glint;
        }
        EXPECT_GE(lone, 4) << "row " << y;
    }
}

// Steps read as two planes, not as stripes: on every step the lit tread's
// rows and the nosing are more than twice as light as the line under the
// nosing
// (measured clear of the door's and the braziers' light).
TEST(TempelPicture, StairTreadsStandLightOverTheShadowUnderTheirNosings) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    const auto rowLightness = [&](int y) {
        long sum = 0;
        for (int x = 167; x < 174; ++x) {
            const Rgb c = pixels[static_cast<std::size_t>(y * 320 + x)];
            sum += 3 * c[0] + 6 * c[1] + c[2];
        }
        return sum;
    };
    // Each step's rows and the rows of them its tread shows, deeper towards
    // the viewer: the steps are not one stripe repeated.
    struct Step {
        int height;
        int treadRows;
    };
    int top = tempel::plateauY;
    for (const Step step : {Step{2, 0}, Step{3, 1}, Step{3, 1}, Step{3, 1}, Step{3, 1}, Step{4, 2},
                            Step{5, 2}, Step{5, 3}}) {
        const long shadow = rowLightness(top + step.treadRows + 1);
        for (int row = 0; row <= step.treadRows; ++row) {
            EXPECT_GT(rowLightness(top + row), 2 * shadow) << "row " << top + row;
        }
        top += step.height;
    }
    EXPECT_EQ(top, tempel::waterLine);
}

}  // namespace

// The open sky is laid in flat bands: over the left edge, clear of the moon
// and the mountains, only the rows where two bands meet hold two of the
// sky's inks, and those seams are a few rows deep, not a gradient.
TEST(TempelPicture, SkyIsFlatBandsWithShortSeams) {
    std::set<Rgb> skyInks;
    for (const tempel::Ink ink : tempel::skyRamp) {
        const Colour c = tempel::colourOf(ink);
        skyInks.insert({byteOf(c.r), byteOf(c.g), byteOf(c.b)});
    }
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    std::set<Rgb> seen;
    int mixedRows = 0;
    for (std::size_t y = 12; y < 68; ++y) {
        std::set<Rgb> row;
        for (std::size_t x = 0; x < 20; ++x) {
            const Rgb colour = pixels[y * 320 + x];
            if (skyInks.count(colour) == 1) {
                row.insert(colour);
            }
        }
        seen.insert(row.begin(), row.end());
        mixedRows += row.size() > 1 ? 1 : 0;
    }
    EXPECT_EQ(seen.size(), 3U) << "three bands from the rule to the mountains";
    EXPECT_LE(mixedRows, 6) << "two seams of at most three rows";
}

// The mountains are painted in clean planes: in the open stretches beside
// the temple no pixel stands alone in a field of another ink, and the far
// summit on the left is lit on its side towards the moon and in shade on
// the other.
TEST(TempelPicture, MountainsAreCleanPlanesLitFromTheMoonsSide) {
    const std::vector<Rgb> pixels = pixelsOf(drawTempelPicture().toRgb8());
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 320 + x)]; };
    struct Stretch {
        int left;
        int right;
    };
    for (const Stretch stretch : {Stretch{1, 50}, Stretch{300, 319}}) {
        for (int y = 66; y < 118; ++y) {
            for (int x = stretch.left; x < stretch.right; ++x) {
                const Rgb around = at(x - 1, y);
                bool alone = around != at(x, y);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        alone = alone && ((dx == 0 && dy == 0) || at(x + dx, y + dy) == around);
                    }
                }
                EXPECT_FALSE(alone) << "speck at " << x << ", " << y;
            }
        }
    }
    constexpr std::array<int, 1> moonSide = {12};
    constexpr std::array<int, 1> farSide = {27};
    EXPECT_GT(meanLightnessAround(pixels, moonSide, 6, 74, 86),
              meanLightnessAround(pixels, farSide, 6, 74, 86) + 60);
}
