// Sky, stars, moon and cloud of the temple picture.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <utility>

#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/random.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

// Row where each step of the sky ramp after the first is half done: wide
// bands high up, narrower towards the horizon where the haze brightens
// faster, and unevenly spaced so they read as air, not as stripes.
constexpr std::array<int, 8> skyStepTop = {28, 45, 59, 76, 89, 101, 114, 126};

double moonDistance(double x, double y) {
    return length(x - moonCentre.x, y - moonCentre.y);
}

// How far band edge `index` sags or rises at column x: a slow swell and a
// shorter ripple, out of phase from edge to edge, so no edge runs straight
// across the sky and no two edges run parallel.
int bandWave(int x, std::size_t index) {
    const double phase = static_cast<double>(index);
    const double swell =
        2.2 * std::sin(x / 29.0 + 1.7 * phase) + 1.1 * std::sin(x / 11.0 + 0.9 * phase);
    return static_cast<int>(std::lround(swell));
}

// Where two bands meet, the next step comes in as horizontal dashes of a
// quarter, a half and three quarters of an eight-pixel beat, each row's
// dashes set off from the last in the order of a Bayer row, so they line
// up in no diagonal: an ordered blend a few rows deep that reads as
// streaks of air, not as a grid or as noise.
bool raggedCovers(int x, int y, double into, double width, std::uint32_t seed) {
    constexpr int beat = 8;
    const double share = std::clamp(into / width + 0.5, 0.0, 1.0);
    const int covered = 2 * static_cast<int>(std::lround(share * 4.0));
    constexpr std::array<int, beat> offsets = {0, 4, 2, 6, 1, 5, 3, 7};
    const int offset = offsets[static_cast<std::size_t>(y + static_cast<int>(seed % beat)) % beat];
    return (x + offset) % beat < covered;
}

// The halo: a soft oval of light, a little wider than tall, one step
// brighter close round the limb and a wide glow beyond whose edge thins
// out in clusters; its reach swells in and out round the moon.
int haloStepsAt(int x, int y) {
    const double dx = (x + 0.5 - moonCentre.x) * 0.86;
    const double dy = (y + 0.5 - moonCentre.y) * 1.08;
    const double beyondLimb = length(dx, dy) - moonRadius;
    const double swell = 2.5 * (fractalNoise(x / 9.0, y / 9.0, 2, 0x5a11u) - 0.5);
    // The sky's steps are close, so the ring next to the limb rises two at
    // once, and a middle ring lies between it and the wide glow.
    int steps = 0;
    if (raggedCovers(x, y, 3.0 + swell / 2.0 - beyondLimb, 2.0, 0x5a12u)) {
        steps += 2;
    }
    if (raggedCovers(x, y, 7.0 + swell / 2.0 - beyondLimb, 3.0, 0x5a14u)) {
        ++steps;
    }
    if (raggedCovers(x, y, 15.0 + swell - beyondLimb, 7.0, 0x5a13u)) {
        ++steps;
    }
    return steps;
}

int skyStepAt(int x, int y) {
    int step = 0;
    for (std::size_t i = 0; i < skyStepTop.size(); ++i) {
        const double into = y - (skyStepTop[i] + bandWave(x, i));
        if (raggedCovers(x, y, into, 4.0 + static_cast<double>(i % 3),
                         0x5a00u + static_cast<std::uint32_t>(i))) {
            ++step;
        }
    }
    return step + haloStepsAt(x, y);
}

Ink skyAt(int x, int y) {
    return rampStep(skyRamp, skyStepAt(x, y));
}

}  // namespace

void paintSky(InkPicture& picture) {
    for (int y = textBandHeight; y < waterLine; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.set(x, y, skyAt(x, y));
        }
    }
}

void paintStars(InkPicture& picture) {
    Xorshift32 random(0x51a7u);
    for (int i = 0; i < 150; ++i) {
        const int x = static_cast<int>(random.between(0.0, picture.width()));
        // Denser high up, thinning out into the haze.
        const int y =
            textBandHeight + 3 + static_cast<int>(100.0 * std::pow(random.uniform(), 1.5));
        const double magnitude = random.uniform();
        if (moonDistance(x + 0.5, y + 0.5) < moonRadius + 20.0) {
            continue;
        }
        const int sky = skyStepAt(x, y);
        if (magnitude > 0.96 && y < 80) {
            // The brightest few: a white core and a small cross.
            picture.set(x, y, Ink::moon);
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                picture.set(x + dx, y + dy, rampStep(skyRamp, sky + 4));
            }
        } else if (magnitude > 0.8) {
            picture.set(x, y, y < 70 ? Ink::marble2 : Ink::marble4);
        } else {
            picture.set(x, y, rampStep(skyRamp, sky + 4));
        }
    }
}

