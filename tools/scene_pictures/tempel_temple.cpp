// The temple: steps, colonnade, entablature and pediment in moonlight, a
// glowing doorway behind the columns, and two braziers at the landing.

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/firelight.h"
#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_layers.h"

namespace tempel {

namespace {

// Heights of the facade, top down, in picture rows.
constexpr double pedimentApexY = 30.0;
constexpr double corniceTopY = 49.0;
constexpr double friezeTopY = 53.0;
constexpr double architraveTopY = 61.0;
constexpr double capitalTopY = 68.0;
constexpr double shaftTopY = 74.0;
constexpr double shaftBottomY = 110.0;
constexpr double stepsTopY = 113.0;
constexpr double stepHeight = 3.0;
constexpr int stepCount = 3;

constexpr double corniceHalfWidth = 70.0;
constexpr double entablatureHalfWidth = 66.0;
constexpr double columnSpacing = 22.0;
constexpr int columnCount = 6;
constexpr double doorHalfWidth = 9.0;
constexpr double doorTopY = 82.0;

constexpr Colour marble = rgb(168, 156, 192);
constexpr Colour doorFire = rgb(255, 176, 84);

// The middle pair stands a little wider apart, to frame the door.
double columnX(int index) {
    const double fromMiddle = index - (columnCount - 1) / 2.0;
    const double widening = fromMiddle < 0.0 ? -1.5 : 1.5;
    return templeCentreX + fromMiddle * columnSpacing + widening;
}

// Fine grain and faint veins, so the stone does not look like plastic.
double stoneGrain(double x, double y) {
    return 0.9 + 0.14 * fractalNoise(x / 2.0, y / 2.0, 3, 0xd1u);
}

// Light that reaches a front-facing stone surface at (x, y).
Colour lightStone(Colour stone, double x, double y) {
    // Warmth from the door, strongest near the middle and low down.
    const double dx = (x - templeCentreX) / 40.0;
    const double dy = (y - stepsTopY) / 30.0;
    const double door = std::exp(-dx * dx - dy * dy);
    Colour lit = stone * stoneGrain(x, y);
    lit = lit + rgb(255, 130, 50) * (0.22 * door);
    if (y > stepsTopY) {
        // The doorway's light falls out across the steps, widening as it goes.
        const double spread = (x - templeCentreX) / (doorHalfWidth + (y - stepsTopY) * 1.2);
        lit = lit + doorFire * (0.35 * std::exp(-spread * spread * 2.0));
    }
    // The afterglow warms the right-hand side a little.
    lit = lit + rgb(90, 40, 20) * (0.4 * smoothstep(templeCentreX, templeCentreX + 90.0, x));
    return lit;
}

// A rectangle of stone with a moonlit top edge and a shadowed lower edge.
void paintBlock(Canvas& canvas, double left, double top, double right, double bottom,
                Colour stone) {
    const PixelBox box = {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                          static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))};
    paintShape(
        canvas, box,
        [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; },
        [=](double x, double y) {
            double shade = 1.0;
            if (y < top + 1.0) {
                shade = 1.25;
            } else if (y > bottom - 1.0) {
                shade = 0.7;
            }
            return lightStone(stone * shade, x, y);
        });
}

void paintSteps(Canvas& canvas) {
    for (int step = 0; step < stepCount; ++step) {
        const double bottom = plateauY - step * stepHeight;
        const double halfWidth = corniceHalfWidth + 10.0 - step * 5.0;
        paintBlock(canvas, templeCentreX - halfWidth, bottom - stepHeight,
                   templeCentreX + halfWidth, bottom, marble * (0.78 + 0.06 * step));
    }
}

