// The sky of the logo picture: the temple scene's night in wide zones that
// rise towards the moon, a faint wash behind the name, a full moon in a
// ringed halo and banks of cloud low across it, stars, and two ranges of far
// hills in silhouette, a rim of moonlight along the slopes that fall to the
// right.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <span>
#include <string_view>

#include "tools/scene_pictures/letter_shapes.h"
#include "tools/scene_pictures/quorvane_canvas.h"
#include "tools/scene_pictures/quorvane_layers.h"
#include "tools/scene_pictures/quorvane_palette.h"
#include "tools/scene_pictures/random.h"
#include "tools/scene_pictures/shapes.h"

namespace quorvane {

namespace {

// The night in a few wide zones, each a flat ink, from the zenith down to
// the glow at the horizon. Their edges are not ruled: they rise towards the
// moon, so the sky lightens round it in arcs, and the glow swells up in the
// valley below it. Each edge is a clean curve with a strip of ordered
// dither three rows deep under it, a quarter, a half and three quarters of
// the lighter ink, so the zones fade into each other in one pattern; near
// the names the edges stay clean, so no pattern frays their outlines.
// The zones are cut from one smooth field, rows down the sky lifted near
// the moon and the valley.
constexpr std::array<double, 7> zoneEdges = {14.0, 32.0, 54.0, 118.0, 126.0, 136.0, 145.0};

constexpr double moonArcStretch = 1.6;  // horizontal over vertical
constexpr double moonLift = 44.0;
constexpr double moonLiftReach = 150.0;
constexpr double valleyX = 196.0;
constexpr double valleyLift = 9.0;
constexpr double valleyReach = 80.0;

constexpr int stripRows = 3;

// A faint wash of the next ink drifts behind the name, rising towards the
// moon, so the wide zone there is not one dead field: an ellipse turned a
// little, its edge dithered like the zones'.
constexpr Point washCentre = {150.0, 86.0};
constexpr double washHalfWidth = 190.0;
constexpr double washHalfHeight = 25.0;
constexpr double washTilt = -0.13;  // rows per column

// Rows of the subtitle and its rules, kept clear of the pattern too.
constexpr int subtitleTop = 119;
constexpr int subtitleBottom = 143;

double skyField(double x, double y) {
    const double fromMoon = length((x - moonCentre.x) / moonArcStretch, y - moonCentre.y);
    const double nearMoon = std::max(0.0, 1.0 - fromMoon / moonLiftReach);
    const double inValley = (x - valleyX) / valleyReach;
    return y + moonLift * nearMoon * nearMoon + valleyLift * std::exp(-inValley * inValley);
}

// The zone at (x, y), counted up the night ramp, and how far inside its
// edge the pixel lies.
struct Zone {
    int index;
    double inside;
};

Zone skyZoneAt(double x, double y) {
    const double field = skyField(x, y);
    Zone zone = {0, 1e9};
    for (std::size_t i = 0; i < zoneEdges.size(); ++i) {
        if (field >= zoneEdges[i]) {
            zone = {static_cast<int>(i) + 1, field - zoneEdges[i]};
        }
    }
    return zone;
}

Ink nightInk(int index) {
    return static_cast<Ink>(static_cast<int>(Ink::night0) + std::clamp(index, 0, 7));
}

// How far inside the wash behind the name (x, y) lies, in rows.
double washInside(double x, double y) {
    const double across = (x - washCentre.x) / washHalfWidth;
    const double centreY = washCentre.y + washTilt * (x - washCentre.x);
    const double halfHeight = washHalfHeight * std::sqrt(std::max(0.0, 1.0 - across * across));
    return halfHeight - std::abs(y - centreY);
}

// The 2 × 2 ordered pattern: a pixel of the lighter ink shows where its
// threshold lies under the strip row's share.
bool lighterShows(int x, int y, double inside) {
    constexpr std::array<int, 4> order = {0, 2, 3, 1};
    const int row = std::clamp(static_cast<int>(inside), 0, stripRows - 1);
    return order[static_cast<std::size_t>((y & 1) * 2 + (x & 1))] <= row;
}

void paintZones(InkCanvas& canvas) {
    const Lettering logo = logoLettering();
    for (int y = 0; y < platformY; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            Zone zone = skyZoneAt(x + 0.5, y + 0.5);
            const bool nearName = letteringDistance(logo, {x + 0.5, y + 0.5}) < 12.0 ||
                                  (y >= subtitleTop && y <= subtitleBottom);
            const double wash = washInside(x + 0.5, y + 0.5);
            if (zone.index == 3 && wash > 0.0) {
                zone = {4, wash};
            }
            const bool darker = zone.index > 0 && zone.inside < stripRows && !nearName &&
                                !lighterShows(x, y, zone.inside);
            canvas.set(x, y, nightInk(darker ? zone.index - 1 : zone.index));
        }
    }
}

double moonDistance(int x, int y) {
    return length(x + 0.5 - moonCentre.x, y + 0.5 - moonCentre.y);
}

// The halo: two rings round the disc, each a step lighter than the one
// outside it, each fading out through two rows of the sky's ordered
// pattern, a half and then a quarter of its ink. The inner ring is narrow.
struct HaloRing {
    double radius;
    int lift;  // inks above the sky behind the moon
};

constexpr std::array<HaloRing, 2> haloRings = {{
    {moonRadius + 5.0, 1},
    {moonRadius + 2.0, 2},
}};

void paintHalo(InkCanvas& canvas) {
    const int sky = skyZoneAt(moonCentre.x, moonCentre.y).index;
    for (const HaloRing& ring : haloRings) {
        const Ink halo = nightInk(sky + ring.lift);
        for (int y = 0; y < 60; ++y) {
            for (int x = 240; x < pictureWidth; ++x) {
                const double past = moonDistance(x, y) - ring.radius;
                if (past < 0.0 || (past < 2.0 && lighterShows(x, y, 2.0 - past))) {
                    canvas.set(x, y, halo);
                }
            }
        }
    }
}

// The full moon, pixel by pixel: a circle 23 pixels across whose edge
// steps 8, 6, 4, 3, 2, 2, 1, 1, 0 from the top, the same on every octant;
// four seas of different sizes in the grey of its shaded limb, weighted to
// the left, away from the light; a rim of white on the upper right, where
// the light grazes it, and the shade on the lower left. 'L' light, 'S' sea,
// 'D' shade, 'W' white.
// clang-format off
constexpr PixelArt<23> moon = {
    "........LLLLWWW........",
    "......LLLLLLLLWWW......",
    "....LLLLLLLLLLLLLWW....",
    "...LLLLLLLLLLLLLLLWW...",
    "..LLLLLLLLLLLLLLLLLWW..",
    "..LLSSSSSLLLLSSSLLLLW..",
    ".LLSSSSSSSLLLSSSSLLLLW.",
    ".DLLSSSSSSLLLSSSLLLLLW.",
    "DLSSSSSSSSSSLLLLLLLLLWW",
    "DLSSSSSSSSSSLLLLLLLLLLW",
    "DLLSSSSSSLLSSSLLLLLLLLW",
    "DLLLLLLLLLSSSSSLLLLLLLW",
    "DLLLLLLLLLSSSSSSLLLLLLW",
    "DLLLLLLLLLSSSSSLLLLLLLW",
    "DDLLSSSSLLLSSLLLLLLLLWW",
    ".DLLSSSSSLLLLLLLLLLLLL.",
    ".DLLLSSSLLLLLLLLLLLLLL.",
    "..DLLLLLLLLLLLLLLLLLL..",
    "..DDLLLLLLLLLLLLLLLLL..",
    "...DDLLLLLLLLLLLLLLL...",
    "....DDLLLLLLLLLLLLL....",
    "......DDDLLLLLLLL......",
    "........DDDDDDD........",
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
    {39, 1.2, {{{262.0, 4.0}, {273.0, 7.5}, {285.0, 4.5}, {296.0, 6.0}}}},
    {42, 2.0, {{{250.0, 2.8}, {261.0, 4.2}, {300.0, 3.2}, {312.0, 2.4}}}},
    {31, 1.1, {{{31.0, 4.5}, {42.0, 8.5}, {54.0, 6.5}, {64.0, 4.0}}}},
    {38, 1.1, {{{70.0, 4.0}, {80.0, 7.0}, {91.0, 5.5}, {100.0, 3.5}}}},
};

// Wisps trailing from the heaps out in the sky: a strand a pixel high, solid
// in its middle and breaking into a checker towards both ends.
struct Wisp {
    int y;
    int left;
    int right;
};

constexpr Wisp wisps[] = {{32, 14, 33}, {30, 64, 82}, {39, 54, 72}, {37, 100, 120}};

// The rows of the bank that stand over column x, and whether its top
// there faces the moon: on the right of the puff that rises highest.
struct BankColumn {
    int rows = 0;
    bool moonward = false;
};

BankColumn bankColumn(const CloudBank& bank, int x) {
    double rows = 0.0;
    bool moonward = false;
    for (const Puff puff : bank.puffs) {
        const double across = (x + 0.5 - puff.x) / (bank.spread * puff.height);
        if (std::abs(across) < 1.0) {
            const double height = puff.height * std::sqrt(1.0 - across * across);
            if (height > rows) {
                rows = height;
                moonward = across > -0.35;
            }
        }
    }
    return {static_cast<int>(std::lround(rows)), moonward};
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
    return inks[where][static_cast<std::size_t>(part)];
}

void paintClouds(InkCanvas& canvas) {
    for (const CloudBank& bank : cloudBanks) {
        for (int x = 0; x < pictureWidth; ++x) {
            const BankColumn column = bankColumn(bank, x);
            const int undersideRows = column.rows >= 4 ? 2 : 1;
            for (int row = 0; row < column.rows; ++row) {
                const int y = bank.baseY - column.rows + 1 + row;
                CloudPart part = CloudPart::body;
                if (column.rows >= 2 && row == 0 && column.moonward) {
                    part = CloudPart::lit;
                } else if (column.rows >= 5 && row == 1 && column.moonward) {
                    part = CloudPart::halfLit;
                } else if (column.rows >= 2 && row >= column.rows - undersideRows) {
                    part = CloudPart::underside;
                }
                canvas.set(x, y, cloudInk(part, moonDistance(x, y)));
            }
        }
    }
    for (const Wisp& wisp : wisps) {
        const int third = (wisp.right - wisp.left) / 3;
        for (int x = wisp.left; x <= wisp.right; ++x) {
            const bool middle = x >= wisp.left + third && x <= wisp.right - third;
            if ((middle || ((x + wisp.y) & 1) == 0) && canvas.at(x, wisp.y) < Ink::night4) {
                canvas.set(x, wisp.y, Ink::night4);
            }
        }
    }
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
    {178, 24, Star::cross},  {122, 9, Star::cross}, {14, 12, Star::cross},   {228, 40, Star::cross},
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
               moonDistance(x, y) >= moonRadius + 8.0;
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
// thick; the slopes turned from it, and the gentle ones, stay dark.
struct RangeInks {
    Ink body;
    Ink rim;
};

void paintRange(InkCanvas& canvas, std::span<const RidgePoint> ridge, RangeInks inks) {
    for (int x = 0; x < pictureWidth; ++x) {
        const int top = ridgeAt(ridge, x);
        const int next = ridgeAt(ridge, x + 1);
        // Falling to the right, steeply enough to face the low moon: the
        // rim runs down to the next column's top.
        const bool moonward = ridgeAt(ridge, x + 2) - ridgeAt(ridge, x - 2) > 1;
        const int rimBottom = moonward ? std::max(top, next - 1) : top - 1;
        for (int y = top; y < platformY; ++y) {
            canvas.set(x, y, y <= rimBottom ? inks.rim : inks.body);
        }
    }
}

// Both ranges fall to a valley below the moon, where the horizon's glow
// shows between them: a few long slopes, broken by a shoulder or a notch.
constexpr RidgePoint farRange[] = {
    {-1, 124},  {10, 120},  {22, 116},  {30, 119},  {44, 127},  {52, 125},  {58, 124},  {72, 131},
    {86, 138},  {100, 139}, {118, 142}, {150, 144}, {180, 145}, {210, 145}, {236, 142}, {250, 139},
    {262, 134}, {274, 128}, {286, 120}, {292, 122}, {304, 127}, {312, 124}, {321, 123},
};

constexpr RidgePoint nearRange[] = {
    {-1, 134},  {8, 131},   {16, 130},  {28, 135},  {42, 140},  {58, 143},
    {76, 147},  {112, 150}, {150, 152}, {190, 152}, {222, 151}, {248, 148},
    {260, 144}, {272, 141}, {282, 137}, {294, 135}, {306, 138}, {321, 139},
};

}  // namespace

Ink skyInkAt(int x, int y) {
    return nightInk(skyZoneAt(x + 0.5, y + 0.5).index);
}

void paintSky(InkCanvas& canvas) {
    paintZones(canvas);
    paintHalo(canvas);
    paintStars(canvas);
    paintMoon(canvas);
    paintClouds(canvas);
    paintRange(canvas, farRange, {Ink::night1, Ink::starDim});
    paintRange(canvas, nearRange, {Ink::night0, Ink::night5});
}

}  // namespace quorvane
