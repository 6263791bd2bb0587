// The front of the temple's platform across the foot of the picture: its
// coping, a wall of squared blocks, the paved court before it, and in the
// middle a stairway running down from the platform towards us. Each step
// is a tread and a riser, both taller the nearer the step; the stairway's
// sides, the joints across the treads and those of the paving all recede to
// one vanishing point at the eye's height.
//
// Light: the moon behind the temple catches the nosings and the court's
// paving and leaves the wall, which faces us, in shade, so wall and court
// stand apart; the braziers light every surface by one rule, by its
// distance from the flames, the way it faces them and the bowl's shadow,
// in a few flat warm tones of the stone, a step more on edges turned to
// the flame.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <optional>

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
    cheekEdgeSoft,
};

// Inks for no firelight and for its four steps: the first a barely warmed
// stone of the surface's own value, so the light fades into the cool stone;
// joints stay a step darker than their faces at every step. Faces reach
// the third step; the fourth is for edges turned to the flame.
constexpr int lightSteps = 4;
constexpr std::array<std::array<Ink, lightSteps + 1>, 33> surfaceInks = {{
    {Ink::stone6, Ink::warm3, Ink::warm3, Ink::gold7, Ink::gold7},   // copingEdge
    {Ink::stone5, Ink::warm2, Ink::warm2, Ink::warm3, Ink::warm3},   // copingChip
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},   // copingJoint
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},   // copingFace
    {Ink::stone1, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm1},  // copingFaceJoint
    {Ink::night0, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm0},  // lipShadow
    {Ink::stone1, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm1},  // wall
    {Ink::stone2, Ink::stone2, Ink::glow0, Ink::warm0, Ink::warm1},  // weatheredWall
    {Ink::stone2, Ink::glow0, Ink::glow1, Ink::warm1, Ink::warm2},   // wallTopEdge
    {Ink::night0, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm1},  // wallJoint
    {Ink::stone4, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},   // pavingFar
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},   // paving
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},   // pavingNear
    {Ink::stone2, Ink::glow0, Ink::glow0, Ink::warm0, Ink::warm1},   // pavingJoint
    {Ink::stone4, Ink::warm1, Ink::warm1, Ink::warm2, Ink::warm3},   // pavingEdge
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm1, Ink::warm2},   // treadBack
    {Ink::stone5, Ink::warm1, Ink::warm2, Ink::warm2, Ink::warm3},   // treadFar
    {Ink::stone5, Ink::warm1, Ink::warm2, Ink::warm2, Ink::warm3},   // tread
    {Ink::stone5, Ink::warm1, Ink::warm2, Ink::warm3, Ink::warm3},   // treadNear
    {Ink::stone3, Ink::glow0, Ink::glow1, Ink::warm1, Ink::warm1},   // treadJoint
    {Ink::stone7, Ink::warm3, Ink::warm3, Ink::gold7, Ink::gold7},   // nosing
    {Ink::stone6, Ink::warm2, Ink::warm3, Ink::warm3, Ink::warm3},   // wornNosing
    {Ink::night0, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm0},  // riserShadow
    {Ink::stone1, Ink::glow0, Ink::glow0, Ink::warm0, Ink::warm1},   // riserShade
    {Ink::stone2, Ink::glow0, Ink::warm0, Ink::warm0, Ink::warm1},   // riser
    {Ink::stone1, Ink::stone1, Ink::glow0, Ink::glow0, Ink::warm0},  // riserJoint
    {Ink::stone6, Ink::stone6, Ink::warm3, Ink::warm3, Ink::gold7},  // cheekEdge
    {Ink::stone5, Ink::warm2, Ink::warm2, Ink::warm3, Ink::warm3},   // cheekRail
    {Ink::stone3, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},   // cheek
    {Ink::stone1, Ink::stone1, Ink::glow0, Ink::warm0, Ink::warm0},  // cheekInner
    {Ink::stone6, Ink::warm3, Ink::warm3, Ink::gold7, Ink::gold7},   // cheekEndTop
    {Ink::stone2, Ink::glow0, Ink::glow1, Ink::warm1, Ink::warm1},   // cheekEnd
    {Ink::stone4, Ink::glow1, Ink::warm1, Ink::warm2, Ink::warm2},   // cheekEdgeSoft
}};