void paintInterior(Canvas& canvas) {
    const double left = templeCentreX - entablatureHalfWidth + 2.0;
    const double right = templeCentreX + entablatureHalfWidth - 2.0;
    paintShape(
        canvas,
        {static_cast<int>(left), static_cast<int>(capitalTopY), static_cast<int>(right) + 1,
         static_cast<int>(stepsTopY)},
        [=](double x, double y) {
            return x >= left && x < right && y >= capitalTopY && y < stepsTopY;
        },
        [](double x, double y) {
            const double dx = (x - templeCentreX) / doorHalfWidth;
            if (std::abs(dx) < 1.0 && y >= doorTopY) {
                // Fire light from inside: hot at the floor, flickering in bands.
                const double height = (stepsTopY - y) / (stepsTopY - doorTopY);
                const double flicker = fractalNoise(x / 3.0, y / 6.0, 3, 0xd2u);
                Colour fire = mix(doorFire, rgb(196, 76, 36), height * 0.8);
                return fire * (0.85 + 0.3 * flicker) * (1.0 - 0.25 * dx * dx);
            }
            // The cella wall: ashlar courses, in the shade of the porch roof,
            // lit warm around the doorway.
            const int course = static_cast<int>(std::floor((y - capitalTopY) / 5.0));
            const double joint = std::fmod(x + (course % 2) * 7.0 + 200.0, 14.0);
            const bool mortar = std::fmod(y - capitalTopY, 5.0) < 1.0 || joint < 1.0;
            Colour wall = rgb(58, 48, 82) * (mortar ? 0.7 : 1.0) * stoneGrain(x, y);
            const double roofShadow = smoothstep(capitalTopY, capitalTopY + 16.0, y);
            wall = wall * (0.55 + 0.45 * roofShadow);
            const double doorGlow = std::exp(-std::abs(x - templeCentreX) / 16.0) *
                                    smoothstep(doorTopY - 14.0, stepsTopY, y);
            return wall + rgb(200, 90, 30) * (0.55 * doorGlow);
        });
}

// Half width of a column shaft, tapering upwards with a slight swell.
double shaftHalfWidth(double y) {
    const double t = (shaftBottomY - y) / (shaftBottomY - shaftTopY);
    return 5.6 - 1.0 * t + 0.35 * std::sin(t * 3.14159265358979);
}

void paintColumn(Canvas& canvas, double centreX) {
    // Which way the door is, to rim the shaft with its light.
    const double towardDoor = centreX < templeCentreX ? 1.0 : -1.0;
    const double doorNear = std::exp(-std::abs(centreX - templeCentreX) / 30.0);
    paintShape(
        canvas,
        {static_cast<int>(centreX) - 8, static_cast<int>(shaftTopY), static_cast<int>(centreX) + 9,
         static_cast<int>(shaftBottomY)},
        [=](double x, double y) { return std::abs(x - centreX) < shaftHalfWidth(y); },
        [=](double x, double y) {
            const double across = std::clamp((x - centreX) / shaftHalfWidth(y), -1.0, 1.0);
            const double normalX = across;
            const double normalZ = std::sqrt(1.0 - across * across);
            // Moon to the upper left and in front.
            const double diffuse = std::max(0.0, -0.62 * normalX + 0.78 * normalZ);
            const double flutes = 0.9 + 0.1 * std::cos(std::asin(across) * 14.0);
            Colour colour = lightStone(marble * ((0.32 + 0.78 * diffuse) * flutes), x, y);
            const double rim = std::pow(std::max(0.0, across * towardDoor), 5.0);
            colour = colour + doorFire * (0.7 * rim * doorNear);
            // Darker where the porch roof shades the top of the shaft.
            return colour * (0.75 + 0.25 * smoothstep(shaftTopY, shaftTopY + 10.0, y));
        });
    // Capital: a cushion under a square slab. Base: a ring on a plinth.
    paintBlock(canvas, centreX - 7.0, shaftTopY - 3.0, centreX + 7.0, shaftTopY, marble * 0.95);
    paintBlock(canvas, centreX - 8.5, capitalTopY, centreX + 8.5, shaftTopY - 3.0, marble * 1.05);
    paintBlock(canvas, centreX - 7.0, shaftBottomY, centreX + 7.0, shaftBottomY + 1.5,
               marble * 0.95);
    paintBlock(canvas, centreX - 8.0, shaftBottomY + 1.5, centreX + 8.0, stepsTopY, marble * 0.85);
}