namespace {

// The seas of the full moon, in the moon's own frame: -1 to 1 across its
// face, y down.
struct Sea {
    double u;
    double v;
    double radiusU;
    double radiusV;
};
// One large sea, joined from two overlapping plains on the upper left,
// and two small ones apart from it.
constexpr std::array<Sea, 4> seas = {{
    {-0.26, -0.36, 0.50, 0.34},
    {-0.56, -0.08, 0.26, 0.26},
    {0.44, -0.22, 0.17, 0.15},
    {0.12, 0.10, 0.13, 0.11},
}};

double seaDepth(double u, double v) {
    double depth = -1.0;
    for (const Sea& sea : seas) {
        const double du = (u - sea.u) / sea.radiusU;
        const double dv = (v - sea.v) / sea.radiusV;
        depth = std::max(depth, 1.0 - du * du - dv * dv);
    }
    // Ragged shores.
    return depth + 0.4 * (fractalNoise(u * 3.0 + 3.0, v * 3.0 + 1.0, 2, 0x300u) - 0.5);
}

bool insideMoon(int x, int y) {
    return moonDistance(x + 0.5, y + 0.5) < moonRadius;
}

}  // namespace

void paintMoon(InkPicture& picture) {
    const int left = static_cast<int>(moonCentre.x - moonRadius) - 1;
    const int top = static_cast<int>(moonCentre.y - moonRadius) - 1;
    const int right = static_cast<int>(moonCentre.x + moonRadius) + 2;
    const int bottom = static_cast<int>(moonCentre.y + moonRadius) + 2;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The disc is every pixel whose centre it holds: the outline
            // steps in even runs, mirrored in all eight octants. Only the
            // single corner pixels of the stair, where a run of one meets
            // the next, are softened a step.
            if (!insideMoon(x, y)) {
                continue;
            }
            const int outside = (insideMoon(x - 1, y) ? 0 : 1) + (insideMoon(x + 1, y) ? 0 : 1) +
                                (insideMoon(x, y - 1) ? 0 : 1) + (insideMoon(x, y + 1) ? 0 : 1);
            if (outside >= 2) {
                picture.set(x, y, Ink::marble3);
                continue;
            }
            const double u = (x + 0.5 - moonCentre.x) / moonRadius;
            const double v = (y + 0.5 - moonCentre.y) / moonRadius;
            const double sea = seaDepth(u, v);
            Ink ink = Ink::moon;
            // The seas' shores crisp: one step of grey inside a thin
            // fringe.
            if (sea > 0.22) {
                ink = Ink::marble2;
            } else if (sea > 0.12) {
                ink = Ink::marble1;
            }
            // The limb darkens a step all round, and a step further on the
            // lower right, so the disc reads as a ball and not a sticker.
            const double fromMiddle = length(u, v);
            if (fromMiddle > 0.88 || (fromMiddle > 0.74 && u + v > 0.6)) {
                ink = ink == Ink::moon ? Ink::marble1 : Ink::marble2;
            }
            picture.set(x, y, ink);
        }
    }
    // Craters on the highlands, gathered off the middle: each a crisp pit
    // whose wall nearer the sun lies in shade, the far wall lit brightest.
    constexpr std::array<std::string_view, 3> bigCrater = {
        "dd.",  //
        "dmw",  //
        ".ww",  //
    };
    constexpr std::array<std::string_view, 2> smallCrater = {
        "dw",  //
        ".w",  //
    };
    constexpr std::array<SpriteKey, 3> craterKeys = {
        {{'d', Ink::marble3}, {'m', Ink::marble2}, {'w', Ink::moon}}};
    const int cx = static_cast<int>(moonCentre.x);
    const int cy = static_cast<int>(moonCentre.y);
    picture.sprite(cx + 4, cy - 11, bigCrater, craterKeys);
    picture.sprite(cx + 9, cy - 7, smallCrater, craterKeys);
    picture.sprite(cx + 2, cy - 6, smallCrater, craterKeys);
    picture.sprite(cx - 10, cy - 1, bigCrater, craterKeys);
    picture.sprite(cx - 5, cy + 2, smallCrater, craterKeys);
}

