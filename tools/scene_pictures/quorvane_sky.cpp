// The sky of the logo picture: the temple scene's night in a few flat zones
// whose edges lie behind the clouds, the name and the hills, a full moon in
// one soft ring of light with a wisp across it, banks of rounded cloud,
// stars, and two ranges of far hills in silhouette, a rim of moonlight
// along the slopes that fall to the right.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>
#include <utility>

#include "tools/scene_pictures/letter_shapes.h"
#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/quorvane_canvas.h"
#include "tools/scene_pictures/quorvane_layers.h"
#include "tools/scene_pictures/quorvane_palette.h"
#include "tools/scene_pictures/random.h"
#include "tools/scene_pictures/shapes.h"

namespace quorvane {

namespace {

// The night in a few wide zones, each a flat ink, from the zenith down to
// the glow at the horizon, with no pattern between them: each edge lies
// where something hides it. The dark zenith ends under the first banks of
// cloud, the sky round the moon lifts into its glow, the middle zone ends
// behind the foot of the name, and the glow at the horizon sinks behind the
// hills. Where an edge shows between them, a few loose clumps of the
// lighter ink break it. The zones are cut from one smooth field, rows down
// the sky lifted near the moon and the valley below it.
constexpr std::array<double, 5> zoneEdges = {37.0, 101.0, 124.0, 134.0, 141.0};

constexpr double moonArcStretch = 1.6;  // horizontal over vertical
constexpr double moonLift = 0.0;
constexpr double moonLiftReach = 70.0;
constexpr double valleyX = 196.0;
constexpr double valleyLift = 9.0;
constexpr double valleyReach = 80.0;

// How far above an edge its clumps of the lighter ink reach.
constexpr double clumpReach = 3.0;

// Rows of the subtitle and its rules, kept clear of the clumps.
constexpr int subtitleTop = 119;
constexpr int subtitleBottom = 143;

// The valley lifts only the glow at the horizon, from this edge down.
constexpr std::size_t firstGlowEdge = 2;

double skyField(double x, double y, std::size_t edge) {
    const double fromMoon = length((x - moonCentre.x) / moonArcStretch, y - moonCentre.y);
    const double nearMoon = std::max(0.0, 1.0 - fromMoon / moonLiftReach);
    const double inValley = (x - valleyX) / valleyReach;
    const double valley = edge >= firstGlowEdge ? valleyLift * std::exp(-inValley * inValley) : 0.0;
    return y + moonLift * nearMoon * nearMoon + valley;
}

// The zone at (x, y), counted up the night ramp, and how far the pixel lies
// above the next edge down.
struct Zone {
    int index;
    double above;
};

Zone skyZoneAt(double x, double y) {
    Zone zone = {0, zoneEdges[0] - skyField(x, y, 0)};
    for (std::size_t i = 0; i < zoneEdges.size(); ++i) {
        if (skyField(x, y, i) >= zoneEdges[i]) {
            const std::size_t next = i + 1;
            const double above =
                next < zoneEdges.size() ? zoneEdges[next] - skyField(x, y, next) : 1e9;
            zone = {static_cast<int>(next), above};
        }
    }
    return zone;
}

Ink nightInk(int index) {
    return static_cast<Ink>(static_cast<int>(Ink::night0) + std::clamp(index, 0, 7));
}

// The zones' inks: the zenith darkest, the wide middle two steps lighter
// so the name stands on a lit sky, then a step for each zone of the glow.
constexpr std::array<int, zoneEdges.size() + 2> zoneInks = {0, 2, 3, 4, 5, 6, 6};

Ink zoneInk(int zone) {
    return nightInk(zoneInks[static_cast<std::size_t>(std::clamp(zone, 0, 6))]);
}

// A loose clump of the next zone's ink just above its edge: lumps of
// coarse noise, wider than high, that thin out away from the edge.
bool inClump(int x, int y, double above) {
    if (above >= clumpReach) {
        return false;
    }
    const double lump = valueNoise(x / 4.0, y / 1.6, 0x9e11u);
    return lump > 0.62 + 0.3 * above / clumpReach;
}

// The dark zenith meets the lit sky below it through the ink between
// them, a flat band of no pattern that rises and falls in a few long,
// uneven swells, thick under the open sky and thin where the banks lie.
std::optional<Ink> zenithEdgeInk(int x, int y) {
    const double swells =
        6.0 * std::sin((x + 0.5) / 33.0 + 0.4) + 2.5 * std::sin((x + 0.5) / 13.0 + 2.1);
    const double thickness = 5.0 + 2.5 * std::sin((x + 0.5) / 47.0 + 1.3);
    const double below = skyField(x + 0.5, y + 0.5, 0) - zoneEdges[0] + swells;
    // Near the band its swells, not the zones' edge, part the two skies.
    constexpr double reach = 14.0;
    if (std::abs(below) >= reach) {
        return std::nullopt;
    }
    if (below >= 0.0) {
        return zoneInk(1);
    }
    return below < -thickness ? Ink::night0 : Ink::night1;
}

void paintZones(InkCanvas& canvas) {
    const Lettering logo = logoLettering();
    for (int y = 0; y < platformY; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const Zone zone = skyZoneAt(x + 0.5, y + 0.5);
            const bool nearName = letteringDistance(logo, {x + 0.5, y + 0.5}) < 12.0 ||
                                  (y >= subtitleTop && y <= subtitleBottom);
            if (const std::optional<Ink> dusk = zenithEdgeInk(x, y)) {
                canvas.set(x, y, *dusk);
                continue;
            }
            const bool lifted = !nearName && inClump(x, y, zone.above);
            canvas.set(x, y, zoneInk(lifted ? zone.index + 1 : zone.index));
        }
    }
}

double moonDistance(int x, int y) {
    return length(x + 0.5 - moonCentre.x, y + 0.5 - moonCentre.y);
}

// The halo: one soft ring round the disc in the next ink of the night,
// its edge clean but not compass-drawn, a little wider on the lit side.
constexpr double haloWidth = 4.5;

void paintHalo(InkCanvas& canvas) {
    const Ink halo =
        shifted(zoneInk(skyZoneAt(moonCentre.x, moonCentre.y).index), 1, Ink::night0, Ink::night7);
    for (int y = 0; y < 60; ++y) {
        for (int x = 240; x < pictureWidth; ++x) {
            const double angle = std::atan2(moonCentre.y - (y + 0.5), x + 0.5 - moonCentre.x);
            const double reach = moonRadius + haloWidth + 1.2 * std::cos(angle - 0.7) +
                                 0.6 * std::sin(3.0 * angle + 1.0);
            if (moonDistance(x, y) < reach) {
                canvas.set(x, y, halo);
            }
        }
    }
}

// The full moon, pixel by pixel: a circle 23 pixels across whose edge
// steps in runs of 5, 3, 1, 1, 1, 1, 3, 5 round each quarter; three small
// craters of different sizes, each shaded on its left inside and catching
// the light on a thin rim to the right; a rim of white on the upper right,
// where the light grazes it, and the shade on the lower left. 'L' light,
// 'S' sea, 'D' shade, 'W' white.
// clang-format off
constexpr PixelArt<23> moon = {
    ".........WWWWW.........",
    "......WWWWWWWWWWW......",
    ".....WWLLLLLLLLLWW.....",
    "....LLLLLLLLLLLLLWW....",
    "...LLLLLLLLLLLDSSWLW...",
    "..LLLLLLLLLLLLDSWLLWW..",
    ".LLLLLLLLLLLLLLLLLLLWW.",
    ".DLLLDSSSWLLLLLLLLLLLW.",
    ".DDLDSSSSSWLLLLLLLLLLW.",
    "DDDLDSSSSSWLLLLLLLLLLWW",
    "DDLLLDSSSWLLLLLLLLLLLWW",
    "DDLLLLLLLLLLLLLLLLLLLWW",
    "DDLLLLLLLLLLLLLLLLLLLWW",
    "DDLLLLLLLLLLLLLLLLLLLWW",
    ".DLLLLLLLLLLLLLLLLLLLW.",
    ".DLLLLLLLLLDSWLLLLLLLW.",
    ".DDLLLLLLLDSSSWLLLLLWW.",
    "..DDLLLLLLLDSWLLLLLLW..",
    "...DLLLLLLLLLLLLLLLL...",
    "....DDLLLLLLLLLLLLL....",
    ".....DDLLLLLLLLLLL.....",
    "......DDDDDDDDDDD......",
    ".........DDDDD.........",
};
// clang-format on

static_assert(evenRows(moon));

void paintMoon(InkCanvas& canvas) {
    const auto inkOf = [](char cell) -> std::optional<Ink> {
        switch (cell) {
            case 'L':
                return Ink::moonLight;
            case 'S':
                return Ink::moonSea;
            case 'D':
                return Ink::moonShade;
            case 'W':
                return Ink::white;
            default:
                return std::nullopt;
        }
    };
    stamp(canvas, moon, static_cast<int>(moonCentre.x) - 11, static_cast<int>(moonCentre.y) - 11,
          inkOf);
}

// Low banks of cloud, each a row of rounded puffs on one flat base: the
// top of each puff lit where it turns to the moon, up and to the right,
// the side turned away in the body's ink, and a darker underside two rows
// deep under the thick middle, one under the thin ends. In front of the
// moon they catch its light and hide the lower part of its disc.
struct Puff {
    double x;
    double height;  // rows above the base
};

struct CloudBank {
    int baseY;
    double spread;  // how many times as wide each side as a puff is high
    std::array<Puff, 4> puffs;
};

// The banks across the moon lie longer and lower than the heaps out in
// the sky.
constexpr CloudBank cloudBanks[] = {
    // The great mass round the moon, heaped behind and below it.
    {33, 1.2, {{{229.0, 3.5}, {241.0, 6.0}, {306.0, 4.5}, {318.0, 6.5}}}},
    {39, 1.2, {{{262.0, 4.0}, {273.0, 7.5}, {285.0, 4.5}, {296.0, 6.0}}}},
    {43, 1.9, {{{214.0, 2.6}, {232.0, 4.4}, {252.0, 5.0}, {308.0, 3.6}}}},
    // A smaller heap out on the left.
    {31, 1.1, {{{31.0, 4.5}, {42.0, 8.5}, {54.0, 6.5}, {64.0, 4.0}}}},
    {38, 1.1, {{{70.0, 4.0}, {80.0, 7.0}, {91.0, 5.5}, {100.0, 3.5}}}},
    {39, 2.2, {{{-4.0, 3.4}, {8.0, 4.6}, {19.0, 2.8}, {19.0, 2.8}}}},
    // And one small puff drifting between them.
    {36, 1.3, {{{142.0, 2.6}, {151.0, 4.4}, {160.0, 3.2}, {160.0, 3.2}}}},
};

// The rows of the bank over column x: above its base, where the puffs
// round its top into bumps, and below it, where each puff sags a little,
// so the underside is rounded too and the ends taper; and whether its top
// there faces the moon: on the right of the puff that rises highest.
struct BankColumn {
    int rows = 0;   // above the base, the base row included
    int below = 0;  // under the base
    bool moonward = false;
};

constexpr double sag = 0.32;  // of a puff's height, under the base

BankColumn bankColumn(const CloudBank& bank, int x) {
    double rows = 0.0;
    double below = 0.0;
    bool moonward = false;
    for (const Puff puff : bank.puffs) {
        const double across = (x + 0.5 - puff.x) / (bank.spread * puff.height);
        if (std::abs(across) < 1.0) {
            const double height = puff.height * std::sqrt(1.0 - across * across);
            below = std::max(below, sag * height);
            if (height > rows) {
                rows = height;
                moonward = across > -0.35;
            }
        }
    }
    return {static_cast<int>(std::lround(rows)), static_cast<int>(std::lround(below)), moonward};
}

enum class CloudPart { lit, halfLit, body, underside };

Ink cloudInk(CloudPart part, double fromMoon) {
    // Near the moon the lining is silver and the bank a dark shape against
    // the disc; out in the sky it is a shade off the night.
    constexpr std::array<std::array<Ink, 4>, 2> inks = {{
        {Ink::starDim, Ink::night6, Ink::night5, Ink::night4},
        {Ink::night6, Ink::night5, Ink::night4, Ink::night3},
    }};
    const std::size_t where = fromMoon < moonRadius + 7.0 ? 0 : 1;
    // Within reach of the moon every bank's top takes a pale rim.
    if (part == CloudPart::lit && fromMoon < moonRadius + 40.0) {
        return Ink::starDim;
    }
    return inks[where][static_cast<std::size_t>(part)];
}

// A wisp trailing from the bank across the moon's lower face, in front of
// it and overrunning the disc on both sides: two pixels thick in its
// middle, tapering to one at its ends, and a row higher on the right;
// grey where the disc lights it from behind, the bank's ink out on the sky.
constexpr int moonWispY = 32;
constexpr int moonWispLeft = 264;
constexpr int moonWispRight = 301;

void paintMoonWisp(InkCanvas& canvas) {
    for (int x = moonWispLeft; x <= moonWispRight; ++x) {
        const double along = double(x - moonWispLeft) / (moonWispRight - moonWispLeft);
        const int y = moonWispY - (along > 0.55 ? 1 : 0);
        const bool thick = along > 0.28 && along < 0.78;
        for (int row = thick ? -1 : 0; row <= 0; ++row) {
            const Ink behind = canvas.at(x, y + row);
            const bool onDisc = behind >= Ink::moonShade && behind <= Ink::white;
            canvas.set(x, y + row, onDisc ? Ink::moonShade : Ink::night5);
        }
    }
}

void paintClouds(InkCanvas& canvas) {
    for (const CloudBank& bank : cloudBanks) {
        for (int x = 0; x < pictureWidth; ++x) {
            const BankColumn column = bankColumn(bank, x);
            if (column.rows == 0) {
                continue;
            }
            const int top = bank.baseY - column.rows + 1;
            const int bottom = bank.baseY + column.below;
            for (int y = top; y <= bottom; ++y) {
                const int row = y - top;
                CloudPart part = CloudPart::body;
                const bool byMoon = moonDistance(x, y) < moonRadius + 40.0;
                if (column.rows >= 2 && row == 0 && (column.moonward || byMoon)) {
                    part = CloudPart::lit;
                } else if (column.rows >= 5 && row == 1 && column.moonward) {
                    part = CloudPart::halfLit;
                } else if (y > bank.baseY - (column.rows >= 4 ? 1 : 0) && bottom - top >= 2) {
                    part = CloudPart::underside;
                }
                canvas.set(x, y, cloudInk(part, moonDistance(x, y)));
            }
        }
    }
    paintMoonWisp(canvas);
}

// Within two pixels of a bank of cloud, where a star would sit on its edge.
bool nearCloud(int x, int y) {
    constexpr int margin = 2;
    for (const CloudBank& bank : cloudBanks) {
        for (int dx = -margin; dx <= margin; ++dx) {
            const int rows = bankColumn(bank, x + dx).rows;
            if (rows > 0 && y >= bank.baseY - rows + 1 - margin && y <= bank.baseY + 2 * margin) {
                return true;
            }
        }
    }
    return false;
}

// A star, by its brightness: a dim or a bright pixel, or a white one in a
// cross of dim light.
enum class Star { dim, bright, cross };

void paintStar(InkCanvas& canvas, int x, int y, Star star) {
    if (star == Star::cross) {
        canvas.set(x - 1, y, Ink::starDim);
        canvas.set(x + 1, y, Ink::starDim);
        canvas.set(x, y - 1, Ink::starDim);
        canvas.set(x, y + 1, Ink::starDim);
    }
    canvas.set(
        x, y,
        star == Star::dim ? Ink::starDim : (star == Star::bright ? Ink::starBright : Ink::white));
}

// How many of the scattered stars show round (x, y): few by the moon,
// whose light drowns them, and towards the horizon's glow; more in a faint
// drift that runs down the sky from the upper left.
double starDensity(double x, double y) {
    const double fromMoon = length(x - moonCentre.x, y - moonCentre.y);
    const double byMoon = std::clamp((fromMoon - moonRadius - 8.0) / 40.0, 0.0, 1.0);
    const double horizon = std::clamp((130.0 - y) / 60.0, 0.0, 1.0);
    const double drift = (x - 40.0) * 0.42 - (y - 10.0) * 0.9;
    const double inDrift = std::exp(-drift * drift / 900.0);
    return byMoon * horizon * (0.45 + 0.45 * inDrift);
}

// Stars placed by hand: the brightest in the open sky above the name and
// in its upper corners, and a few small groups of a bright star and one or
// two dim ones.
struct PlacedStar {
    int x;
    int y;
    Star star;
};

constexpr PlacedStar placedStars[] = {
    {178, 24, Star::cross},  {122, 9, Star::cross}, {14, 12, Star::cross},   {236, 52, Star::cross},
    {205, 14, Star::bright}, {208, 16, Star::dim},  {203, 18, Star::dim},    {86, 12, Star::bright},
    {89, 11, Star::dim},     {88, 15, Star::dim},   {138, 34, Star::bright}, {141, 37, Star::dim},
    {296, 98, Star::bright}, {299, 96, Star::dim},
};

// One star in some cells of a coarse grid, as many as the density there
// allows, so they spread without lining up.
void paintStars(InkCanvas& canvas) {
    constexpr int cellWidth = 14;
    constexpr int cellHeight = 12;
    Xorshift32 random(0x51a7u);
    const Lettering logo = logoLettering();
    const auto clear = [&](int x, int y) {
        // Stars keep clear of the letters, their sides and outline, and
        // out of their counters.
        const Point p = {x + 0.5, y + 0.5};
        return letteringDistance(logo, p) >= 12.0 && !inLogoCounter(logo, p) &&
               moonDistance(x, y) >= moonRadius + 8.0 && !nearCloud(x, y);
    };
    for (int top = 2; top < 130; top += cellHeight) {
        for (int left = 0; left < pictureWidth; left += cellWidth) {
            const int x = left + static_cast<int>(random.between(0.0, cellWidth));
            const int y = top + static_cast<int>(random.between(0.0, cellHeight));
            const double chance = random.uniform();
            const double kind = random.uniform();
            if (chance >= starDensity(x, y) || !clear(x, y)) {
                continue;
            }
            canvas.set(x, y, kind < 0.6 + 0.3 * y / 130.0 ? Ink::starDim : Ink::starBright);
        }
    }
    for (const PlacedStar& star : placedStars) {
        paintStar(canvas, star.x, star.y, star.star);
    }
}

// A ridge line through hand-placed points, straight between them.
struct RidgePoint {
    int x;
    int y;
};

int ridgeAt(std::span<const RidgePoint> ridge, int x) {
    for (std::size_t i = 1; i < ridge.size(); ++i) {
        if (x <= ridge[i].x) {
            const RidgePoint a = ridge[i - 1];
            const RidgePoint b = ridge[i];
            return a.y + static_cast<int>(std::lround(double(b.y - a.y) * (x - a.x) / (b.x - a.x)));
        }
    }
    return ridge.back().y;
}

// A range as one flat silhouette, its ridge straight between hand-placed
// points, so each slope steps evenly. The moon stands on the right, so each
// slope that falls steeply away to the right catches it in a rim one pixel
// thick; the slopes turned from it, and the gentle ones, stay dark. The
// nearer range stands a step lighter than the far one, so they layer.
struct RangeInks {
    Ink body;
    Ink rim;
};

// A slope that falls to the right at least this steeply faces the moon.
constexpr double moonwardSlope = 0.2;

void paintRange(InkCanvas& canvas, std::span<const RidgePoint> ridge, RangeInks inks) {
    for (int x = 0; x < pictureWidth; ++x) {
        const int top = ridgeAt(ridge, x);
        const int next = ridgeAt(ridge, x + 1);
        // Each straight slope between two points takes the rim whole or not
        // at all, so the rim steps in even runs and breaks only where the
        // slope turns away from the moon; it runs down to the next column's
        // top.
        const auto segment = std::ranges::find_if(ridge, [&](RidgePoint p) { return x <= p.x; });
        bool moonward = false;
        if (segment != ridge.begin() && segment != ridge.end()) {
            const RidgePoint a = *(segment - 1);
            const RidgePoint b = *segment;
            moonward = double(b.y - a.y) / (b.x - a.x) >= moonwardSlope;
        }
        const int rimBottom = moonward ? std::max(top, next - 1) : top - 1;
        for (int y = top; y < platformY; ++y) {
            canvas.set(x, y, y <= rimBottom ? inks.rim : inks.body);
        }
    }
}

// Both ranges fall to a valley below the moon, where the horizon's glow
// shows between them: a few long slopes, broken by a shoulder or a notch.
constexpr RidgePoint farRange[] = {
    {-1, 126},  {10, 121},  {22, 116},  {26, 118},  {30, 119},  {44, 126},  {48, 126},  {56, 124},
    {60, 125},  {86, 138},  {100, 139}, {118, 142}, {150, 144}, {180, 145}, {210, 145}, {236, 142},
    {250, 139}, {262, 134}, {274, 128}, {286, 120}, {298, 126}, {304, 127}, {312, 124}, {321, 123},
};

constexpr RidgePoint nearRange[] = {
    {-1, 134},  {8, 131},   {16, 130},  {22, 133},  {40, 139},  {64, 145},  {90, 148},
    {112, 150}, {150, 152}, {190, 152}, {222, 151}, {236, 150}, {248, 148}, {254, 145},
    {266, 143}, {276, 138}, {288, 136}, {294, 135}, {306, 138}, {321, 139},
};

}  // namespace

Ink skyInkAt(int x, int y) {
    return zoneInk(skyZoneAt(x + 0.5, y + 0.5).index);
}

void paintSky(InkCanvas& canvas) {
    paintZones(canvas);
    paintHalo(canvas);
    paintStars(canvas);
    paintMoon(canvas);
    paintClouds(canvas);
    paintRange(canvas, farRange, {Ink::night1, Ink::starDim});
    paintRange(canvas, nearRange, {Ink::night2, Ink::night5});
}

}  // namespace quorvane
