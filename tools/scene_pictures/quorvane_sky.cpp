// The sky of the logo picture: the temple scene's night in flat zones that
// meet along wandering lines with tongues and a few short dithered stretches, a full moon in two
// rings of light, banks of rounded cloud, each puff lined by the moon, stars, and two ranges of far
// hills in silhouette, a rim of moonlight along the slopes that fall to the right.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <ranges>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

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
// the glow at the horizon. The zones are cut from one field, rows down the
// sky bowed gently downwards towards the moon and lifted in the valley
// below it; these are the rows where each zone gives way to the next.
constexpr std::array<double, 6> zoneEdges = {30.0, 52.0, 88.0, 124.0, 134.0, 141.0};

constexpr double moonArcStretch = 1.6;  // horizontal over vertical
constexpr double moonBow = 2.5;
constexpr double moonBowReach = 140.0;
constexpr double valleyX = 196.0;
constexpr double valleyLift = 9.0;
constexpr double valleyReach = 80.0;

// The valley lifts only the glow at the horizon, from this edge down.
constexpr std::size_t firstGlowEdge = 3;

// Round the moon the paler second zone swells up into the zenith's dark, a
// pool wide enough that the whole halo lies on the one ink.
constexpr double poolDepth = 30.0;
constexpr double poolReach = 42.0;

// How far each edge wanders from its row, in rows: the edges behind the
// letters stay nearly level, so the counters keep their sky in wide runs.
constexpr std::array<double, 6> edgeWander = {5.0, 4.5, 1.5, 3.0, 2.0, 1.5};
// Where a tongue of one zone licks into the next, in rows at its tip.
constexpr std::array<double, 6> tongueReach = {7.0, 8.0, 0.0, 5.0, 2.0, 0.0};

double skyField(double x, double y, std::size_t edge) {
    const double fromMoon = length((x - moonCentre.x) / moonArcStretch, y - moonCentre.y);
    const double nearMoon = std::max(0.0, 1.0 - fromMoon / moonBowReach);
    const double inValley = (x - valleyX) / valleyReach;
    const double valley = edge >= firstGlowEdge ? valleyLift * std::exp(-inValley * inValley) : 0.0;
    const double bow = edge < firstGlowEdge ? moonBow * nearMoon : 0.0;
    const auto seed = static_cast<std::uint32_t>(0x51e0 + edge * 37);
    // The meeting line rolls in long swells with shorter bulges on them, and
    // drifts a little with the row so it can lean and overhang.
    const double swell =
        fractalNoise(x / 34.0, y / 14.0 + static_cast<double>(edge) * 3.1, 3, seed);
    const double wander = edgeWander[edge] * (swell - 0.5) * 2.4;
    // A few narrow tongues, alternately of the lower zone reaching up and
    // the upper one hanging down.
    const double lick = valueNoise(x / 11.0, static_cast<double>(edge) * 5.7, seed + 3);
    const double tip = std::max(0.0, lick - 0.66) / 0.34;
    const double tongue = tongueReach[edge] * tip * tip * ((edge % 2 == 0) ? 1.0 : -1.0);
    double pool = 0.0;
    if (edge == 0) {
        const double fromPool =
            length((x - moonCentre.x - 4.0) / 1.25, y - moonCentre.y) / poolReach;
        pool = poolDepth * std::max(0.0, 1.0 - fromPool * fromPool);
    }
    return y + bow + valley + wander + tongue + pool;
}

// Each zone meets the next along its wandering line, hard for most of its
// length; only in a few short stretches does a checker of the two inks, or
// a sparse scatter of the lower ink, soften the step. Inside the letters'
// counters the sky lies flat, the dither left out.
bool pastEdge(int x, int y, std::size_t edge, bool flat) {
    const double past = skyField(x + 0.5, y + 0.5, edge) - zoneEdges[edge];
    if (flat || std::abs(past) >= 1.0) {
        return past >= 0.0;
    }
    const double stretch = valueNoise(x / 9.0, static_cast<double>(edge) * 4.3 + 0.5,
                                      static_cast<std::uint32_t>(0x7a11 + edge));
    if (stretch > 0.64) {
        return (x + y) % 2 == 0;
    }
    if (stretch > 0.52 && past < 0.0) {
        return (x + 2 * y) % 4 == 0;
    }
    return past >= 0.0;
}