// The fires light the stone by one rule: each flame is a short column of
// points above its bowl, and a surface takes from each point the light that
// reaches it, weaker with the square of the distance, stronger the more the
// surface turns to the flame, and none where the bowl stands between them.
// So the wall behind a brazier glows round the flame but lies dark in the
// bowl's shadow below its rim, the court is lit in a ring beyond the dark
// under the bowl, risers facing the flames catch more than the treads it
// grazes, and the light falls away along the steps. Space is measured in
// pixels at the braziers' depth; a row of the court lies deeper the nearer
// it is to the horizon.
constexpr double horizonY = 96.0;
constexpr double depthScale = 110.0;

// How much farther than the braziers row y of the court lies, as a factor.
double courtScale(double y) {
    return (brazierFootY + 1.0 - horizonY) / (y - horizonY);
}

// Across is measured from each brazier at the depth of the point, so the
// glow on the wall stands behind its flame.
struct Place {
    double x;       // the column in the picture
    double scale;   // pixels at the braziers' depth to one at the point's
    double height;  // above the court
    double depth;   // behind the braziers
};

Place courtPlace(double x, double y) {
    const double scale = courtScale(y);
    return {x, scale, 0.0, depthScale * (scale - 1.0)};
}

// A point on the wall's face, or on a face standing at the depth of row
// `footY` of the court.
Place uprightPlace(double x, double y, double footY) {
    const double scale = courtScale(footY);
    return {x, scale, (footY - y) * scale, depthScale * (scale - 1.0)};
}

constexpr double bowlRimHeight = 17.0;
constexpr double bowlRadius = 8.0;
constexpr std::array<double, 5> flameHeights = {24.0, 27.0, 30.0, 33.0, 36.0};
// The flame is as wide as the coals, so the bowl's shadow has a soft edge.
constexpr std::array<double, 9> flameSpread = {-5.0, -3.75, -2.5, -1.25, 0.0, 1.25, 2.5, 3.75, 5.0};
constexpr double flamePower = 260.0;

struct Facing {
    double x;
    double height;
    double depth;
};

constexpr Facing facingUp = {0.0, 1.0, 0.0};
constexpr Facing facingUs = {0.0, 0.0, -1.0};

// The firelight on a surface at `at` turned towards `normal`; the bowl
// casts its shadow only if `bowlCasts`.
double firelight(Place at, Facing normal, bool bowlCasts = true) {
    double light = 0.0;
    for (const int brazier : brazierX) {
        for (const double flame : flameHeights) {
            for (const double spread : flameSpread) {
                const double dx = (at.x - brazier - spread) * at.scale;
                const double dh = at.height - flame;
                const double dd = at.depth;
                const double distance = std::sqrt(dx * dx + dh * dh + dd * dd);
                const double turned =
                    -(normal.x * dx + normal.height * dh + normal.depth * dd) / distance;
                if (turned <= 0.0) {
                    continue;
                }
                // Where the ray passes the bowl's rim, is it inside the bowl?
                if (bowlCasts && at.height < bowlRimHeight) {
                    const double t = (flame - bowlRimHeight) / (flame - at.height);
                    if (length(dx * t, dd * t) < bowlRadius) {
                        continue;
                    }
                }
                light += flamePower * turned / (distance * distance);
            }
        }
    }
    return light / static_cast<double>(flameHeights.size() * flameSpread.size());
}

// The light at which a face takes each step of warmth.
constexpr std::array<double, 3> stepEdges = {0.03, 0.06, 0.12};

