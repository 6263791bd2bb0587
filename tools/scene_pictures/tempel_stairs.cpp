// The stairway from the temple down the rock to the water, between two low
// walls: each step a tread seen from above, its lit nosing, the shadow the
// nosing casts on the riser below, and the riser. Seen from above, the
// treads deepen towards the viewer; the door's light runs down the middle.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

// Each step top down: its rows, and how many of them its tread shows. Seen
// from above, the nearer a step the deeper its tread; the top step shows
// only its nosing under the plateau's edge. They add up to the rock's
// height.
struct Step {
    int height;
    int treadRows;
};
constexpr std::array<Step, 8> steps = {
    {{2, 0}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {4, 2}, {5, 2}, {5, 3}}};
// Half width of the treads between the walls, at the top and at the water:
// the flight widens towards the viewer along straight edges.
constexpr double topHalfWidth = 20.0;
constexpr double bottomHalfWidth = 27.0;
constexpr int wallWidth = 4;

constexpr int sumOfSteps() {
    int sum = 0;
    for (const Step& step : steps) {
        sum += step.height;
    }
    return sum;
}
static_assert(plateauY + sumOfSteps() == waterLine, "the stairs run down to the water");

enum class StepPart { tread, nosing, nosingShadow, riser };

// Which part of a step its row `row` (0 at the top) shows: the tread's
// rows, the nosing's lit edge, and the riser under it, its top in the
// nosing's shadow.
StepPart partOfStep(const Step& step, int row) {
    if (row < step.treadRows) {
        return StepPart::tread;
    }
    if (row == step.treadRows) {
        return StepPart::nosing;
    }
    return row == step.treadRows + 1 ? StepPart::nosingShadow : StepPart::riser;
}

// The four parts of a step in one light.
struct StepInks {
    Ink tread;
    Ink nosing;
    Ink nosingShadow;
    Ink riser;

    Ink of(StepPart part) const {
        switch (part) {
            case StepPart::tread:
                return tread;
            case StepPart::nosing:
                return nosing;
            case StepPart::nosingShadow:
                return nosingShadow;
            case StepPart::riser:
                return riser;
        }
        return riser;
    }
};

// Moonlight on the upper steps, and on the lower ones, whose risers stand
// darker above the water.
// The treads face the moon and stand two steps lighter than the risers,
// which face the viewer and are cooler; a dark line under each nosing
// parts the two planes.
constexpr StepInks moonlit = {Ink::marble3, Ink::marble2, Ink::stone2, Ink::marble5};
constexpr StepInks moonlitLow = {Ink::marble3, Ink::marble2, Ink::stone2, Ink::marble6};
// In the shadow the left wall casts across the steps.
constexpr StepInks wallShadow = {Ink::marble5, Ink::marble4, Ink::stone1, Ink::marble6};
// Light from the doorway in one lit path down the middle of the flight, on
// every step, narrowing as it goes and dimming a step on the nosings below
// the top three. It falls on the treads; the risers turn their backs to it,
// and only under the brightest nosings is their shadow a little warm.
constexpr StepInks doorLight = {Ink::warmMarble, Ink::warmMarbleLight, Ink::fireDark, Ink::marble5};
constexpr StepInks doorLightDim = {Ink::warmMarble, Ink::warmMarble, Ink::marble6, Ink::marble5};
// The pixel at each end of the path: only the nosing warm, so the path
// rounds off instead of ending square.
constexpr StepInks doorLightEdge = {Ink::marble3, Ink::warmMarble, Ink::stone2, Ink::marble5};
// The braziers' light on the two pixels of each tread nearest them.
constexpr StepInks brazierLight = {Ink::warmMarble, Ink::warmMarbleLight, Ink::fireDark,
                                   Ink::marble5};
// A little further in, only the nosing catches the fire; further still
// only the tread's far edge is warmed a step.
constexpr StepInks brazierSpill = {Ink::marble3, Ink::warmMarble, Ink::stone2, Ink::marble5};

// How far (x, y) on the flight lies from its end beside a brazier, in
// pixels; far beyond reach on the rows the braziers do not light.
int pixelsFromBrazierEnd(int x, int y, int halfWidth) {
    if (std::abs(y + 0.5 - leftBrazier.y) > 8.0) {
        return 99;
    }
    return std::min(x - (templeCentreX - halfWidth), templeCentreX + halfWidth - 1 - x);
}