int zoneAt(int x, int y, bool flat) {
    int zone = 0;
    for (std::size_t i = 0; i < zoneEdges.size(); ++i) {
        zone += pastEdge(x, y, i, flat) ? 1 : 0;
    }
    return zone;
}

// The zone of the night that fills (x, y), the checker at its edges
// included.
int skyZone(int x, int y) {
    return zoneAt(x, y, false);
}

// The zones' inks: from the darkest zenith a step for each zone, the glow
// at the horizon ending where its last two zones share an ink.
constexpr std::array<int, zoneEdges.size() + 1> zoneInks = {0, 1, 2, 3, 4, 5, 6};

Ink nightInk(int index) {
    return static_cast<Ink>(static_cast<int>(Ink::night0) + std::clamp(index, 0, 7));
}

Ink zoneInk(int zone) {
    return nightInk(zoneInks[static_cast<std::size_t>(std::clamp(zone, 0, 6))]);
}

void paintZones(InkCanvas& canvas) {
    const Lettering logo = logoLettering();
    for (int y = 0; y < platformY; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const bool counter = inLogoCounter(logo, {x + 0.5, y + 0.5});
            canvas.set(x, y, zoneInk(zoneAt(x, y, counter)));
        }
    }
}

double moonDistance(int x, int y) {
    return length(x + 0.5 - moonCentre.x, y + 0.5 - moonCentre.y);
}

// The halo: two rings round the disc, each a step lighter than the one
// outside it, their edges true circles, the inner one closed by a row of
// checker into the outer.
constexpr std::array<double, 2> haloRings = {moonRadius + 6.5, moonRadius + 3.0};

void paintHalo(InkCanvas& canvas) {
    for (int y = 0; y < 60; ++y) {
        for (int x = 240; x < pictureWidth; ++x) {
            const double distance = moonDistance(x, y);
            int lift = distance < haloRings[0] ? 1 : 0;
            if (distance < haloRings[1] - 0.5 ||
                (distance < haloRings[1] + 0.5 && (x + y) % 2 == 0)) {
                ++lift;
            }
            canvas.set(x, y, shifted(canvas.at(x, y), lift, Ink::night0, Ink::night7));
        }
    }
}

// The full moon, pixel by pixel: a circle 23 pixels across, its rows
// 9, 13, 15, 17, 19, 19, 21, 21, 21 and 23 wide, the same round each
// quarter; a rim of white on the upper right, where it faces the sky's
// light, a crescent of shade one or two pixels deep on the lower left, and
// three craters of uneven shape, each shaded inside its upper left lip and
// catching the light on its lower right one, with a faint sea between.
// 'L' light, 'S' sea, 'D' shade, 'W' white.
// clang-format off
constexpr PixelArt<23> moon = {
    ".......DDLLWWWWW.......",
    ".....DDLLLLLLLLLWW.....",
    "....DDLLLLLLLLLLLLW....",
    "...DDLLLLLLLLLLLLLLW...",
    "..DDLLLLLLLLLLDSLLLLW..",
    "..DLLLLLLLLLLDSSWLLLW..",
    ".DDLLLDDSLLLLLSWLLLLLW.",
    ".DLLLDSSSSLLLLLLLLLLLW.",
    ".DLLDSSSSSWLLLLLLLLLLW.",
    "DDLLDSSSSWLLLLLLLLLLLLW",
    "DDLLLSSSWLLLLLLSSLLLLLW",
    "DDLLLLLLLLLLLLLLSSLLLLW",
    "DDLLLLLLLLLLLLLLLLLLLLL",
    "DDLLLLLLLLLLLLLLLLLLLLL",
    ".DDLLLLLLLLDDSLLLLLLLL.",
    ".DDLLLLLLLDSSSSWLLLLLL.",
    ".DDDLLLLLLLSSSWLLLLLLD.",
    "..DDDLLLLLLLWLLLLLLLD..",
    "..DDDDLLLLLLLLLLLLLDD..",
    "...DDDDLLLLLLLLLLLDD...",
    "....DDDDDLLLLLLLDDD....",
    ".....DDDDDDDDDDDDD.....",
    ".......DDDDDDDDD.......",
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
    // The great mass round the moon: a high tier either side of it, a
    // heap across the foot of its disc, and a long low tier under them.
    {34, 1.5, {{{234.0, 3.0}, {245.0, 5.0}, {305.0, 4.0}, {316.0, 6.0}}}},
    {40, 1.45, {{{259.0, 4.5}, {271.0, 7.0}, {285.0, 5.5}, {298.0, 6.5}}}},
    {44, 2.0, {{{212.0, 2.6}, {227.0, 4.0}, {243.0, 5.2}, {311.0, 3.8}}}},
    // A smaller heap out on the left.
    {31, 1.4, {{{31.0, 4.0}, {42.0, 7.5}, {54.0, 6.0}, {64.0, 3.5}}}},
    {38, 1.4, {{{70.0, 3.6}, {80.0, 6.5}, {91.0, 5.0}, {100.0, 3.0}}}},
    {40, 2.2, {{{-4.0, 3.4}, {8.0, 4.6}, {19.0, 2.8}, {19.0, 2.8}}}},
    // And one small puff drifting between them.
    {36, 1.6, {{{142.0, 2.6}, {150.0, 4.0}, {158.0, 3.0}, {158.0, 3.0}}}},
    // Two thin streaks drawn out long and flat, high in the open sky and
    // low on the left, so not every cloud is a heap.
    {20, 3.6, {{{166.0, 1.8}, {179.0, 3.0}, {192.0, 2.2}, {203.0, 1.4}}}},
    {48, 3.4, {{{6.0, 1.6}, {19.0, 2.8}, {32.0, 1.8}, {32.0, 1.8}}}},
};

