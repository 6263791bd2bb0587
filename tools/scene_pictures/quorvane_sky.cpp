// The sky of the logo picture: the temple scene's night in flat bands that
// narrow towards the horizon, a full moon with a two-step halo, stars, and
// two ridges of far hills with the moon on their right-hand slopes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "tools/scene_pictures/quorvane_layers.h"
#include "tools/scene_pictures/random.h"

namespace quorvane {

namespace {

// The first row of each band of the night ramp, zenith to horizon.
constexpr std::array<int, 8> bandTops = {0, 40, 78, 106, 124, 136, 145, 152};

void paintBands(InkCanvas& canvas) {
    for (int y = 0; y < landingY; ++y) {
        canvas.fillRow(y, 0, pictureWidth, skyInkAt(y));
    }
}

double moonDistance(int x, int y) {
    return length(x + 0.5 - moonCentre.x, y + 0.5 - moonCentre.y);
}

// Halo rings lift the band they lie on by one or two inks.
void paintHalo(InkCanvas& canvas) {
    constexpr double rings[] = {moonRadius + 9.0, moonRadius + 4.0};
    for (int y = 0; y < 60; ++y) {
        for (int x = 240; x < pictureWidth; ++x) {
            int lift = 0;
            for (const double ring : rings) {
                lift += moonDistance(x, y) < ring ? 1 : 0;
            }
            if (lift > 0) {
                canvas.set(x, y, shifted(skyInkAt(y), lift, Ink::night0, Ink::night7));
            }
        }
    }
}

// Seas on the moon's face, as (centre, radii) ellipses placed by hand.
struct Sea {
    Point centre;
    double radiusX;
    double radiusY;
};

constexpr Sea moonSeas[] = {
    {{-4.0, -3.5}, 3.6, 2.8}, {{2.5, -5.0}, 2.4, 1.8}, {{-1.0, 2.5}, 3.0, 2.2},
    {{4.5, 1.5}, 1.8, 2.6},   {{-6.0, 3.5}, 1.4, 1.6},
};

void paintMoon(InkCanvas& canvas) {
    for (int y = 10; y < 45; ++y) {
        for (int x = 265; x < 300; ++x) {
            if (moonDistance(x, y) >= moonRadius) {
                continue;
            }
            const double dx = x + 0.5 - moonCentre.x;
            const double dy = y + 0.5 - moonCentre.y;
            bool sea = false;
            for (const Sea& s : moonSeas) {
                const double sx = (dx - s.centre.x) / s.radiusX;
                const double sy = (dy - s.centre.y) / s.radiusY;
                sea = sea || sx * sx + sy * sy < 1.0;
            }
            // The limb darkens on the lower left, away from the sun that lights it.
            const bool limb = length(dx - 2.0, dy - 2.0) > moonRadius - 0.5;
            const bool rim = length(dx + 1.0, dy + 1.0) > moonRadius - 0.2;
            Ink ink = sea ? Ink::moonSea : Ink::moonLight;
            if (limb) {
                ink = sea ? Ink::moonShade : Ink::moonSea;
            } else if (rim && !sea) {
                ink = Ink::white;
            }
            canvas.set(x, y, ink);
        }
    }
}

// One star in most cells of a coarse grid, so they spread evenly without
// lining up; a few of the brightest get a cross of dim light.
void paintStars(InkCanvas& canvas) {
    constexpr int cellWidth = 16;
    constexpr int cellHeight = 14;
    Xorshift32 random(0x51a7u);
    for (int top = 2; top < 126; top += cellHeight) {
        for (int left = 0; left < pictureWidth; left += cellWidth) {
            const int x = left + static_cast<int>(random.between(0.0, cellWidth));
            const int y = top + static_cast<int>(random.between(0.0, cellHeight));
            const double kind = random.uniform();
            if (moonDistance(x, y) < moonRadius + 12.0 || kind < 0.25) {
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

// A range in flat inks. The moon stands high on the right, so each slope
// that falls away to the right shows a lit face: a wedge under the ridge
// that widens down the slope, its top pixel the brightest.
struct RangeInks {
    Ink body;
    Ink litFace;
    Ink rim;
};

void paintRange(InkCanvas& canvas, std::span<const RidgePoint> ridge, RangeInks inks) {
    for (std::size_t i = 1; i < ridge.size(); ++i) {
        const RidgePoint a = ridge[i - 1];
        const RidgePoint b = ridge[i];
        const bool moonward = b.y > a.y;
        for (int x = std::max(a.x, 0); x < std::min(b.x, pictureWidth); ++x) {
            const int top = ridgeAt(ridge, x);
            // The lit face's lower edge falls twice as steeply as the ridge.
            const int litBottom =
                moonward ? a.y + static_cast<int>(
                                     std::lround(2.0 * (b.y - a.y) * (x - a.x) / double(b.x - a.x)))
                         : top;
            for (int y = top; y < landingY; ++y) {
                Ink ink = inks.body;
                if (moonward && y <= litBottom) {
                    ink = y == top ? inks.rim : inks.litFace;
                }
                canvas.set(x, y, ink);
            }
        }
    }
}

constexpr RidgePoint farRange[] = {
    {-1, 130},  {10, 125},  {24, 133},  {36, 129},  {54, 139},  {72, 143},  {96, 149},  {130, 152},
    {190, 151}, {222, 147}, {244, 139}, {262, 131}, {276, 134}, {296, 125}, {312, 131}, {321, 129},
};

constexpr RidgePoint nearRange[] = {
    {-1, 142},  {18, 138},  {40, 146},  {72, 154},  {110, 158}, {150, 159},
    {200, 158}, {236, 153}, {266, 145}, {292, 140}, {321, 144},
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
    paintRange(canvas, farRange, {Ink::night3, Ink::night4, Ink::night6});
    paintRange(canvas, nearRange, {Ink::night1, Ink::night2, Ink::night4});
}

}  // namespace quorvane