// The doorway's light on step `step`, or none: a path as wide as the door
// on the top step, a pixel narrower on each step down, its ends dimmer.
const StepInks* doorLightOn(int step, int x) {
    // Half pixels from the axis, so the flight's centre line between two
    // pixels needs no fraction.
    const int across = std::abs(2 * x + 1 - 2 * templeCentreX);
    const int halfWidth = doorRight - doorLeft - step;
    if (across >= halfWidth) {
        return nullptr;
    }
    if (across >= halfWidth - 2) {
        return &doorLightEdge;
    }
    return step < 3 ? &doorLight : &doorLightDim;
}

double distanceToNearestBrazier(double x, double y) {
    return std::min(length(x - leftBrazier.x, y - leftBrazier.y),
                    length(x - rightBrazier.x, y - rightBrazier.y));
}

// The flight widens a step at a time, so each of the walls' one-pixel
// shifts falls on a tread's top row.
int halfWidthAt(int y) {
    int top = plateauY;
    for (const Step& step : steps) {
        if (y < top + step.height) {
            break;
        }
        top += step.height;
    }
    const double t = static_cast<double>(top - plateauY) / (waterLine - plateauY);
    return static_cast<int>(std::lround(topHalfWidth + (bottomHalfWidth - topHalfWidth) * t));
}

// The wall beside step `step`, rows top to bottom - 1. Where its edge
// steps out by a pixel the coping shows, lit.
void paintWall(InkPicture& picture, int step, int top, int bottom, bool left) {
    for (int y = top; y < bottom; ++y) {
        const int halfWidth = halfWidthAt(y);
        const int first = left ? templeCentreX - halfWidth - wallWidth : templeCentreX + halfWidth;
        const bool stepsOut = halfWidthAt(y - 1) < halfWidth;
        for (int i = 0; i < wallWidth; ++i) {
            const int x = first + i;
            const bool outer = left ? i == 0 : i == wallWidth - 1;
            const bool inner = left ? i == wallWidth - 1 : i == 0;
            Ink ink = Ink::marble4;
            if (outer) {
                ink = left ? Ink::marble4 : Ink::marble5;
                if (distanceToNearestBrazier(x + 0.5, y + 0.5) < 14.0) {
                    ink = Ink::gold;
                }
            } else if (inner) {
                // The left wall's inner face turns from the moon, the right
                // wall's towards it; both face the braziers behind the
                // other wall.
                ink = left ? Ink::marble6 : Ink::marble3;
                if (distanceToNearestBrazier(x + 0.5, y + 0.5) < 13.0) {
                    ink = Ink::warmMarble;
                }
            }
            if ((stepsOut && outer) || (y == top && step == 0)) {
                ink = Ink::marble2;
            }
            picture.set(x, y, ink);
        }
    }
}

}  // namespace

void paintStairs(InkPicture& picture) {
    int top = plateauY;
    for (int step = 0; step < static_cast<int>(steps.size()); ++step) {
        const int height = steps[static_cast<std::size_t>(step)].height;
        for (int row = 0; row < height; ++row) {
            const int y = top + row;
            const int halfWidth = halfWidthAt(y);
            const StepPart part = partOfStep(steps[static_cast<std::size_t>(step)], row);
            const bool facesUp = part == StepPart::tread || part == StepPart::nosing;
            // The left wall's shadow widens down the flight, as the moon
            // stands high on the left.
            const int shadowWidth = 2 + (step * 2) / 3;
            for (int x = templeCentreX - halfWidth; x < templeCentreX + halfWidth; ++x) {
                const bool inWallShadow = x < templeCentreX - halfWidth + shadowWidth;
                const int fromFire = pixelsFromBrazierEnd(x, y, halfWidth);
                const StepInks* inks = step < 4 ? &moonlit : &moonlitLow;
                if (const StepInks* door = doorLightOn(step, x); door != nullptr && facesUp) {
                    inks = door;
                } else if (facesUp && fromFire < 2) {
                    inks = &brazierLight;
                } else if (part == StepPart::nosing && fromFire < 5 + (y % 2)) {
                    inks = &brazierSpill;
                } else if (inWallShadow) {
                    inks = &wallShadow;
                }
                picture.set(x, y, inks->of(part));
            }
        }
        paintWall(picture, step, top, top + height, true);
        paintWall(picture, step, top, top + height, false);
        top += height;
    }
}

}  // namespace tempel