void paintEntablature(Canvas& canvas) {
    const double left = templeCentreX - entablatureHalfWidth;
    const double right = templeCentreX + entablatureHalfWidth;
    // Architrave in three slightly stepped bands.
    paintBlock(canvas, left, architraveTopY, right, architraveTopY + 2.5, marble * 1.0);
    paintBlock(canvas, left, architraveTopY + 2.5, right, architraveTopY + 5.0, marble * 0.92);
    paintBlock(canvas, left, architraveTopY + 5.0, right, capitalTopY, marble * 0.84);
    // Frieze: grooved triglyphs over each column and between them, plain
    // panels in between.
    paintBlock(canvas, left, friezeTopY, right, architraveTopY, marble * 0.82);
    for (int i = 0; i <= 2 * (columnCount - 1); ++i) {
        const double x = templeCentreX + (i - (columnCount - 1)) * columnSpacing / 2.0;
        paintBlock(canvas, x - 2.5, friezeTopY, x + 2.5, architraveTopY, marble * 0.95);
        for (const double groove : {-1.0, 1.0}) {
            paintBlock(canvas, x + groove * 1.0 - 0.4, friezeTopY + 1.0, x + groove * 1.0 + 0.4,
                       architraveTopY - 0.5, marble * 0.45);
        }
    }
    for (const double edge : {left - 2.5, right + 2.5}) {
        paintBlock(canvas, edge - 2.5, friezeTopY, edge + 2.5, architraveTopY, marble * 0.95);
    }
    // Cornice, with a row of little blocks in its shadow.
    paintBlock(canvas, templeCentreX - corniceHalfWidth, corniceTopY,
               templeCentreX + corniceHalfWidth, friezeTopY - 1.0, marble * 1.12);
    paintBlock(canvas, templeCentreX - corniceHalfWidth + 1.0, friezeTopY - 1.0,
               templeCentreX + corniceHalfWidth - 1.0, friezeTopY, marble * 0.5);
    const double firstBlock = templeCentreX - corniceHalfWidth + 2.0;
    for (int block = 0; firstBlock + 3.0 * block < templeCentreX + corniceHalfWidth - 2.0;
         ++block) {
        const double x = firstBlock + 3.0 * block;
        paintBlock(canvas, x, friezeTopY - 1.0, x + 1.5, friezeTopY, marble * 0.85);
    }
}

