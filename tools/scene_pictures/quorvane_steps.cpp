// The front of the temple's platform across the foot of the picture: its
// coping, a wall of squared blocks, the paved court before it, and in the
// middle a stairway running down from the platform towards us. Each step
// is a tread and a riser, both taller the nearer the step; the stairway's
// sides, the joints across the treads and those of the paving all recede to
// one vanishing point at the eye's height.
//
// Light: the moon behind the temple catches the nosings and the far paving
// and leaves everything that faces us in shade; each brazier on the court
// warms the wall behind it and the court before it in a few warm tones of
// the stone, a step more on the edges that face its flame, and the sides
// of the stairway and the outer ends of the treads.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "tools/scene_pictures/noise.h"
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
constexpr std::array<Step, 4> steps = {{{3, 3}, {3, 4}, {4, 5}, {5, 6}}};
constexpr double stairHalfWidthAtTop = 50.0;

// Half the stairway's width where its side crosses row y.
double stairHalfWidth(double y) {
    return stairHalfWidthAtTop * (y - vanishingPoint.y) / (wallTop + 0.5 - vanishingPoint.y);
}

// What a pixel shows, each surface with an ink for no firelight and for
// the two steps of it.
enum class Surface {
    copingEdge,
    copingChip,
    copingJoint,
    copingFace,
    copingFaceJoint,
    lipShadow,
    wall,
    weatheredWall,
    wallTopEdge,
    wallJoint,
    pavingFar,
    paving,
    pavingNear,
    pavingJoint,
    pavingEdge,
    treadBack,
    treadFar,
    tread,
    treadNear,
    treadJoint,
    nosing,
    wornNosing,
    riserShadow,
    riserShade,
    riser,
    riserJoint,
    cheekEdge,
    cheekRail,
    cheek,
    cheekInner,
    cheekEndTop,
    cheekEnd,
};

// Inks for no firelight and for its four steps: the first a barely warmed
// stone of the surface's own value, so the light fades into the cool stone;
// joints stay a step darker than their faces at every step. Faces reach
// the third step; the fourth is for edges turned to the flame.
constexpr int lightSteps = 4;
constexpr std::array<std::array<Ink, lightSteps + 1>, 32> surfaceInks = {{
    {Ink::stone6, Ink::warm3, Ink::warm3, Ink::gold7, Ink::gold7},    // copingEdge
    {Ink::stone5, Ink::warm2, Ink::warm2, Ink::warm3, Ink::warm3},    // copingChip
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},    // copingJoint
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},    // copingFace
    {Ink::stone1, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm1},   // copingFaceJoint
    {Ink::night0, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm0},   // lipShadow
    {Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm1, Ink::warm2},    // wall
    {Ink::stone2, Ink::glow0, Ink::glow1, Ink::warm1, Ink::warm2},    // weatheredWall
    {Ink::stone2, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm3},    // wallTopEdge
    {Ink::night0, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm1},   // wallJoint
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},    // pavingFar
    {Ink::stone2, Ink::glow0, Ink::glow1, Ink::warm1, Ink::warm2},    // paving
    {Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm1, Ink::warm1},    // pavingNear
    {Ink::stone1, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm1},   // pavingJoint
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm3},    // pavingEdge
    {Ink::stone3, Ink::glow0, Ink::glow1, Ink::warm1, Ink::warm1},    // treadBack
    {Ink::stone3, Ink::glow0, Ink::glow1, Ink::warm1, Ink::warm2},    // treadFar
    {Ink::stone4, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},    // tread
    {Ink::stone5, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm3},    // treadNear
    {Ink::stone2, Ink::glow0, Ink::glow0, Ink::warm0, Ink::warm1},    // treadJoint
    {Ink::stone6, Ink::warm2, Ink::warm3, Ink::warm3, Ink::gold7},    // nosing
    {Ink::stone5, Ink::warm1, Ink::warm2, Ink::warm2, Ink::warm3},    // wornNosing
    {Ink::night0, Ink::night0, Ink::stone1, Ink::glow0, Ink::warm0},  // riserShadow
    {Ink::stone1, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm0},   // riserShade
    {Ink::stone1, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm1},   // riser
    {Ink::night0, Ink::night0, Ink::stone1, Ink::glow0, Ink::warm0},  // riserJoint
    {Ink::stone6, Ink::warm3, Ink::warm3, Ink::gold7, Ink::gold7},    // cheekEdge
    {Ink::stone5, Ink::warm2, Ink::warm3, Ink::warm3, Ink::warm3},    // cheekRail
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},    // cheek
    {Ink::stone1, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm0},   // cheekInner
    {Ink::stone6, Ink::warm3, Ink::warm3, Ink::gold7, Ink::gold7},    // cheekEndTop
    {Ink::stone2, Ink::glow0, Ink::glow1, Ink::warm1, Ink::warm1},    // cheekEnd
}};