// The rows of the bank over column x: above its base, where the puffs
// round its top into bumps, and below it, where each puff sags a little,
// so the underside is rounded too and the ends taper.
struct BankColumn {
    int rows = 0;   // above the base, the base row included
    int below = 0;  // under the base
};

constexpr double sag = 0.32;  // of a puff's height, under the base

// How high a puff of the bank stands over column x, 0 outside it.
double puffHeight(const CloudBank& bank, const Puff& puff, int x) {
    const double across = (x + 0.5 - puff.x) / (bank.spread * puff.height);
    return std::abs(across) < 1.0 ? puff.height * std::sqrt(1.0 - across * across) : 0.0;
}

// The underside of a bank is torn: it hangs a row lower here and lifts a
// row there, in runs a few pixels long, so no bank rests on a ruled line.
BankColumn bankColumn(const CloudBank& bank, int x) {
    double rows = 0.0;
    for (const Puff& puff : bank.puffs) {
        rows = std::max(rows, puffHeight(bank, puff, x));
    }
    const int whole = static_cast<int>(std::lround(rows));
    if (whole == 0) {
        return {};
    }
    const double torn =
        valueNoise(x / 5.0, bank.puffs[0].x / 7.0, static_cast<std::uint32_t>(0xc10d + bank.baseY));
    const int ragged = whole >= 4 ? static_cast<int>(std::lround(2.4 * torn - 1.0)) : 0;
    return {whole, std::max(0, static_cast<int>(std::lround(sag * rows)) + ragged)};
}

// Which puff shows at a pixel of the bank: the lowest whose dome covers it,
// as the small puffs stand in front of the tall ones; and the top row of
// that puff's dome over the column.
struct PuffAt {
    int top = 0;
    double across = 0.0;  // from the puff's middle, -1 to 1
    bool found = false;
};

PuffAt frontPuff(const CloudBank& bank, int x, int y) {
    PuffAt front;
    double lowest = 1e9;
    for (const Puff& puff : bank.puffs) {
        const double height = puffHeight(bank, puff, x);
        const int rows = static_cast<int>(std::lround(height));
        const int top = bank.baseY - rows + 1;
        if (rows > 0 && y >= top && height < lowest) {
            lowest = height;
            front = {top, (x + 0.5 - puff.x) / (bank.spread * puff.height), true};
        }
    }
    return front;
}

