// Sky, stars, moon and cloud of the temple picture.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <string_view>
#include <utility>

#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

// The sky in four flat bands and the haze over the mountains: the row
// each band starts on, and its step of the sky ramp.
struct SkyBand {
    int top;
    int step;
};
constexpr std::array<SkyBand, 5> skyBands = {{{0, 0}, {33, 2}, {58, 4}, {84, 5}, {106, 6}}};

double moonDistance(double x, double y) {
    return length(x - moonCentre.x, y - moonCentre.y);
}

// How far a band's top lies below its row at column x: the two high seams
// sag and rise in one long gentle swell each, crossing the picture at a
// slant, so they read as layers of haze and not as ruled steps; the lower
// ones, behind the mountains, stay level.
int seamOffsetAt(std::size_t band, int x) {
    constexpr double tau = 2.0 * std::numbers::pi;
    const double px = x + 0.5;
    switch (band) {
        case 1:
            return static_cast<int>(
                std::lround(3.5 * std::cos(tau * (px - 12.0) / 330.0) - 3.5 + 0.012 * px));
        case 2:
            return static_cast<int>(
                std::lround(2.5 * std::cos(tau * (px - 8.0) / 240.0) - 2.5 - 0.01 * px));
        default:
            return 0;
    }
}

// Where two bands meet, the lower one reaches up in staggered dashes over
// two rows and the upper one hangs down in short dashes on the third: a
// hand-set seam three pixels deep, and flat colour everywhere else.
int bandStepAt(int x, int y) {
    int step = skyBands.front().step;
    for (std::size_t i = 1; i < skyBands.size(); ++i) {
        const SkyBand& band = skyBands[i];
        const int top = band.top + seamOffsetAt(i, x);
        // Each seam's dashes start at their own column, so no two line up.
        const int column = x + static_cast<int>(i) * 5;
        bool below = y >= top;
        if (y == top - 2) {
            below = column % 12 < 3;
        } else if (y == top - 1) {
            below = (column + 6) % 12 < 7;
        } else if (y == top) {
            below = (column + 1) % 12 >= 2;
        }
        if (below) {
            step = band.step;
        }
    }
    return step;
}

// The halo: a soft glow round the moon, not rings of a compass. It spreads
// wider over the moon's open upper left than down where the cloud lies,
// and each of its edges swells and shrinks round the disc on its own slow
// wave, so no two bands run parallel; only the outermost fades into the
// sky, through one short checker step.
int haloStepAt(int x, int y) {
    const double dx = x + 0.5 - moonCentre.x;
    const double dy = y + 0.5 - moonCentre.y;
    const double distance = length(dx, dy);
    // 1 towards the upper left, -1 towards the lower right.
    const double open = -(dx + 1.4 * dy) / (distance * 1.72 + 1e-9);
    const double spread = 1.0 + 0.42 * open;
    const double beyondLimb = (distance - moonRadius) / spread;
    // Uneven edges: noise read round the disc, so each edge wanders in
    // long lobes and never closes into a ring.
    const double ux = 2.2 * dx / (distance + 1e-9) + 7.0;
    const double uy = 2.2 * dy / (distance + 1e-9) + 7.0;
    const double inner = 2.0 + 2.5 * fractalNoise(ux, uy, 2, 0x4a1u);
    const double outer = 6.5 + 5.0 * fractalNoise(ux, uy, 2, 0x4a2u);
    if (beyondLimb < inner) {
        return 5;
    }
    if (beyondLimb < outer) {
        return 4;
    }
    if (beyondLimb < outer + 2.0) {
        return 3;
    }
    return beyondLimb < outer + 3.5 && (x + y) % 2 == 0 ? 3 : 0;
}

int skyStepAt(int x, int y) {
    return std::max(bandStepAt(x, y), haloStepAt(x, y));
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
    // Set by hand in the open sky, away from the moon, the temple's roof
    // and the pine: a few bright, more of middling light, most faint; the
    // two brightest carry a small cross.
    enum class Light : std::uint8_t { faint, middling, bright, cross };
    struct Star {
        int x;
        int y;
        Light light;
    };
    constexpr std::array<Star, 24> stars = {{
        {8, 17, Light::faint},      {21, 29, Light::middling},  {14, 44, Light::faint},
        {98, 19, Light::bright},    {112, 31, Light::faint},    {104, 48, Light::middling},
        {126, 15, Light::faint},    {139, 22, Light::middling}, {171, 17, Light::cross},
        {187, 21, Light::faint},    {206, 14, Light::middling}, {219, 26, Light::faint},
        {229, 40, Light::middling}, {236, 18, Light::faint},    {248, 16, Light::bright},
        {263, 24, Light::faint},    {279, 15, Light::middling}, {307, 19, Light::faint},
        {315, 31, Light::middling}, {39, 15, Light::cross},     {83, 14, Light::faint},
        {6, 58, Light::middling},   {92, 66, Light::faint},     {236, 62, Light::faint},
    }};
    for (const Star& star : stars) {
        switch (star.light) {
            case Light::faint:
                picture.set(star.x, star.y, Ink::marble5);
                break;
            case Light::middling:
                picture.set(star.x, star.y, Ink::marble4);
                break;
            case Light::bright:
                picture.set(star.x, star.y, Ink::marble2);
                break;
            case Light::cross:
                picture.set(star.x, star.y, Ink::moon);
                for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    picture.set(star.x + dx, star.y + dy, Ink::marble5);
                }
                break;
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

// The moon's face from its bright highlands to its darkest limb.
constexpr std::array<Ink, 4> moonFace = {Ink::moon, Ink::marble1, Ink::marble2, Ink::marble3};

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
            // The disc turns away on the lower right: a crescent a step
            // darker there, and a thinner one a step darker still at the
            // very limb, found as the disc less itself moved up and left.
            const auto beyond = [&](double shift) {
                return length(x + 0.5 - moonCentre.x + shift, y + 0.5 - moonCentre.y + shift) >
                       moonRadius;
            };
            const int darker = (beyond(2.5) ? 1 : 0) + (beyond(5.0) ? 1 : 0);
            const auto* found = std::find(moonFace.begin(), moonFace.end(), ink);
            ink =
                moonFace[std::min<std::size_t>(static_cast<std::size_t>(found - moonFace.begin()) +
                                                   static_cast<std::size_t>(darker),
                                               moonFace.size() - 1)];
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

// The bank's underside hangs in rounded sags of unequal depth, one under
// each lobe, and rises at both ends.
double cloudBottom(double x) {
    struct Sag {
        double x;
        double halfWidth;
        double depth;
    };
    constexpr std::array<Sag, 5> sags = {
        {{26.0, 6.0, 1.5}, {38.0, 7.0, 3.5}, {52.0, 8.0, 2.0}, {66.0, 7.0, 3.0}, {77.0, 5.0, 1.0}}};
    double bottom = 62.5;
    for (const Sag& sag : sags) {
        const double across = (x - sag.x) / sag.halfWidth;
        if (std::abs(across) < 1.0) {
            bottom = std::max(bottom, 62.5 + sag.depth * std::sqrt(1.0 - across * across));
        }
    }
    return bottom - std::max(0.0, std::abs(x - 50.0) - 26.0) / 2.0;
}

// Where the shaded belly begins: two rows over the underside.
double undersideTop(double x) {
    return cloudBottom(x) - 2.5;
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
