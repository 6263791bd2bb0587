// The front of the temple's platform across the foot of the picture: its
// coping, a wall of squared blocks, the paved court before it, and in the
// middle a stairway running down from the platform towards us. Each step
// is a tread and a riser, both taller the nearer the step; the stairway's
// sides, the joints across the treads and those of the paving all recede to
// one vanishing point at the eye's height.
//
// Light: the moon behind the temple catches the nosings and the treads and
// leaves everything that faces us in shade; each brazier on the court
// lights the wall and the paving in three flat steps, domes on the wall
// and wider flattened ellipses on the court, and warms the coping's lip
// above its bowl brighter than the moon does. The
// stairway stands between the fires and takes their light only on the
// ends of its steps.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "tools/scene_pictures/quorvane_canvas.h"
#include "tools/scene_pictures/quorvane_layers.h"
#include "tools/scene_pictures/quorvane_palette.h"
#include "tools/scene_pictures/shapes.h"

namespace quorvane {

namespace {

constexpr Point vanishingPoint = {160.0, 96.0};

// Rows of the platform's edge: its moonlit top, its face, and the shadow
// under its lip.
constexpr int copingTop = platformY;
constexpr int copingFaceRows = 2;
constexpr int wallTop = copingTop + 1 + copingFaceRows + 1;
// The wall is two courses of blocks high; below it is the court.
constexpr int courseRows = 7;
constexpr int wallFoot = wallTop + 2 * courseRows;

struct Step {
    int treadRows;
    int riserRows;
};

// From the top, below the coping, down to the court.
constexpr std::array<Step, 4> steps = {{{2, 4}, {2, 5}, {3, 6}, {4, 7}}};
constexpr double stairHalfWidthAtTop = 50.0;

// Half the stairway's width where its side crosses row y.
double stairHalfWidth(double y) {
    return stairHalfWidthAtTop * (y - vanishingPoint.y) / (wallTop + 0.5 - vanishingPoint.y);
}

// What a pixel shows, each surface with an ink for no firelight and for
// the two steps of it.
enum class Surface {
    copingEdge,
    copingFace,
    lipShadow,
    wall,
    wallJoint,
    paving,
    pavingJoint,
    treadBack,
    tread,
    treadJoint,
    nosing,
    riserShadow,
    riser,
    riserJoint,
    cheekEdge,
    cheek,
    cheekInner,
    cheekEndTop,
    cheekEnd,
};

// Inks for no firelight and for its three steps.
constexpr std::array<std::array<Ink, 4>, 19> surfaceInks = {{
    {Ink::stone6, Ink::warm3, Ink::gold7, Ink::gold7},   // copingEdge
    {Ink::stone3, Ink::warm1, Ink::warm2, Ink::warm2},   // copingFace
    {Ink::night0, Ink::stone1, Ink::warm0, Ink::warm0},  // lipShadow
    {Ink::stone1, Ink::warm0, Ink::warm1, Ink::warm2},   // wall
    {Ink::night0, Ink::stone1, Ink::warm0, Ink::warm1},  // wallJoint
    {Ink::stone2, Ink::warm0, Ink::warm1, Ink::warm2},   // paving
    {Ink::stone1, Ink::stone1, Ink::warm0, Ink::warm1},  // pavingJoint
    {Ink::stone4, Ink::warm1, Ink::warm2, Ink::warm2},   // treadBack
    {Ink::stone5, Ink::warm1, Ink::warm2, Ink::warm2},   // tread
    {Ink::stone4, Ink::warm1, Ink::warm2, Ink::warm2},   // treadJoint
    {Ink::stone6, Ink::warm2, Ink::gold7, Ink::gold7},   // nosing
    {Ink::night0, Ink::stone1, Ink::warm0, Ink::warm0},  // riserShadow
    {Ink::stone2, Ink::warm0, Ink::warm1, Ink::warm1},   // riser
    {Ink::stone1, Ink::stone1, Ink::warm0, Ink::warm0},  // riserJoint
    {Ink::stone5, Ink::warm1, Ink::warm2, Ink::warm3},   // cheekEdge
    {Ink::stone3, Ink::warm0, Ink::warm1, Ink::warm2},   // cheek
    {Ink::stone1, Ink::stone1, Ink::warm0, Ink::warm0},  // cheekInner
    {Ink::stone6, Ink::warm3, Ink::gold7, Ink::gold7},   // cheekEndTop
    {Ink::stone2, Ink::warm0, Ink::warm1, Ink::warm1},   // cheekEnd
}};

// The middle of the light's arcs on the wall, level with the bowl's rim,
// and how far its three steps reach up the wall: the bowl hides the flame
// from the wall's foot, so the light climbs the wall in domes.
constexpr int wallLightY = 178;
constexpr std::array<int, 3> wallReach = {34, 22, 11};

// The court seen from above the fires: a pixel row down it covers more
// ground the nearer it is to the wall, so the pools on the paving are
// flattened ellipses round the brazier's foot, and they reach further than
// on the wall, which the light strikes at a slant.
constexpr int poolY = 188;
constexpr int foreshortening = 22;  // tenths
constexpr std::array<int, 3> courtReach = {42, 28, 16};

// The step of firelight, 0 to 3, at (x, y): on the wall by the distance
// from the middle of its arcs, on the court by the distance along the
// ground to the brazier's foot, so the light's edge bends where wall meets
// court, as light on two faces does. The bowl stands between the flame and
// the ground under it, which lies in its shadow. Decided in whole numbers,
// so no pixel lands on a rounding edge.
int firelightAt(int x, int y) {
    int level = 0;
    for (const int centre : brazierX) {
        const int dx = x - centre;
        const bool court = y >= wallFoot;
        if (court && std::abs(dx) < 12 && y >= brazierFootY - 4 && y <= brazierFootY + 1) {
            continue;
        }
        const int dy = court ? (y - poolY) * foreshortening / 10 : y - wallLightY;
        const std::array<int, 3>& reaches = court ? courtReach : wallReach;
        const int squared = dx * dx + dy * dy;
        for (std::size_t step = 0; step < reaches.size(); ++step) {
            if (squared < reaches[step] * reaches[step]) {
                level = std::max(level, static_cast<int>(step) + 1);
            }
        }
    }
    return level;
}

// Pixels from where a line enters row y to where it leaves, so that a
// joint runs unbroken however shallow it lies.
bool lineCrossesRow(double enterX, double leaveX, int x) {
    const int enter = static_cast<int>(std::floor(enterX));
    const int leave = static_cast<int>(std::floor(leaveX));
    return x == enter || (x >= std::min(enter, leave) && x <= std::max(enter, leave) && x != leave);
}

// A receding joint through the point (frontX, frontY), where it crosses
// the middle of row y.
double recedingX(double frontX, double frontY, double y) {
    const double t = (y - vanishingPoint.y) / (frontY - vanishingPoint.y);
    return vanishingPoint.x + (frontX - vanishingPoint.x) * t;
}

// Joints every `spacing` pixels along a front edge, from firstX; each
// recedes from that edge towards the vanishing point.
bool recedingJoint(int firstX, int spacing, double frontY, int x, int y) {
    for (int front = firstX; front < pictureWidth + 4 * spacing; front += spacing) {
        if (lineCrossesRow(recedingX(front, frontY, y + 0.5), recedingX(front, frontY, y + 1.5),
                           x)) {
            return true;
        }
    }
    return false;
}

// The same joints where they drop straight down a face below that edge.
bool uprightJoint(int firstX, int spacing, int x) {
    return x >= firstX && (x - firstX) % spacing == 0;
}

// The wall's blocks, courseRows high, in lengths that repeat every
// 140 pixels; the lower course is moved on so no joints line up.
Surface wallAt(int x, int y) {
    constexpr int blockLengths[] = {30, 24, 34, 26, 26};
    constexpr int pattern = 140;
    const int course = (y - wallTop) / courseRows;
    const int row = (y - wallTop) % courseRows;
    if (row == courseRows - 1) {
        return Surface::wallJoint;
    }
    const int along = (x + (course == 0 ? 0 : 71)) % pattern;
    int joint = 0;
    for (const int blockLength : blockLengths) {
        if (along == joint) {
            return Surface::wallJoint;
        }
        joint += blockLength;
    }
    return Surface::wall;
}

// The court's paving: rows of slabs that grow towards us, cut by joints
// that recede.
Surface pavingAt(int x, int y) {
    constexpr int slabFronts[] = {184, 191, 200};
    constexpr int spacing = 34;
    int slabRow = 0;
    for (const int front : slabFronts) {
        if (y == front - 1) {
            return Surface::pavingJoint;
        }
        if (y < front) {
            break;
        }
        ++slabRow;
    }
    // Out by the fires the receding joints lie so flat they read as
    // scratches: there the court shows its courses alone.
    constexpr int jointReach = 96;
    const int first = slabRow % 2 == 0 ? -10 : 7;
    const bool receding = std::abs(x - pictureWidth / 2) < jointReach;
    return receding && recedingJoint(first, spacing, 200.0, x, y) ? Surface::pavingJoint
                                                                  : Surface::paving;
}

// The stairway, if row y of it reaches x: which part of which step.
bool stairAt(int x, int y, Surface& surface) {
    int top = wallTop;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step step = steps[i];
        const int nosingY = top + step.treadRows - 1;
        const int bottom = top + step.treadRows + step.riserRows;
        if (y < bottom) {
            // Treads recede, so their ends slope; a riser stands at one
            // depth, so its ends are upright, level with its nosing.
            const double rowY = y < nosingY ? y + 0.5 : nosingY + 1.0;
            const double halfWidth = stairHalfWidth(rowY);
            if (std::abs(x + 0.5 - vanishingPoint.x) > halfWidth) {
                return false;
            }
            const int firstJoint = i % 2 == 0 ? -300 : -280;
            if (y < nosingY) {
                const bool joint = recedingJoint(firstJoint, 40, nosingY + 1.0, x, y);
                surface =
                    joint ? Surface::treadJoint : (y == top ? Surface::treadBack : Surface::tread);
            } else if (y == nosingY) {
                surface = Surface::nosing;
            } else if (y == nosingY + 1) {
                surface = Surface::riserShadow;
            } else {
                surface = uprightJoint(firstJoint, 40, x) ? Surface::riserJoint : Surface::riser;
            }
            return true;
        }
        top = bottom;
    }
    return false;
}

constexpr int stairBottom = [] {
    int bottom = wallTop;
    for (const Step step : steps) {
        bottom += step.treadRows + step.riserRows;
    }
    return bottom;
}();

// The low side walls that hold the flight, from the coping down to the
// court: their tops seen as a band beside the steps, lit along the outer
// edge, their inner faces in shade where the upright riser ends leave a
// gap, and at the foot their front ends, which face us.
constexpr int cheekWidth = 5;
constexpr int cheekEndRows = 4;

bool cheekAt(int x, int y, Surface& surface) {
    if (y <= copingTop + copingFaceRows + 1 || y >= stairBottom) {
        return false;
    }
    const double fromAxis = std::abs(x + 0.5 - vanishingPoint.x);
    const double inner = stairHalfWidth(y + 0.5);
    if (fromAxis > inner + cheekWidth) {
        return false;
    }
    if (y >= stairBottom - cheekEndRows) {
        surface = y == stairBottom - cheekEndRows ? Surface::cheekEndTop : Surface::cheekEnd;
    } else if (fromAxis <= inner + 1.0) {
        surface = Surface::cheekInner;
    } else {
        surface = fromAxis > inner + cheekWidth - 1.0 ? Surface::cheekEdge : Surface::cheek;
    }
    return true;
}

Surface surfaceAt(int x, int y) {
    if (y == copingTop) {
        return Surface::copingEdge;
    }
    // Over the flight the platform's edge is the top step's nosing: the
    // coping stops and the first riser drops from it.
    const bool overFlight = std::abs(x + 0.5 - vanishingPoint.x) < stairHalfWidth(wallTop + 0.5);
    if (y <= copingTop + copingFaceRows + 1 && overFlight) {
        return y == copingTop + 1 ? Surface::riserShadow : Surface::riser;
    }
    if (y <= copingTop + copingFaceRows) {
        return Surface::copingFace;
    }
    if (y == copingTop + copingFaceRows + 1) {
        return Surface::lipShadow;
    }
    Surface surface = Surface::wall;
    if (stairAt(x, y, surface) || cheekAt(x, y, surface)) {
        return surface;
    }
    return y < wallFoot ? wallAt(x, y) : pavingAt(x, y);
}

bool onStairs(int x, int y) {
    Surface surface = Surface::wall;
    return y > copingTop + copingFaceRows + 1 && stairAt(x, y, surface);
}

// How much firelight the pixel shows, 0 to 2.
int lightAt(Surface surface, int x, int y) {
    // The flames stand above the coping's lip and warm it over each bowl.
    constexpr double copingReach = 13.0;
    if (surface == Surface::copingEdge) {
        for (const int centre : brazierX) {
            if (std::abs(x + 0.5 - centre) < copingReach) {
                return 1;
            }
        }
    }
    if (onStairs(x, y)) {
        // One pixel at the end of each step, on the side of the nearer fire.
        const bool end = x < pictureWidth / 2 ? !onStairs(x - 1, y) : !onStairs(x + 1, y);
        return end && firelightAt(x, y) != 0 ? 1 : 0;
    }
    return firelightAt(x, y);
}

}  // namespace

void paintSteps(InkCanvas& canvas) {
    for (int y = platformY; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            const Surface surface = surfaceAt(x, y);
            const int light = lightAt(surface, x, y);
            canvas.set(
                x, y,
                surfaceInks[static_cast<std::size_t>(surface)][static_cast<std::size_t>(light)]);
        }
    }
}

}  // namespace quorvane