int firelightSteps(double light) {
    int level = 0;
    for (const double edge : stepEdges) {
        level += light >= edge ? 1 : 0;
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

// The court's paving: rows of slabs that deepen towards us, cut by joints
// that recede to the stairway's vanishing point, alternate rows set on by
// half a slab; the far rows catch more of the moon behind the temple.
constexpr std::array<int, 4> slabFronts = {177, 183, 190, 198};
constexpr int slabSpacing = 30;
constexpr double slabFrontY = 200.0;

struct Slab {
    int row;
    int column;
};

int slabRowAt(int y) {
    int row = 0;
    for (const int front : slabFronts) {
        if (y < front) {
            break;
        }
        ++row;
    }
    return row;
}

int slabFirstJoint(int row) {
    return row % 2 == 0 ? -10 : -10 + slabSpacing / 2;
}

// Where a point of the court lies on the front edge, followed back along
// its receding line.
double frontXAt(double x, double y) {
    return vanishingPoint.x +
           (x - vanishingPoint.x) * (slabFrontY - vanishingPoint.y) / (y - vanishingPoint.y);
}

Slab slabAt(int x, int y) {
    const int row = slabRowAt(y);
    const double along = frontXAt(x + 0.5, y + 0.5) - slabFirstJoint(row);
    return {row, static_cast<int>(std::floor(along / slabSpacing))};
}

Surface pavingAt(int x, int y) {
    const int row = slabRowAt(y);
    if (row < static_cast<int>(slabFronts.size()) &&
        y == slabFronts[static_cast<std::size_t>(row)] - 1) {
        return Surface::pavingJoint;
    }
    if (recedingJoint(slabFirstJoint(row), slabSpacing, slabFrontY, x, y)) {
        return Surface::pavingJoint;
    }
    const bool upperEdge = row > 0 && y == slabFronts[static_cast<std::size_t>(row) - 1];
    constexpr std::array<Surface, 3> slabs = {Surface::pavingFar, Surface::paving,
                                              Surface::pavingNear};
    return upperEdge ? Surface::pavingEdge : slabs[static_cast<std::size_t>(std::min(row, 2))];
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

// Each step is laid of slabs of its own lengths, so no joint lines up with
// the one above it.
constexpr std::array<int, 4> stepFirstJoints = {-300, -277, -291, -262};
constexpr std::array<int, 4> stepSlabLengths = {37, 43, 33, 46};

// The step whose tread or riser holds row y, and the rows of its tread.
struct StepRows {
    std::size_t index;
    int top;
    int nosingY;
};

std::optional<StepRows> stepRowsAt(int y) {
    int top = wallTop;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int bottom = top + steps[i].treadRows + steps[i].riserRows;
        if (y >= top && y < bottom) {
            return StepRows{i, top, top + steps[i].treadRows - 1};
        }
        top = bottom;
    }
    return std::nullopt;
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
            const int firstJoint = stepFirstJoints[i];
            const int slabLength = stepSlabLengths[i];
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
        // The rail's outer edge crosses this pixel: a mid tone eases its
        // stair where it covers a fair share.
        const double covered = inner + cheekWidth - (fromAxis - 0.5);
        if (covered >= 0.3 && y < stairBottom - cheekEndRows) {
            surface = Surface::cheekEdgeSoft;
            return true;
        }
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

// Where the coping's top shows the sky behind it: the worn, rounded
// corners either side of each joint, and a few arrises broken out, so its
// lit edge reads as laid slabs and not as one ruled line.
struct Break {
    int fromX;
    int length;
};
constexpr Break brokenArrises[] = {{71, 3}, {142, 2}, {236, 4}, {297, 2}};

bool copingGapAt(int x) {
    const int fromJoint = (x - firstCopingJoint + 4 * copingSlab) % copingSlab;
    return fromJoint == 0 || fromJoint == 1 ||
           std::ranges::any_of(brokenArrises, [&](const Break& gap) {
               return x >= gap.fromX && x < gap.fromX + gap.length;
           });
}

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

// A point of the stairway: it climbs from the court at its foot to the
// platform's top at the wall, so its rows lie between their depths.
Place stairPlace(double x, double y) {
    const double climb = std::clamp((stairBottom - y) / (stairBottom - wallTop), 0.0, 1.0);
    const double scale =
        courtScale(stairBottom) + (courtScale(wallFoot) - courtScale(stairBottom)) * climb;
    const double platformHeight = (wallFoot - copingTop) * courtScale(wallFoot);
    return {x, scale, platformHeight * climb, depthScale * (scale - 1.0)};
}

// Where a surface lies and which way it faces; its edges turned to the
// flame (a lip, a nosing, the top of a block) take a step more of the light.
struct Lay {
    Place at;
    Facing normal;
    bool edge;
};

constexpr Facing facingUpAndOut = {0.0, 0.7071, -0.7071};

Lay layOf(Surface surface, double x, double y) {
    const Place wall = uprightPlace(x, y, wallFoot);
    switch (surface) {
        case Surface::copingEdge:
        case Surface::copingChip:
        case Surface::copingJoint:
            return {wall, facingUp, true};
        case Surface::wallTopEdge:
            return {wall, facingUpAndOut, true};
        case Surface::copingFace:
        case Surface::copingFaceJoint:
        case Surface::lipShadow:
        case Surface::wall:
        case Surface::weatheredWall:
        case Surface::wallJoint:
            return {wall, facingUs, false};
        case Surface::pavingFar:
        case Surface::paving:
        case Surface::pavingNear:
        case Surface::pavingJoint:
            return {courtPlace(x, y), facingUp, false};
        case Surface::pavingEdge:
            return {courtPlace(x, y), facingUp, true};
        case Surface::nosing:
        case Surface::wornNosing:
            return {stairPlace(x, y), facingUpAndOut, true};
        case Surface::riserShadow:
        case Surface::riserShade:
        case Surface::riser:
        case Surface::riserJoint:
        case Surface::cheekEnd:
            return {stairPlace(x, y), facingUs, false};
        case Surface::cheekInner: {
            // The flight's inner walls face its middle, away from the fires.
            const double side = x < vanishingPoint.x ? 1.0 : -1.0;
            return {stairPlace(x, y), {side, 0.0, 0.0}, false};
        }
        case Surface::cheekEdge:
        case Surface::cheekEdgeSoft:
        case Surface::cheekEndTop:
            return {stairPlace(x, y), facingUp, true};
        default:
            return {stairPlace(x, y), facingUp, false};
    }
}

// The light a face takes, as a level, averaged over a few points spread
// across it, so one stone shows one tone and the light steps only at the
// joints.
int faceLevel(const std::array<Place, 5>& points, Facing normal, bool bowlCasts) {
    double light = 0.0;
    for (const Place& point : points) {
        light += firelight(point, normal, bowlCasts);
    }
    return firelightSteps(light / static_cast<double>(points.size()));
}

// The slab of the court a pixel belongs to, and its light, in rings round
// each brazier; the bowl's own shadow is laid over it with the braziers.
int pavingLevel(int x, int y) {
    const Slab slab = slabAt(x, y);
    const auto row = static_cast<std::size_t>(slab.row);
    const double top = slab.row == 0 ? wallFoot : slabFronts[row - 1];
    const double bottom = row < slabFronts.size() ? slabFronts[row] - 1.0 : pictureHeight;
    const double middleY = (top + bottom) / 2.0;
    const double halfRows = (bottom - top) * 0.35;
    const double middle = slabFirstJoint(slab.row) + (slab.column + 0.5) * slabSpacing;
    const auto pointAt = [&](double frontX, double rowY) {
        const double t = (rowY - vanishingPoint.y) / (slabFrontY - vanishingPoint.y);
        return courtPlace(vanishingPoint.x + (frontX - vanishingPoint.x) * t, rowY);
    };
    const double across = slabSpacing * 0.35;
    return faceLevel(
        {pointAt(middle, middleY), pointAt(middle - across, middleY - halfRows),
         pointAt(middle + across, middleY - halfRows), pointAt(middle - across, middleY + halfRows),
         pointAt(middle + across, middleY + halfRows)},
        facingUp, false);
}

// The block of the wall a pixel belongs to, and its light.
int wallLevel(int x, int y) {
    const Point centre = wallAt(x, y).blockCentre;
    const auto pointAt = [&](double dx, double dy) {
        return uprightPlace(centre.x + dx, centre.y + dy, wallFoot);
    };
    return faceLevel({pointAt(0.0, 0.0), pointAt(-9.0, -2.0), pointAt(9.0, -2.0),
                      pointAt(-9.0, 2.0), pointAt(9.0, 2.0)},
                     facingUs, true);
}

// The fires' light on a step's slab, taken in one tone for the slab: a
// tread's light and the warmth the lit court throws back on its ends, so
// the slabs at the ends of the flight, nearest the braziers, glow warmer
// than those in its middle.
constexpr double courtBounce = 1.6;

int stepLevel(int x, int y, bool tread) {
    const std::optional<StepRows> rows = stepRowsAt(y);
    if (!rows) {
        return 0;
    }
    const std::size_t i = rows->index;
    const double slabLength = stepSlabLengths[i];
    const double frontY = rows->nosingY + 1.0;
    const double middleY = tread ? (rows->top + frontY) / 2.0 : frontY + steps[i].riserRows / 2.0;
    // Along the step, a tread measured where its joints cross the nosing.
    const double along = tread ? vanishingPoint.x + (x + 0.5 - vanishingPoint.x) *
                                                        (frontY - vanishingPoint.y) /
                                                        (y + 0.5 - vanishingPoint.y)
                               : x + 0.5;
    const double slab = std::floor((along - stepFirstJoints[i]) / slabLength);
    const double middle = stepFirstJoints[i] + (slab + 0.5) * slabLength;
    const double halfWidth = stairHalfWidth(frontY) - 1.0;
    std::array<Place, 5> points{};
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double offset = (static_cast<double>(k) - 2.0) * 0.2 * slabLength;
        const double front =
            std::clamp(middle + offset, vanishingPoint.x - halfWidth, vanishingPoint.x + halfWidth);
        const double t = tread ? (middleY - vanishingPoint.y) / (frontY - vanishingPoint.y) : 1.0;
        points[k] = stairPlace(vanishingPoint.x + (front - vanishingPoint.x) * t, middleY);
    }
    double light = 0.0;
    for (const Place& point : points) {
        light += firelight(point, tread ? facingUp : facingUs);
    }
    return firelightSteps(courtBounce * light / static_cast<double>(points.size()));
}

// How much firelight the pixel shows, 0 to lightSteps.
int lightAt(Surface surface, int x, int y) {
    const Lay lay = layOf(surface, x + 0.5, y + 0.5);
    int level = 0;
    switch (surface) {
        case Surface::pavingFar:
        case Surface::paving:
        case Surface::pavingNear:
        case Surface::pavingJoint:
        case Surface::pavingEdge:
            level = pavingLevel(x, y);
            break;
        case Surface::wall:
        case Surface::weatheredWall:
        case Surface::wallJoint:
        case Surface::wallTopEdge:
            level = wallLevel(x, y);
            break;
        case Surface::treadBack:
        case Surface::treadFar:
        case Surface::tread:
        case Surface::treadNear:
        case Surface::treadJoint:
        case Surface::nosing:
        case Surface::wornNosing:
            level = stepLevel(x, y, true);
            break;
        case Surface::riserShadow:
        case Surface::riserShade:
        case Surface::riser:
        case Surface::riserJoint:
            level = stepLevel(x, y, false);
            break;
        default:
            level = firelightSteps(firelight(lay.at, lay.normal));
    }
    return level > 0 && lay.edge ? std::min(lightSteps, level + 1) : level;
}

}  // namespace

void paintSteps(InkCanvas& canvas) {
    for (int y = platformY; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            if (y == copingTop && copingGapAt(x)) {
                continue;
            }
            const Surface surface = surfaceAt(x, y);
            const int light = lightAt(surface, x, y);
            canvas.set(
                x, y,
                surfaceInks[static_cast<std::size_t>(surface)][static_cast<std::size_t>(light)]);
        }
    }
}

}  // namespace quorvane
