// The sky of the logo picture: the temple scene's night in bands that
// narrow towards the horizon, a full moon with a soft halo and banks of
// cloud low across it, stars, and two ranges of far hills in silhouette, a
// rim of moonlight along the slopes that fall to the right.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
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

// The first row of each band of the night ramp, zenith to horizon. The
// name (rows 48 to 117) stands on one flat band, so no soft edge shows in
// its counters and gaps; the sky steps above it and narrows below it
// towards the horizon's glow. Its outline's half-tone pixels take the same
// ink over this band as over the two it replaced.
constexpr std::array<int, 8> bandTops = {0, 12, 24, 36, 120, 131, 142, 152};

// Band edges sag by up to three rows in a slow, uneven swell, drawn not
// ruled; they only ever move down, and each edge swells in its own place.
double bandSag(int x, std::size_t band) {
    const double phase = 1.9 * static_cast<double>(band);
    const double swell = std::sin(x / 29.0 + phase) + 0.6 * std::sin(x / 11.0 + 2.0 * phase);
    return std::clamp(swell + 1.2, 0.0, 3.0);
}

// Each band edge blends in over eight rows, the lower band's ink taking a
// growing share of the pixels in an ordered pattern of sixteen steps, so
// the bands read as air and not as ruled steps. The blend starts on the
// lower band's first row and follows its sag.
constexpr double blendRows = 8.0;

// True for `share` (0 to 1) of the pixels, in the sky's ordered pattern.
bool orderedCovers(int x, int y, double share) {
    constexpr std::array<int, 16> order = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    const int rank = order[static_cast<std::size_t>((y & 3) * 4 + (x & 3))];
    return rank + 0.5 < 16.0 * share;
}

bool takesLowerBand(int x, int y, double intoBand) {
    return orderedCovers(x, y, intoBand / blendRows);
}

Ink bandInkAt(int x, int y) {
    // The band whose sagged top row lies above the middle of y.
    std::size_t band =
        static_cast<std::size_t>(skyInkAt(y)) - static_cast<std::size_t>(Ink::night0);
    while (band > 0 && y + 0.5 < bandTops[band] + bandSag(x, band)) {
        --band;
    }
    const Ink ink = static_cast<Ink>(static_cast<std::size_t>(Ink::night0) + band);
    if (band == 0 || takesLowerBand(x, y, y + 0.5 - bandTops[band] - bandSag(x, band))) {
        return ink;
    }
    return shifted(ink, -1, Ink::night0, Ink::night7);
}

void paintBands(InkCanvas& canvas) {
    for (int y = 0; y < platformY; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            canvas.set(x, y, bandInkAt(x, y));
        }
    }
}

double moonDistance(int x, int y) {
    return length(x + 0.5 - moonCentre.x, y + 0.5 - moonCentre.y);
}