// Each fire warms the wall behind it in a halo and the court before it in
// a flat pool, three warm tones of the stone fading outwards; the tops of
// the wall's blocks, the coping's lip and the upper edges of the slabs,
// which face the flame, take a step more. The reach wanders with the
// direction and breaks into loose clusters, so no step ends in a ring.
constexpr int bowlY = wallFoot;
constexpr double wallHalfWidth = 30.0;
constexpr double wallHalfHeight = 40.0;
constexpr int poolY = brazierFootY - 1;
constexpr double courtReach = 60.0;
constexpr double courtStretch = 3.2;  // rows count for more: foreshortened

// The steps' edges as shares of the reach, brightest first.
constexpr std::array<double, 3> stepEdges = {0.3, 0.55, 0.85};

// The bowl hides the flame from the ground right under it: a small soft
// contact shadow, two rows deep, the width of the legs.
constexpr double shadowHalfWidth = 12.0;
constexpr double shadowHalfHeight = 2.0;

// Faces take three steps of firelight; the fourth is kept for edges that
// face the flame.
constexpr int faceSteps = 3;

// The firelight that would fall on pixel (x, y), 0 to faceSteps.
int firelightAt(int x, int y) {
    int strongest = 0;
    for (std::size_t i = 0; i < std::size(brazierX); ++i) {
        const int centre = brazierX[i];
        const double dx = x + 0.5 - centre;
        const bool court = y >= wallFoot;
        const double across = court ? dx / courtReach : dx / wallHalfWidth;
        const double down = court ? (y + 0.5 - poolY) * courtStretch / courtReach
                                  : (y + 0.5 - bowlY) / wallHalfHeight;
        const double angle = std::atan2(down, across);
        const double wander =
            valueNoise(angle * 4.0 + 11.0 * static_cast<double>(i), 0.5, 0x6f1au) - 0.5;
        // Loose clusters a few pixels across break each step's edge, so
        // the halo fades out in patches, not in rings.
        const double clusters =
            valueNoise((x + 0.5) / 5.0, (y + 0.5) / 3.5, 0x5a3cu + static_cast<unsigned>(i)) - 0.5;
        const double share = length(across, down) / (1.0 + 0.3 * wander + 0.35 * clusters);
        int light = 0;
        for (std::size_t edge = 0; edge < stepEdges.size(); ++edge) {
            if (share < stepEdges[edge]) {
                light = faceSteps - static_cast<int>(edge);
                break;
            }
        }
        const double sx = dx / shadowHalfWidth;
        const double sy = (y + 0.5 - brazierFootY) / shadowHalfHeight;
        if (court && sx * sx + sy * sy < 1.0) {
            light = std::max(0, light - 2);
        }
        strongest = std::max(strongest, light);
    }
    return strongest;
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

// A pixel of the wall: its surface and the middle of the block it belongs
// to (a joint belongs to the block on its right and above it).
struct WallPixel {
    Surface surface;
    Point blockCentre;
};

// The wall's blocks, courseRows high, in lengths that repeat every
// 140 pixels; the lower course is moved on so no joints line up.
WallPixel wallAt(int x, int y) {
    constexpr int blockLengths[] = {30, 24, 34, 26, 26};
    constexpr int pattern = 140;
    const int course = (y - wallTop) / courseRows;
    const int row = (y - wallTop) % courseRows;
    const int shifted = x + (course == 0 ? 0 : 71);
    const int along = shifted % pattern;
    int joint = 0;
    int index = 0;
    for (const int blockLength : blockLengths) {
        if (along < joint + blockLength) {
            break;
        }
        joint += blockLength;
        ++index;
    }
    const Point centre = {x - along + joint + blockLengths[index] / 2.0,
                          wallTop + course * courseRows + courseRows / 2.0};
    if (row == courseRows - 1 || along == joint) {
        return {Surface::wallJoint, centre};
    }
    if (row == 0) {
        return {Surface::wallTopEdge, centre};
    }
    // A few blocks are weathered paler than their neighbours, so the wall
    // is laid of stones and not printed.
    const int block = (shifted / pattern) * 5 + index;
    const unsigned mix = static_cast<unsigned>(block * 7 + course * 3) * 2654435761u;
    return {(mix >> 28) % 4u == 0u ? Surface::weatheredWall : Surface::wall, centre};
}

// The court's paving: rows of slabs that grow towards us, cut by joints
// that recede to the stairway's vanishing point; the far rows catch more of
// the moon behind the temple.
Surface pavingAt(int x, int y) {
    constexpr int slabFronts[] = {179, 187, 196};
    constexpr int spacing = 34;
    int slabRow = 0;
    bool upperEdge = false;
    for (const int front : slabFronts) {
        if (y == front - 1) {
            return Surface::pavingJoint;
        }
        if (y < front) {
            break;
        }
        upperEdge = y == front;
        ++slabRow;
    }
    constexpr std::array<Surface, 3> slabs = {Surface::pavingFar, Surface::paving,
                                              Surface::pavingNear};
    const int first = slabRow % 2 == 0 ? -10 : 7;
    if (recedingJoint(first, spacing, 200.0, x, y)) {
        return Surface::pavingJoint;
    }
    return upperEdge ? Surface::pavingEdge : slabs[static_cast<std::size_t>(std::min(slabRow, 2))];
}

// A few short stretches of each nosing are chipped and catch less of the
// moon, fixed by the step's number so every run paints the same.
bool wornAt(int x, int step) {
    const unsigned mix = static_cast<unsigned>(x / (2 + step % 3)) * 2654435761u ^
                         static_cast<unsigned>(step + 1) * 40503u;
    return (mix >> 13) % (5u + 2u * static_cast<unsigned>(step % 4)) == 0u;
}

// A few nosings are broken out by hand, two or three pixels long: the
// lost stone shows the tread's shadow and a notch in the riser below.
struct Chip {
    int step;
    int fromX;
    int length;
};
constexpr Chip chips[] = {{0, 131, 2}, {1, 183, 3}, {2, 118, 2}, {3, 199, 3}, {3, 146, 2}};

bool chippedAt(int x, int step) {
    return std::ranges::any_of(chips, [&](const Chip& chip) {
        return chip.step == step && x >= chip.fromX && x < chip.fromX + chip.length;
    });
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
            // Each step is laid of slabs of its own lengths, so no joint
            // lines up with the one above it.
            constexpr std::array<int, 4> firstJoints = {-300, -277, -291, -262};
            constexpr std::array<int, 4> slabLengths = {37, 43, 33, 46};
            const int firstJoint = firstJoints[i];
            const int slabLength = slabLengths[i];
            if (y < nosingY) {
                const bool joint = recedingJoint(firstJoint, slabLength, nosingY + 1.0, x, y);
                // Each tread a step lighter towards us, under the moon and
                // nearer the fires.
                constexpr std::array<Surface, 4> treads = {Surface::treadFar, Surface::tread,
                                                           Surface::tread, Surface::treadNear};
                const Surface face = treads[i];
                surface = joint ? Surface::treadJoint : (y == top ? Surface::treadBack : face);
            } else if (y == nosingY) {
                surface = chippedAt(x, static_cast<int>(i)) ? Surface::treadJoint
                          : wornAt(x, static_cast<int>(i))  ? Surface::wornNosing
                                                            : Surface::nosing;
            } else if (y == nosingY + 1) {
                surface = Surface::riserShadow;
            } else if (y == nosingY + 2) {
                surface = Surface::riserShade;  // the drop under the nosing
            } else {
                surface = uprightJoint(firstJoint, slabLength, x) ||
                                  (chippedAt(x, static_cast<int>(i)) && y == nosingY + 3)
                              ? Surface::riserJoint
                              : Surface::riser;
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
constexpr int cheekWidth = 6;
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
        // The rail along the top: a moonlit arris and the rounded face
        // below it, two pixels that carry the wall's line down the flight.
        surface = fromAxis > inner + cheekWidth - 1.0   ? Surface::cheekEdge
                  : fromAxis > inner + cheekWidth - 2.0 ? Surface::cheekRail
                                                        : Surface::cheek;
    }
    return true;
}

// The coping is laid in long slabs; at each joint its lit edge dips and a
// dark seam runs down its face, and here and there the edge is chipped.
constexpr int copingSlab = 37;
constexpr int firstCopingJoint = 26;

Surface copingAt(int x, int y) {
    const bool joint = (x - firstCopingJoint + 4 * copingSlab) % copingSlab == 0;
    if (y == copingTop) {
        return joint ? Surface::copingJoint
                     : (wornAt(x, 11) ? Surface::copingChip : Surface::copingEdge);
    }
    return joint ? Surface::copingFaceJoint : Surface::copingFace;
}

Surface surfaceAt(int x, int y) {
    if (y == copingTop) {
        return copingAt(x, y);
    }
    // Over the flight the platform's edge is the top step's nosing: the
    // coping stops and the first riser drops from it.
    const bool overFlight = std::abs(x + 0.5 - vanishingPoint.x) < stairHalfWidth(wallTop + 0.5);
    if (y <= copingTop + copingFaceRows + 1 && overFlight) {
        return y == copingTop + 1 ? Surface::riserShadow : Surface::riser;
    }
    if (y <= copingTop + copingFaceRows) {
        return copingAt(x, y);
    }
    if (y == copingTop + copingFaceRows + 1) {
        return Surface::lipShadow;
    }
    Surface surface = Surface::wall;
    if (stairAt(x, y, surface) || cheekAt(x, y, surface)) {
        return surface;
    }
    return y < wallFoot ? wallAt(x, y).surface : pavingAt(x, y);
}

// The steps' ends nearest the braziers: light from the side, strongest
// at the end of each tread and on the lower steps, nearer the flames, and
// reaching a good way in, so only the middle of each tread keeps the cool
// moonlight.
int stairEndLight(Surface surface, int x, int y) {
    // The side walls of the flight face the fires: warmer towards the
    // court, brightest along their lit edges.
    const bool cheek = surface == Surface::cheek || surface == Surface::cheekRail ||
                       surface == Surface::cheekEdge || surface == Surface::cheekEnd ||
                       surface == Surface::cheekEndTop;
    if (cheek) {
        const int level = std::min(2, (y - wallTop) / 11 + 1);
        const bool edge = surface == Surface::cheekEdge || surface == Surface::cheekEndTop;
        return level + (edge ? 1 : 0);
    }
    const bool takes = surface == Surface::tread || surface == Surface::treadFar ||
                       surface == Surface::treadBack || surface == Surface::treadNear ||
                       surface == Surface::nosing || surface == Surface::wornNosing ||
                       surface == Surface::riser;
    if (!takes) {
        return 0;
    }
    const double fromEnd = stairHalfWidth(y + 0.5) - std::abs(x + 0.5 - vanishingPoint.x);
    // The warmth reaches further in on the lower steps, nearer the fires.
    const double reach = 3.0 + (y - wallTop) / 4.0;
    // The warmth fades in towards the middle through its steps, each edge
    // eased by a checker a pixel or two wide, so no step ends in a square.
    const double level = 3.0 - fromEnd / reach - (stairBottom - y) / 30.0;
    const double checker = (x + y) % 2 == 0 ? 0.25 : -0.25;
    const double dithered = level + checker;
    if (dithered <= 0.0) {
        return 0;
    }
    const bool edge = surface == Surface::nosing || surface == Surface::wornNosing;
    return std::min(lightSteps, static_cast<int>(dithered) + (edge ? 1 : 0));
}

// How much firelight the pixel shows, 0 to lightSteps.
int lightAt(Surface surface, int x, int y) {
    const int fire = firelightAt(x, y);
    // The flames stand above the coping's lip and light it brighter than
    // the wall below; the top edges of the blocks and of the slabs catch
    // it a step brighter than the faces under them.
    switch (surface) {
        case Surface::copingEdge:
        case Surface::copingChip:
        case Surface::copingJoint:
            return std::min(lightSteps, fire + 1);
        case Surface::wallTopEdge:
        case Surface::pavingEdge:
            return fire > 0 ? std::min(lightSteps, fire + 1) : 0;
        case Surface::copingFace:
        case Surface::wall:
        case Surface::weatheredWall:
        case Surface::wallJoint:
        case Surface::pavingFar:
        case Surface::paving:
        case Surface::pavingNear:
        case Surface::pavingJoint:
            return fire;
        default:
            break;
    }
    return stairEndLight(surface, x, y);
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