namespace {

// The cloud drifting under the moon: round puffs on a flat-bottomed bank,
// back ones first. Each puff is lit on the side that faces the moon, with a
// bright rim where the light grazes its edge, and shaded on the far side.
struct Puff {
    double x;
    double y;
    double radius;
};
// Three rounded lobes, the middle one highest across the moon's lower
// limb, and a few small puffs trailing at the ends.
constexpr std::array<Puff, 8> puffs = {{
    {52.0, 56.0, 9.0},
    {34.0, 59.5, 6.5},
    {70.0, 58.0, 6.5},
    {44.0, 60.0, 5.0},
    {61.0, 60.5, 5.0},
    {23.0, 62.5, 3.5},
    {77.0, 59.5, 3.5},
    {27.5, 61.0, 3.0},
}};

// The bank ends well short of the temple's cornice, so it reads as behind.
constexpr int bankLeft = 19;
constexpr int bankRight = 83;

// The bank's underside: nearly flat, with small sags, rising at both ends.
double cloudBottom(double x) {
    const double rise = std::max(0.0, std::abs(x - 50.0) - 24.0) / 3.0;
    return 66.0 + 1.2 * std::sin(x / 7.0) - rise;
}

// Where the shaded underside begins: in lobes, one under each sag.
double undersideTop(double x) {
    return 62.5 + 1.5 * std::abs(std::sin(x / 5.0)) -
           0.5 * std::max(0.0, std::abs(x - 50.0) - 24.0);
}

// Whether pixel (x, y) is cloud: inside a puff or the bank under them, and
// above the underside.
bool inCloud(int x, int y) {
    if (y + 0.5 > cloudBottom(x + 0.5)) {
        return false;
    }
    if (x >= bankLeft && x < bankRight && y >= 62) {
        return true;
    }
    return std::any_of(puffs.begin(), puffs.end(), [&](const Puff& puff) {
        return length((x + 0.5 - puff.x) / puff.radius, (y + 0.5 - puff.y) / puff.radius) < 1.0;
    });
}

// The front-most puff over pixel (x, y), or none.
const Puff* frontPuff(int x, int y) {
    for (auto puff = puffs.rbegin(); puff != puffs.rend(); ++puff) {
        if (length((x + 0.5 - puff->x) / puff->radius, (y + 0.5 - puff->y) / puff->radius) < 1.0) {
            return &*puff;
        }
    }
    return nullptr;
}

// Whether pixel (x, y) lies in the shade of the front-most puff over it:
// the part of a large puff turned away from the moon, down and to the
// right, one cluster of the underside's ink on each.
bool inPuffShade(int x, int y) {
    for (auto puff = puffs.rbegin(); puff != puffs.rend(); ++puff) {
        const double u = (x + 0.5 - puff->x) / puff->radius;
        const double v = (y + 0.5 - puff->y) / puff->radius;
        if (u * u + v * v < 1.0) {
            return puff->radius >= 5.0 && u + 1.4 * v > 0.75;
        }
    }
    return false;
}

}  // namespace