// The halo lifts the band behind the moon's centre by one ink, the same
// over the whole halo, so no band edge runs through the glow; its edge
// fades out over four pixels in the bands' ordered pattern.
void paintHalo(InkCanvas& canvas) {
    const Ink behindMoon = skyInkAt(static_cast<int>(moonCentre.y));
    constexpr double haloReach = moonRadius + 6.0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 240; x < pictureWidth; ++x) {
            const double beyond = moonDistance(x, y) - haloReach;
            if (orderedCovers(x, y, (1.0 - beyond) / 4.0)) {
                canvas.set(x, y, shifted(behindMoon, 1, Ink::night0, Ink::night7));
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

// Low banks of cloud, each a row of rounded puffs on one flat base: lit
// along the top, facing the moon, dark along the underside, and their thin
// ends in the body's ink alone, so they taper. In front of the moon they
// catch its light and hide the lower part of its disc.
struct Puff {
    double x;
    double height;  // rows above the base; 2.4 times as wide each side
};

struct CloudBank {
    int baseY;
    std::array<Puff, 4> puffs;
};

constexpr CloudBank cloudBanks[] = {
    {36, {{{266.0, 3.4}, {278.0, 5.2}, {290.0, 4.0}, {300.0, 2.6}}}},
    {40, {{{254.0, 2.4}, {263.0, 3.6}, {273.0, 2.8}, {308.0, 2.2}}}},
    {29, {{{30.0, 2.6}, {41.0, 3.8}, {52.0, 3.0}, {62.0, 2.0}}}},
    {33, {{{56.0, 2.2}, {67.0, 3.2}, {79.0, 2.4}, {88.0, 1.6}}}},
};

// How many rows of the bank stand over column x.
int bankRows(const CloudBank& bank, int x) {
    double rows = 0.0;
    for (const Puff puff : bank.puffs) {
        const double across = (x + 0.5 - puff.x) / (2.4 * puff.height);
        if (std::abs(across) < 1.0) {
            rows = std::max(rows, puff.height * std::sqrt(1.0 - across * across));
        }
    }
    return static_cast<int>(std::lround(rows));
}

enum class CloudPart { top, body, underside };

Ink cloudInk(CloudPart part, double fromMoon) {
    // Near the moon the lining is silver and the bank a dark shape against
    // the disc; out in the sky it is a shade off the night.
    constexpr std::array<std::array<Ink, 3>, 2> inks = {{
        {Ink::starDim, Ink::night5, Ink::night4},
        {Ink::night5, Ink::night4, Ink::night3},
    }};
    const std::size_t where = fromMoon < moonRadius + 7.0 ? 0 : 1;
    return inks[where][static_cast<std::size_t>(part)];
}

void paintClouds(InkCanvas& canvas) {
    for (const CloudBank& bank : cloudBanks) {
        for (int x = 0; x < pictureWidth; ++x) {
            const int rows = bankRows(bank, x);
            for (int row = 0; row < rows; ++row) {
                const int y = bank.baseY - rows + 1 + row;
                CloudPart part = CloudPart::body;
                if (rows >= 2 && row == 0) {
                    part = CloudPart::top;
                } else if (rows >= 2 && row == rows - 1) {
                    part = CloudPart::underside;
                }
                canvas.set(x, y, cloudInk(part, moonDistance(x, y)));
            }
        }
    }
}

// One star in most cells of a coarse grid, so they spread evenly without
// lining up; a few of the brightest get a cross of dim light.
void paintStars(InkCanvas& canvas) {
    constexpr int cellWidth = 16;
    constexpr int cellHeight = 14;
    Xorshift32 random(0x51a7u);
    const Lettering logo = logoLettering();
    for (int top = 2; top < 126; top += cellHeight) {
        for (int left = 0; left < pictureWidth; left += cellWidth) {
            const int x = left + static_cast<int>(random.between(0.0, cellWidth));
            const int y = top + static_cast<int>(random.between(0.0, cellHeight));
            const double kind = random.uniform();
            // Stars keep clear of the letters, their sides and outline.
            const double nearLogo = letteringDistance(logo, {x + 0.5, y + 0.5});
            if (moonDistance(x, y) < moonRadius + 12.0 || kind < 0.25 || nearLogo < 11.0) {
                continue;
            }
            // Fewer and dimmer stars towards the horizon glow.
            const double height = 1.0 - y / 126.0;
            if (kind < 0.45 + 0.4 * (1.0 - height)) {
                canvas.set(x, y, Ink::starDim);
            } else if (kind < 0.97) {
                canvas.set(x, y, Ink::starBright);
            } else {
                canvas.set(x, y, Ink::white);
                canvas.set(x - 1, y, Ink::starDim);
                canvas.set(x + 1, y, Ink::starDim);
                canvas.set(x, y - 1, Ink::starDim);
                canvas.set(x, y + 1, Ink::starDim);
            }
        }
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

// A range as one flat silhouette. The moon stands on the right, so each
// slope that falls steeply away to the right catches it in a rim one pixel
// thick; the slopes turned from it, and the gentle ones, stay dark. The ridge wanders a pixel or
// so between its points, so no slope is ruled.
struct RangeInks {
    Ink body;
    Ink rim;
};

int roughRidgeAt(std::span<const RidgePoint> ridge, int x) {
    const double rough = 0.9 * std::sin(x / 5.3) + 0.6 * std::sin(x / 2.2 + 1.0);
    return ridgeAt(ridge, x) + static_cast<int>(std::lround(rough));
}

void paintRange(InkCanvas& canvas, std::span<const RidgePoint> ridge, RangeInks inks) {
    for (int x = 0; x < pictureWidth; ++x) {
        const int top = roughRidgeAt(ridge, x);
        const int next = roughRidgeAt(ridge, x + 1);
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
// shows between them.
constexpr RidgePoint farRange[] = {
    {-1, 124},  {22, 117},  {44, 128},  {58, 124},  {86, 138},  {118, 146}, {150, 151},
    {180, 154}, {210, 153}, {236, 146}, {262, 134}, {286, 120}, {304, 127}, {321, 123},
};

constexpr RidgePoint nearRange[] = {
    {-1, 140},  {16, 136},  {42, 146},  {76, 153},  {112, 156}, {150, 158},
    {190, 158}, {222, 157}, {248, 154}, {272, 147}, {294, 141}, {321, 145},
};

}  // namespace

Ink skyInkAt(int y) {
    std::size_t band = 0;
    while (band + 1 < bandTops.size() && y >= bandTops[band + 1]) {
        ++band;
    }
    return static_cast<Ink>(static_cast<int>(Ink::night0) + static_cast<int>(band));
}

void paintSky(InkCanvas& canvas) {
    paintBands(canvas);
    paintHalo(canvas);
    paintStars(canvas);
    paintMoon(canvas);
    paintClouds(canvas);
    paintRange(canvas, farRange, {Ink::night1, Ink::starDim});
    paintRange(canvas, nearRange, {Ink::night0, Ink::night5});
}

}  // namespace quorvane