// Night-cloud inks, a ramp from the lining to the underside: a pale rim
// where a dome turns to the moon, a half-lit row under it, the body, and
// an underside in two steps of shade.
enum class CloudPart { lining, halfLit, body, shade, underside };

Ink cloudInk(CloudPart part, double fromMoon) {
    constexpr std::array<std::array<Ink, 5>, 2> inks = {{
        {Ink::starDim, Ink::night6, Ink::night5, Ink::night4, Ink::night3},
        {Ink::night7, Ink::night6, Ink::night4, Ink::night3, Ink::night3},
    }};
    // Within reach of the moon every dome's top takes a pale rim.
    const std::size_t where = fromMoon < moonRadius + 40.0 ? 0 : 1;
    return inks[where][static_cast<std::size_t>(part)];
}

// How squarely the dome of a puff at `across` faces the moon from (x, y).
double domeFacing(double across, int x, int y) {
    const double upward = std::sqrt(std::max(0.0, 1.0 - across * across));
    const double mx = moonCentre.x - (x + 0.5);
    const double my = moonCentre.y - (y + 0.5);
    return (across * mx - upward * my) / length(mx, my);
}

// Each pixel of a bank takes its part from its own puff: the top of every
// dome is lined where it turns to the moon and half lit where it turns
// less, so each puff is rounded by the light from its own side; just above
// a puff that stands in front of a taller one lies a crease of shade, so
// the puffs part; the bottom rows of the bank sink into shade; and by the
// moon the end of the bank turned to it carries the light down its side.
void paintBank(InkCanvas& canvas, const CloudBank& bank) {
    std::vector<std::optional<CloudPart>> parts(
        static_cast<std::size_t>(pictureWidth * pictureHeight));
    const auto cell = [](int x, int y) { return static_cast<std::size_t>(y * pictureWidth + x); };
    const auto partAt = [&](int x, int y) -> std::optional<CloudPart> {
        if (x < 0 || x >= pictureWidth || y < 0 || y >= pictureHeight) {
            return std::nullopt;
        }
        return parts[cell(x, y)];
    };
    for (int x = 0; x < pictureWidth; ++x) {
        const BankColumn column = bankColumn(bank, x);
        if (column.rows == 0) {
            continue;
        }
        const int top = bank.baseY - column.rows + 1;
        const int bottom = bank.baseY + column.below;
        const bool moonOnRight = moonCentre.x > x;
        const BankColumn outer = bankColumn(bank, moonOnRight ? x + 1 : x - 1);
        for (int y = top; y <= bottom; ++y) {
            const double fromMoon = moonDistance(x, y);
            const PuffAt puff = frontPuff(bank, x, y);
            const PuffAt under = frontPuff(bank, x, y + 1);
            const int fromTop = puff.found ? y - puff.top : y - top;
            const bool byMoon = fromMoon < moonRadius + 40.0;
            const double facing = domeFacing(puff.across, x, y);
            const int fromBottom = bottom - y;
            CloudPart part = CloudPart::body;
            if (fromTop == 0 && column.rows >= 2) {
                part = facing > 0.2 || (byMoon && facing > 0.0)
                           ? CloudPart::lining
                           : (facing > 0.0 ? CloudPart::halfLit : CloudPart::body);
            } else if ((fromTop == 1 && facing > 0.6 && column.rows >= 5) ||
                       (outer.rows == 0 && byMoon && y < bank.baseY)) {
                part = CloudPart::halfLit;
            } else if (fromBottom == 0 && bottom - top >= 2) {
                part = CloudPart::underside;
            } else if ((under.found && under.top == y + 1 && y + 1 < bank.baseY) ||
                       (fromBottom == 1 && bottom - top >= 4)) {
                part = CloudPart::shade;
            }
            parts[cell(x, y)] = part;
        }
    }
    // A lit rim runs on in pieces of a few pixels, stepping with the dome:
    // a lone pixel of it reads as a speck, so it sinks to the half light,
    // and a one-pixel break between two pieces is closed.
    const auto lining = [&](int x, int y, int dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (partAt(x + dx, y + dy) == CloudPart::lining) {
                return true;
            }
        }
        return false;
    };
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            std::optional<CloudPart>& part = parts[cell(x, y)];
            if (part == CloudPart::halfLit && !partAt(x, y - 1) && lining(x, y, -1) &&
                lining(x, y, 1)) {
                part = CloudPart::lining;
            }
        }
    }
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            std::optional<CloudPart>& part = parts[cell(x, y)];
            if (part == CloudPart::lining && !lining(x, y, -1) && !lining(x, y, 1)) {
                part = CloudPart::halfLit;
            }
        }
    }
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            if (const std::optional<CloudPart> part = partAt(x, y)) {
                canvas.set(x, y, cloudInk(*part, moonDistance(x, y)));
            }
        }
    }
}