// The cloud passes in front of the moon and is lit from behind: its edge
// glows brightest where it crosses the disc, dimmer beside it, and away
// from the moon the puffs' tops show only the sky's palest ink; the body
// stays in the sky's inks.
void paintCloud(InkPicture& picture) {
    for (int y = 40; y < 70; ++y) {
        for (int x = 0; x < bankRight + 8; ++x) {
            if (!inCloud(x, y)) {
                continue;
            }
            const double fromMoon = moonDistance(x + 0.5, y + 0.5) - moonRadius;
            // The belly, turned from the light, is darker than the puffs' shade.
            Ink ink = y + 0.5 > undersideTop(x + 0.5) ? Ink::band2
                      : inPuffShade(x, y)             ? Ink::sky6
                                                      : Ink::sky7;
            // A notch a pixel deep between two puffs is no edge.
            const bool edge = !inCloud(x, y - 1) && !inCloud(x, y - 2);
            const bool belowEdge =
                !inCloud(x, y - 2) || !inCloud(x - 1, y - 1) || !inCloud(x + 1, y - 1);
            const bool thirdRow = !inCloud(x, y - 3);
            // Over the disc the silver lining is a crisp bright rim over
            // the cloud's dark body, which the moon shines through no more.
            // Across the disc the lining breaks here and there, where the
            // cloud's edge is thin enough for the moon to show its body.
            const bool lining = fromMoon >= 1.0 || latticeHash(x / 3, 1, 0x5a20u) > 0.35;
            if (edge) {
                ink = !lining           ? Ink::sky8
                      : fromMoon < 1.0  ? Ink::marble2
                      : fromMoon < 12.0 ? Ink::marble4
                                        : Ink::sky8;
            } else if (belowEdge) {
                ink = fromMoon < 1.0 ? Ink::marble5 : (fromMoon < 8.0 ? Ink::marble5 : Ink::sky8);
            } else if (thirdRow && fromMoon < 1.0) {
                ink = Ink::sky8;
            } else if (const Puff* front = frontPuff(x, y);
                       front != nullptr && front->radius >= 4.0 && ink == Ink::sky7 &&
                       (y + 0.5 - front->y) / front->radius < -0.4) {
                // Each large puff's cap is lit, and where a puff stands in
                // front of another its cap shows inside the cloud, so the
                // bank reads as lobes, not as one flat mass.
                const bool cap = frontPuff(x, y - 1) != front || frontPuff(x - 1, y - 1) != front;
                ink = cap && fromMoon < 8.0 ? Ink::marble5 : Ink::sky8;
            }
            picture.set(x, y, ink);
        }
    }
    // Where a puff stands in front of one behind it, its top shows inside
    // the cloud as a lit arc over a line of the shade behind it, so the
    // bank reads as lobes.
    const InkPicture painted = picture;
    for (int y = 41; y < 70; ++y) {
        for (int x = 0; x < bankRight + 8; ++x) {
            const Puff* front = frontPuff(x, y);
            const Puff* behind = frontPuff(x, y - 1);
            if (front == nullptr || behind == nullptr || front == behind || front->radius < 2.5 ||
                y + 0.5 > undersideTop(x + 0.5) ||
                (painted.at(x, y) != Ink::sky7 && painted.at(x, y) != Ink::sky6)) {
                continue;
            }
            picture.set(x, y, Ink::sky8);
            if (painted.at(x, y - 1) == Ink::sky7) {
                picture.set(x, y - 1, Ink::sky6);
            }
        }
    }
    // The moon's seas stop short of the cloud's silver edge, so the disc
    // between the puffs reads as bright moon and not as a drip of shade.
    for (int y = 40; y < 70; ++y) {
        for (int x = 0; x < bankRight + 8; ++x) {
            const Ink ink = picture.at(x, y);
            const bool sea = ink == Ink::marble2 || ink == Ink::marble3;
            if (sea && !inCloud(x, y) &&
                (inCloud(x, y + 1) || inCloud(x, y + 2) || inCloud(x, y + 3))) {
                picture.set(x, y, Ink::moon);
            }
        }
    }
    for (int x = 0; x < bankRight + 8; ++x) {
        const int bottom = static_cast<int>(cloudBottom(x + 0.5));
        if (inCloud(x, bottom - 1)) {
            picture.set(x, bottom, Ink::band2);
        }
    }
}

void paintTextBand(InkPicture& picture) {
    static_assert(static_cast<int>(Ink::bandGold) == textBandHeight - 1,
                  "the band's last row is the rule's lit top, in the font cells' colour");
    picture.rect(0, 0, picture.width(), textBandHeight - 1, Ink::band8);
    picture.rect(0, textBandHeight - 1, picture.width(), textBandHeight, Ink::bandGold);
    // Under the band the rule's body in dull gold, and its shadow.
    picture.rect(0, textBandHeight, picture.width(), textBandHeight + 1, Ink::gold);
    picture.rect(0, textBandHeight + 1, picture.width(), textBandHeight + 2, Ink::silhouette);
}

}  // namespace tempel
