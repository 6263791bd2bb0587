// The stairway from the temple down the rock to the water, between two low
// walls: each step a tread seen from above, its lit nosing, the shadow the
// nosing casts on the riser below, and the riser. Seen from near the water
// the risers show more than the treads, and more the nearer they are.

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

// Rows of each step, top down; they add up to the rock's height.
constexpr std::array<int, 8> stepHeights = {3, 3, 3, 3, 4, 4, 4, 4};
// Half width of the treads between the walls, at the top and at the water:
// the flight widens towards the viewer along straight edges.
constexpr double topHalfWidth = 20.0;
constexpr double bottomHalfWidth = 27.0;
constexpr int wallWidth = 4;

constexpr int sumOfSteps() {
    int sum = 0;
    for (const int height : stepHeights) {
        sum += height;
    }
    return sum;
}
static_assert(plateauY + sumOfSteps() == waterLine, "the stairs run down to the water");

enum class StepPart { tread, nosing, nosingShadow, riser };

// Which part of a step its row `row` (0 at the top) shows: a row of tread,
// the nosing's lit edge, and the riser under it, its top in the nosing's
// shadow.
StepPart partOfStep(int row) {
    if (row == 0) {
        return StepPart::tread;
    }
    if (row == 1) {
        return StepPart::nosing;
    }
    return row == 2 ? StepPart::nosingShadow : StepPart::riser;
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
// Light from the doorway down the top five steps, falling off as it goes:
// the top two treads warm whole, the next three only along the nosing's
// edge. It falls on the treads; the risers turn their backs to it, and
// only under the brightest nosings is their shadow a little warm.
constexpr std::array<StepInks, 5> doorLight = {{
    {Ink::warmMarble, Ink::warmMarbleLight, Ink::fireDark, Ink::marble5},
    {Ink::warmMarble, Ink::warmMarbleLight, Ink::fireDark, Ink::marble5},
    {Ink::marble4, Ink::warmMarbleLight, Ink::marble6, Ink::marble5},
    {Ink::marble4, Ink::warmMarble, Ink::marble6, Ink::marble5},
    {Ink::marble4, Ink::warmMarble, Ink::marble6, Ink::marble5},
}};
// The two pixels at each end of the light's strip: only the nosing warm,
// a step dimmer, so the strip rounds off instead of ending square.
constexpr StepInks doorLightEdge = {Ink::marble4, Ink::warmMarble, Ink::marble6, Ink::marble5};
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

// The doorway's light on step `step`, or none: a strip as wide as the door
// on the top tread, a pixel narrower at each end on each tread down, its
// ends dimmer, gone after the fifth.
const StepInks* doorLightOn(int step, int x) {
    if (step >= static_cast<int>(doorLight.size())) {
        return nullptr;
    }
    // Half pixels from the axis, so the flight's centre line between two
    // pixels needs no fraction.
    const int across = std::abs(2 * x + 1 - 2 * templeCentreX);
    const int halfWidth = doorRight - doorLeft - 2 * step;
    if (across >= halfWidth) {
        return nullptr;
    }
    return across >= halfWidth - 4 && step < 3 ? &doorLightEdge
                                               : &doorLight[static_cast<std::size_t>(step)];
}

double distanceToNearestBrazier(double x, double y) {
    return std::min(length(x - leftBrazier.x, y - leftBrazier.y),
                    length(x - rightBrazier.x, y - rightBrazier.y));
}

// The flight widens a step at a time, so each of the walls' one-pixel
// shifts falls on a tread's top row.
int halfWidthAt(int y) {
    int top = plateauY;
    for (const int height : stepHeights) {
        if (y < top + height) {
            break;
        }
        top += height;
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
    for (int step = 0; step < static_cast<int>(stepHeights.size()); ++step) {
        const int height = stepHeights[static_cast<std::size_t>(step)];
        for (int row = 0; row < height; ++row) {
            const int y = top + row;
            const int halfWidth = halfWidthAt(y);
            const StepPart part = partOfStep(row);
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