void paintClouds(InkCanvas& canvas) {
    for (const CloudBank& bank : cloudBanks) {
        paintBank(canvas, bank);
    }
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
// whose light drowns them, and none down in the horizon's glow; most in a
// few loose knots of stars, thickest along a faint drift that runs down the
// sky from the upper left, and only a sprinkle in the dark between them.
double starDensity(double x, double y) {
    const double fromMoon = length(x - moonCentre.x, y - moonCentre.y);
    const double byMoon = std::clamp((fromMoon - moonRadius - 8.0) / 40.0, 0.0, 1.0);
    const double horizon = std::clamp((104.0 - y) / 44.0, 0.0, 1.0);
    const double drift = (x - 40.0) * 0.42 - (y - 10.0) * 0.9;
    const double inDrift = std::exp(-drift * drift / 900.0);
    const double knot =
        std::clamp((fractalNoise(x / 38.0, y / 26.0, 2, 0x6b07u) - 0.5) / 0.16, 0.0, 1.0);
    return byMoon * horizon * (0.06 + knot * (0.5 + 0.45 * inDrift));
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
    {304, 66, Star::bright}, {307, 64, Star::dim},
};

// One star in some cells of a coarse grid, as many as the density there
// allows, so they spread without lining up.
void paintStars(InkCanvas& canvas) {
    constexpr int cellWidth = 10;
    constexpr int cellHeight = 8;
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
    Ink fade;  // the rim's last pixels where it gives out
};

// A slope that falls to the right at least this steeply faces the moon.
constexpr double moonwardSlope = 0.2;

// Whether the straight slope that holds column x faces the moon.
bool moonwardAt(std::span<const RidgePoint> ridge, int x) {
    const auto segment = std::ranges::find_if(ridge, [&](RidgePoint p) { return x <= p.x; });
    if (segment == ridge.begin() || segment == ridge.end()) {
        return false;
    }
    const RidgePoint a = *(segment - 1);
    const RidgePoint b = *segment;
    return double(b.y - a.y) / (b.x - a.x) >= moonwardSlope;
}

constexpr int rimFade = 3;

void paintRange(InkCanvas& canvas, std::span<const RidgePoint> ridge, RangeInks inks) {
    for (int x = 0; x < pictureWidth; ++x) {
        const int top = ridgeAt(ridge, x);
        const int next = ridgeAt(ridge, x + 1);
        // Each straight slope between two points takes the rim whole or not
        // at all, so the rim steps in even runs; where the ridge turns away
        // from the moon its last pixels dim, so it fades instead of stopping.
        const bool moonward = moonwardAt(ridge, x);
        bool ending = false;
        for (int d = 1; d <= rimFade; ++d) {
            ending = ending || !moonwardAt(ridge, x - d) || !moonwardAt(ridge, x + d);
        }
        const int rimBottom = moonward ? std::max(top, next - 1) : top - 1;
        for (int y = top; y < platformY; ++y) {
            canvas.set(x, y, y <= rimBottom ? (ending ? inks.fade : inks.rim) : inks.body);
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
    return zoneInk(skyZone(x, y));
}

void paintSky(InkCanvas& canvas) {
    paintZones(canvas);
    paintHalo(canvas);
    paintStars(canvas);
    paintMoon(canvas);
    paintClouds(canvas);
    paintRange(canvas, farRange, {Ink::night2, Ink::starDim, Ink::night4});
    paintRange(canvas, nearRange, {Ink::night0, Ink::night5, Ink::night3});
}

}  // namespace quorvane