void paintPediment(Canvas& canvas) {
    const Point apex = {templeCentreX, pedimentApexY};
    const Point leftCorner = {templeCentreX - corniceHalfWidth - 1.0, corniceTopY};
    const Point rightCorner = {templeCentreX + corniceHalfWidth + 1.0, corniceTopY};
    const Point triangle[] = {apex, rightCorner, leftCorner};
    // Raking cornice: the whole triangle in bright stone...
    paintShape(
        canvas, boundsOf(triangle),
        [&](double x, double y) {
            return insidePolygon(triangle, {x, y});
        },
        [](double x, double y) {
            // ...brighter on the left slope, which is turned to the moon.
            return lightStone(marble * (x < templeCentreX ? 1.2 : 1.05), x, y);
        });
    // ...and the recessed tympanum inside it, in shade.
    const double inset = 3.5;
    const double slope = (corniceTopY - pedimentApexY) / corniceHalfWidth;
    const Point innerApex = {templeCentreX, pedimentApexY + inset / std::cos(std::atan(slope))};
    const double innerHalf = (corniceTopY - innerApex.y) / slope;
    const Point tympanum[] = {innerApex,
                              {templeCentreX + innerHalf, corniceTopY},
                              {templeCentreX - innerHalf, corniceTopY}};
    paintShape(
        canvas, boundsOf(tympanum),
        [&](double x, double y) {
            return insidePolygon(tympanum, {x, y});
        },
        [=](double x, double y) {
            // A sun disc in relief, and shade under the raking cornice.
            const double disc = circleDistance({x, y}, {templeCentreX, corniceTopY - 6.5}, 5.0);
            Colour colour = marble * 0.55;
            if (disc < 0.0) {
                const double upperLeft = (templeCentreX - x) + (corniceTopY - 6.5 - y);
                colour = marble * (0.8 + 0.04 * upperLeft);
            } else if (disc < 1.2 && (x - templeCentreX) + (y - corniceTopY + 6.5) > 0.0) {
                colour = marble * 0.38;  // the disc's shadow
            }
            const double underCornice = std::exp(-(y - innerApex.y) / 4.0);
            return lightStone(colour * (1.0 - 0.35 * underCornice), x, y);
        });
    // Palmettes on the apex and the corners: a leaf on a small plinth.
    for (const Point at : {apex, leftCorner, rightCorner}) {
        const double size = at.y < corniceTopY ? 6.0 : 4.5;
        paintShape(
            canvas,
            {static_cast<int>(at.x) - 4, static_cast<int>(at.y - size) - 1,
             static_cast<int>(at.x) + 5, static_cast<int>(at.y) + 1},
            [=](double x, double y) {
                const double up = (at.y - y) / size;  // 0 at the plinth, 1 at the tip
                if (up < 0.0 || up > 1.0) {
                    return false;
                }
                const double halfWidth =
                    up < 0.2 ? 2.0 : 2.8 * std::sin((up - 0.2) / 0.8 * 3.14159265);
                return std::abs(x - at.x) < std::max(halfWidth, 0.6);
            },
            [=](double x, double y) { return lightStone(marble * (x < at.x ? 1.2 : 0.85), x, y); });
    }
}

void paintBrazier(Canvas& canvas, Point bowl) {
    paintBlock(canvas, bowl.x - 1.5, bowl.y + 1.0, bowl.x + 1.5, bowl.y + 9.0, marble * 0.45);
    paintBlock(canvas, bowl.x - 3.0, bowl.y + 8.0, bowl.x + 3.0, bowl.y + 10.0, marble * 0.5);
    paintShape(
        canvas,
        {static_cast<int>(bowl.x) - 5, static_cast<int>(bowl.y) - 2, static_cast<int>(bowl.x) + 6,
         static_cast<int>(bowl.y) + 2},
        [=](double x, double y) {
            return y >= bowl.y - 1.5 && y < bowl.y + 1.5 &&
                   std::abs(x - bowl.x) < 4.5 - (y - bowl.y + 1.5) * 0.8;
        },
        [](double, double) { return rgb(70, 44, 40); });
    // Glow around the fire, then the flame itself.
    for (int y = static_cast<int>(bowl.y) - 30; y < static_cast<int>(bowl.y) + 30; ++y) {
        for (int x = static_cast<int>(bowl.x) - 30; x < static_cast<int>(bowl.x) + 30; ++x) {
            const double distance = length(x + 0.5 - bowl.x, (y + 0.5 - bowl.y + 4.0) * 1.2);
            canvas.add(x, y,
                       rgb(255, 120, 40) *
                           (0.3 * std::exp(-distance / 6.0) + 0.04 * std::exp(-distance / 18.0)));
        }
    }
    paintFlame(canvas, {bowl.x, bowl.y - 1.0}, 8.0, 3.2);
}

}  // namespace

void paintTemple(Canvas& canvas) {
    paintSteps(canvas);
    paintInterior(canvas);
    for (int i = 0; i < columnCount; ++i) {
        paintColumn(canvas, columnX(i));
    }
    paintEntablature(canvas);
    paintPediment(canvas);
    paintBrazier(canvas, leftBrazier);
    paintBrazier(canvas, rightBrazier);
}

}  // namespace tempel
