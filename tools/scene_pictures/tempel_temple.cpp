// The temple: steps, colonnade, entablature and pediment in moonlight from
// the upper left; a doorway into a room where a fire burns on an altar, its
// light on the floor inside and spilling out over the steps; two braziers.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string_view>

#include "tools/scene_pictures/noise.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"
#include "tools/scene_pictures/tempel_layers.h"
#include "tools/scene_pictures/tempel_palette.h"

namespace tempel {

namespace {

// Rows of the facade, top down.
constexpr int apexY = 31;
constexpr int corniceTop = 49;
constexpr int friezeTop = 53;
constexpr int architraveTop = 61;
constexpr int capitalTop = 68;
constexpr int shaftTop = 74;
constexpr int shaftBottom = 110;
constexpr int stepsTop = 113;

// Half widths, measured from the picture's middle line.
constexpr int corniceHalfWidth = 72;
constexpr int entablatureHalfWidth = 68;
constexpr int firstStepHalfWidth = 74;

// Column axes on the left; those on the right mirror them.
constexpr std::array<int, 3> leftColumns = {102, 124, 146};

constexpr int mirror(int x) {
    return 2 * templeCentreX - 1 - x;
}

// Marble from lit to deep shade.
constexpr std::array<Ink, 6> marble = {Ink::marble1, Ink::marble2, Ink::marble3,
                                       Ink::marble4, Ink::marble5, Ink::marble6};

// The moon stands off to the left, so the colonnade's light falls off
// across the facade: the shafts on the moon's side take a broad lit band,
// the middle ones the plain profile, and those on the far side a narrow
// one, their shade deeper.
enum class ShaftLight : std::uint8_t { moonSide, middle, farSide };

// A round surface across its width (t from 0 on the left to 1), lit from
// the upper left: a bright band left of the middle, deep shade on the
// right, and at the very edge a step of light thrown back from the wall.
// `darker` moves the whole profile down the marble ramp.
Ink roundMarble(double t, int darker, ShaftLight light = ShaftLight::middle) {
    constexpr std::array<double, 6> bandEnds = {0.12, 0.22, 0.4, 0.58, 0.75, 0.9};
    constexpr std::array<std::array<int, 7>, 3> steps = {{
        {1, 0, 0, 0, 1, 3, 2},
        {2, 1, 0, 1, 2, 4, 3},
        {2, 1, 1, 2, 3, 5, 4},
    }};
    std::size_t band = 0;
    while (band < bandEnds.size() && t >= bandEnds[band]) {
        ++band;
    }
    return rampStep(marble, steps[static_cast<std::size_t>(light)][band] + darker);
}

ShaftLight shaftLightOf(int axis) {
    return axis < 130   ? ShaftLight::moonSide
           : axis > 185 ? ShaftLight::farSide
                        : ShaftLight::middle;
}

// A horizontal span of round marble, columns left to right - 1.
void roundSpan(InkPicture& picture, int y, int left, int right, int darker) {
    for (int x = left; x < right; ++x) {
        picture.set(x, y, roundMarble((x - left + 0.5) / (right - left), darker));
    }
}

// Rows whose ink runs the full width of a band of the facade, with the
// lit left end and the shaded right end every projecting band has.
void paintBand(InkPicture& picture, int top, std::span<const Ink> rows, int halfWidth) {
    const int left = templeCentreX - halfWidth;
    const int right = templeCentreX + halfWidth;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = top + static_cast<int>(i);
        picture.span(y, left, right, rows[i]);
        picture.set(left, y, Ink::marble2);
        picture.set(right - 1, y, Ink::marble5);
    }
}

void paintSteps(InkPicture& picture) {
    for (int step = 0; step < 3; ++step) {
        const int top = stepsTop + 3 * step;
        const int halfWidth = firstStepHalfWidth + 4 * step;
        constexpr std::array<Ink, 3> rows = {Ink::marble2, Ink::marble6, Ink::marble4};
        paintBand(picture, top, rows, halfWidth);
        // The doorway's light on the treads, a little narrower on each
        // step down, with a softer pixel at each edge; the stairway below
        // carries it on.
        const int light = 7 - step / 2;
        picture.span(top, templeCentreX - light, templeCentreX + light, Ink::warmMarble);
        picture.span(top, templeCentreX - light + 1, templeCentreX + light - 1,
                     step < 2 ? Ink::warmMarbleLight : Ink::warmMarble);
    }
}

// The cella's ashlar: courses laid in stones of uneven length, each course's
// joints found from the one at the wall's left end.
int stoneStartOf(int x, int course) {
    const int left = templeCentreX - entablatureHalfWidth;
    int at = left - static_cast<int>(latticeHash(course, 0, 71u) * 10.0);
    for (int n = 0;; ++n) {
        const int length = 9 + static_cast<int>(latticeHash(course, n, 72u) * 7.0);
        if (at + length > x) {
            return at;
        }
        at += length;
    }
}

bool isHeadJoint(int x, int course) {
    return stoneStartOf(x, course) == x;
}

// Now and then a stone from another bed, a step darker.
bool isDarkerStone(int x, int course) {
    return latticeHash(stoneStartOf(x, course), course, 73u) < 0.08;
}

void paintCellaWall(InkPicture& picture) {
    const int left = templeCentreX - entablatureHalfWidth;
    const int right = templeCentreX + entablatureHalfWidth;
    // The porch roof shades the top of the wall; below that, moonlight
    // reaches in between the shadows the columns cast to their right.
    constexpr int roofShadowBottom = 79;
    for (int y = capitalTop; y < stepsTop; ++y) {
        const int course = (y - capitalTop) / 5;
        const bool bedJoint = (y - capitalTop) % 5 == 4;
        for (int x = left; x < right; ++x) {
            const bool headJoint = isHeadJoint(x, course);
            bool shaded = y < roofShadowBottom;
            for (const int column : leftColumns) {
                for (const int axis : {column, mirror(column)}) {
                    const int offset = x - axis;
                    // The shadow leans a little, as the moon stands high.
                    if (offset > 5 && offset < 11 + (y - roofShadowBottom) / 12) {
                        shaded = true;
                    }
                }
            }
            // The wall's own stone: moonlit a step lighter, never in
            // another ramp's hue.
            // Across the porch the moonlight fades from the left: the
            // stones of the right third lie a step darker, whole stones at
            // a time so the change follows the joints.
            const bool farSide = stoneStartOf(x, course) > 186;
            Ink ink = shaded || farSide ? Ink::stone2 : Ink::stone3;
            if (farSide && shaded) {
                ink = Ink::stone1;
            }
            // Right under the architrave its shadow is deepest.
            const bool underArchitrave = y < capitalTop + 3;
            if (isDarkerStone(x, course)) {
                ink = shaded ? Ink::stone1 : Ink::stone2;
            }
            if (bedJoint || headJoint) {
                ink = shaded ? Ink::stone1 : Ink::stone2;
            }
            if (underArchitrave) {
                ink = bedJoint || headJoint ? Ink::stone0 : Ink::stone1;
            }
            picture.set(x, y, ink);
        }
    }
    // The porch floor in front of the door catches its light.
    picture.span(stepsTop - 1, doorLeft - 2, doorRight + 2, Ink::warmMarble);
}

// The room behind the door, in one-point perspective: a dark ceiling, two
// side walls, the back wall where a fire burns in tongues swaying to the
// right, in a bowl on a stem whose lip it lights; the bowl casts a short
// shadow forward on the lit floor, whose slab joints run back.
void paintDoorway(InkPicture& picture) {
    constexpr std::array<std::string_view, doorBottom - doorTop> room = {
        "CCCCCCCCCCCC",  //
        "SCCCCCCCCCCS",  //
        "SCCCCCCCCCCS",  //
        "SSCCCCCCCCSS",  //
        "SSCCCCCCCCSS",  //
        "SSCCCCCCCCSS",  //
        "SSSCCCCCCSSS",  //
        "SSSCCCCCCSSS",  //
        "SSSEEEEEESSS",  //
        "SSSEEEEOESSS",  //
        "SSSEOEEOESSS",  //
        "SSSEOEOYOSSS",  //
        "SSEEOEOYOESS",  //
        "SSEOYOYWOESS",  //
        "SSEOYOYWYESS",  //
        "SSEOYYWWYOSS",  //
        "SSEOYWWWYOSS",  //
        "SSEOYWWYYESS",  //
        "SSEEOYWYOESS",  //
        "SSEEOYYYOESS",  //
        "SSEEOOOOEESS",  //
        "SSEYWWYYYOSS",  //
        "SSEOOOOOOESS",  //
        "SSSESSSSESSS",  //
        "SSSESSSSESSS",  //
        "SSSESSSSESSS",  //
        "SSEEEEEEEESS",  //
        "SSESSSSSSESS",  //
        "SEEEEOOEEEES",  //
        "EEEEOOOOEEEE",  //
        "EEEOOOOOOEEE",  //
    };
    constexpr std::array<SpriteKey, 6> fire = {{{'W', Ink::flameWhite},
                                                {'Y', Ink::flameYellow},
                                                {'O', Ink::flameOrange},
                                                {'E', Ink::ember},
                                                {'S', Ink::fireShade},
                                                {'C', Ink::fireDark}}};
    picture.sprite(doorLeft, doorTop, room, fire);
    // The frame stands in the cella wall, behind the columns: a lintel over
    // two jambs whose inner faces catch the fire, and between each jamb and
    // the column in front of it a strip of the wall in the columns' shadow,
    // warmed low down by the light spilling out of the door.
    picture.span(doorTop - 3, doorLeft - 3, doorRight + 3, Ink::marble1);
    picture.span(doorTop - 2, doorLeft - 2, doorRight + 2, Ink::marble3);
    picture.span(doorTop - 1, doorLeft - 2, doorRight + 2, Ink::marble5);
    for (int y = doorTop; y < doorBottom; ++y) {
        const bool spill = y >= doorBottom - 12;
        for (const int x : {doorLeft - 2, doorLeft - 1, doorRight, doorRight + 1}) {
            picture.set(x, y, spill ? Ink::fireDark : Ink::stone1);
        }
        picture.set(doorLeft, y, Ink::marble3);
        picture.set(doorLeft + 1, y, Ink::warmMarble);
        picture.set(doorRight - 2, y, Ink::warmMarble);
        picture.set(doorRight - 1, y, Ink::marble5);
    }
}

// Marble warmed by firelight: `strength` 2 close to the fire, 1 where its
// light is fading out; a lit surface takes the warm ink of its own value.
Ink warmed(Ink under, int strength) {
    const auto* found = std::find(marble.begin(), marble.end(), under);
    if (found == marble.end() || strength <= 0) {
        return under;
    }
    const int step = static_cast<int>(found - marble.begin()) + (strength == 1 ? 1 : 0);
    return step <= 2   ? Ink::warmMarbleLight
           : step <= 4 ? Ink::warmMarble
           : step == 5 ? Ink::fireShade
                       : Ink::fireDark;
}

// The door's fire on the shafts' sides turned to it. On the columns beside
// the door it is a ramp over three pixels round the shaft, the palest warm
// on the very edge, then the warm marble, then the shaft's own value
// warmed; low down, where the light spills out, a fourth pixel takes it.
// The next column out takes a fainter one-pixel rim low down.
void warmColumnSides(InkPicture& picture, int axis) {
    const int fromDoor = std::abs(axis - templeCentreX);
    const int out = axis < templeCentreX ? 1 : -1;
    const int side = axis + 5 * out;
    for (int y = shaftTop + 3; y < shaftBottom; ++y) {
        const int fromFloor = doorBottom - y;
        if (fromDoor < 20) {
            picture.set(side, y, Ink::warmMarbleLight);
            picture.set(side - out, y, Ink::warmMarble);
            picture.set(side - 2 * out, y, warmed(picture.at(side - 2 * out, y), 1));
            if (fromFloor < 12) {
                picture.set(side - 3 * out, y, warmed(picture.at(side - 3 * out, y), 1));
            }
        } else if (fromDoor < 40 && fromFloor < 16) {
            picture.set(side, y, warmed(picture.at(side, y), 1));
        }
    }
}

// The braziers' light from below on the nearest columns' bases: the plinth
// facing the flame warm, fading out sideways within a few pixels.
void warmColumnBase(InkPicture& picture, int axis) {
    for (const Point fire : {leftBrazier, rightBrazier}) {
        const int fireX = static_cast<int>(fire.x);
        for (int x = axis - 7; x <= axis + 7; ++x) {
            const int across = std::abs(x - fireX);
            picture.set(x, shaftBottom + 2,
                        warmed(picture.at(x, shaftBottom + 2), across < 5    ? 2
                                                               : across < 10 ? 1
                                                                             : 0));
            picture.set(x, shaftBottom, warmed(picture.at(x, shaftBottom), across < 4 ? 1 : 0));
        }
    }
}

// Away from the fires the colonnade cools: the end columns' shaded sides
// sink a step further into the night, wider on the outermost, so the
// columns read as lit by the door and the braziers and not as copies.
void coolColumnShade(InkPicture& picture, int axis) {
    const int fromDoor = std::abs(axis - templeCentreX);
    if (fromDoor < 50) {
        return;
    }
    const int from = fromDoor > 52 ? 1 : 3;
    for (int y = shaftTop; y < shaftBottom; ++y) {
        // The edge keeps its light thrown back from the wall.
        for (int x = axis + from; x <= axis + 4; ++x) {
            const auto* found = std::find(marble.begin(), marble.end(), picture.at(x, y));
            if (found != marble.end() && found + 1 != marble.end()) {
                picture.set(x, y, *(found + 1));
            }
        }
    }
}

// Each column its own stones: the drums' joints at its own heights, one
// drum from a darker bed, a chip off a capital's corner.
struct ColumnWear {
    int axis;
    std::array<int, 2> drumJoints;  // rows of the joints, 0 for none
    int darkerDrumTop;              // 0 for none
    int chipX;                      // a column of the capital's slab, 0 for none
    int crackTop;                   // where a crack starts down the lit face, 0 for none
    // A rain streak down from the capital, a step darker: its column from
    // the axis and its length, 0 for none.
    int streakX;
    int streakLength;
};

constexpr std::array<ColumnWear, 6> columnWear = {{
    {102, {84, 97}, 0, 95, 0, -1, 14},
    {124, {88, 0}, 0, 0, 90, 0, 0},
    {146, {80, 99}, 0, 153, 0, -3, 9},
    {173, {86, 0}, 0, 0, 0, -2, 22},
    {195, {82, 95}, 95, 202, 0, 0, 0},
    {217, {90, 103}, 0, 0, 77, -1, 11},
}};

void wearColumn(InkPicture& picture, const ColumnWear& wear) {
    const int axis = wear.axis;
    for (const int joint : wear.drumJoints) {
        if (joint == 0) {
            continue;
        }
        // A hairline in the lit half only; the shade swallows it.
        for (int x = axis - 4; x < axis + 1; ++x) {
            const Ink ink = picture.at(x, joint);
            picture.set(x, joint, ink == Ink::marble1 ? Ink::marble2 : Ink::marble3);
        }
    }
    if (wear.darkerDrumTop != 0) {
        for (int y = wear.darkerDrumTop + 1; y < std::min(wear.darkerDrumTop + 8, shaftBottom);
             ++y) {
            for (int x = axis - 5; x <= axis + 5; ++x) {
                const Ink ink = picture.at(x, y);
                if (ink == Ink::marble1 || ink == Ink::marble2) {
                    picture.set(x, y, ink == Ink::marble1 ? Ink::marble2 : Ink::marble3);
                }
            }
        }
    }
    if (wear.crackTop != 0) {
        // A hairline crack wandering down a drum, a shade darker than the
        // stone it splits, with a lit lip on its left.
        constexpr std::array<int, 9> wander = {0, 0, 1, 1, 1, 2, 1, 1, 2};
        for (std::size_t i = 0; i < wander.size(); ++i) {
            const int x = wear.axis - 2 + wander[i];
            const int y = wear.crackTop + static_cast<int>(i);
            const auto* found = std::find(marble.begin(), marble.end(), picture.at(x, y));
            if (found != marble.end() && found + 2 < marble.end()) {
                picture.set(x, y, *(found + 2));
            }
        }
    }
    // The streak thins out at its foot: its last rows only every other one.
    for (int i = 0; i < wear.streakLength; ++i) {
        const int x = axis + wear.streakX + (i > wear.streakLength / 2 ? 1 : 0);
        const int y = shaftTop + 3 + i;
        const auto* found = std::find(marble.begin(), marble.end(), picture.at(x, y));
        const bool thinning = i > wear.streakLength - 4 && i % 2 == 1;
        if (found != marble.end() && found + 1 < marble.end() && !thinning) {
            picture.set(x, y, *(found + 1));
        }
    }
    if (wear.chipX != 0) {
        // The slab's corner broken off: wall behind it, the break in shade.
        const int y = capitalTop + 2;
        const int inward = wear.chipX < axis ? 1 : -1;
        picture.set(wear.chipX, y, Ink::stone2);
        picture.set(wear.chipX, y - 1, Ink::stone2);
        picture.set(wear.chipX + inward, y, Ink::stone2);
        picture.set(wear.chipX + inward, y - 1, Ink::marble5);
        picture.set(wear.chipX + 2 * inward, y, Ink::marble5);
    }
}

void paintColumn(InkPicture& picture, int axis) {
    // Capital: a square slab on a round cushion, and a ring under it.
    // The slab's face is flat, so it is lit evenly, brightest at its left
    // corner; its top row lies in the shadow of the architrave above it.
    constexpr std::array<std::array<Ink, 3>, 3> slab = {{
        {Ink::marble3, Ink::marble4, Ink::marble5},
        {Ink::marble1, Ink::marble2, Ink::marble4},
        {Ink::marble2, Ink::marble3, Ink::marble5},
    }};
    for (std::size_t row = 0; row < slab.size(); ++row) {
        const int y = capitalTop + static_cast<int>(row);
        picture.span(y, axis - 7, axis + 8, slab[row][1]);
        picture.set(axis - 7, y, slab[row][0]);
        picture.set(axis + 7, y, slab[row][2]);
    }
    // The cushion swells out of the slab's shadow and curves in to the
    // shaft.
    roundSpan(picture, capitalTop + 3, axis - 6, axis + 7, 3);
    roundSpan(picture, capitalTop + 4, axis - 6, axis + 7, 0);
    roundSpan(picture, capitalTop + 5, axis - 5, axis + 6, 1);
    // The shaft narrows by a pixel on each side under the capital.
    for (int y = shaftTop; y < shaftBottom; ++y) {
        const int halfWidth = y < shaftTop + 2 ? 4 : 5;
        // The capital's shadow on the top of the shaft, and the shaft's
        // foot darkening into the base.
        int darker = y < shaftTop + 3 ? 1 : 0;
        if (y == shaftTop || y == shaftBottom - 1) {
            darker = 2 - (y == shaftBottom - 1 ? 1 : 0);
        }
        const ShaftLight light = shaftLightOf(axis);
        for (int x = axis - halfWidth; x <= axis + halfWidth; ++x) {
            // Flutes: a darker groove every third pixel in the lit half.
            const bool flute =
                x >= axis - halfWidth + 2 && x < axis + 2 && (x - axis + halfWidth - 2) % 3 == 0;
            picture.set(x, y,
                        roundMarble((x - axis + halfWidth + 0.5) / (2 * halfWidth + 1),
                                    darker + (flute ? 1 : 0), light));
        }
    }
    // Base: a ring on a plinth.
    roundSpan(picture, shaftBottom, axis - 6, axis + 7, 0);
    roundSpan(picture, shaftBottom + 1, axis - 6, axis + 7, 2);
    roundSpan(picture, shaftBottom + 2, axis - 7, axis + 8, 1);
    // The base's shadow on the lit top step, a wedge to its right that
    // thins away from it; the door's light on the step is left alone.
    for (int x = axis + 8; x < axis + 13; ++x) {
        if (picture.at(x, stepsTop) == Ink::marble2) {
            picture.set(x, stepsTop, x < axis + 11 ? Ink::marble5 : Ink::marble4);
        }
        if (x < axis + 10 && picture.at(x, stepsTop + 2) == Ink::marble4) {
            picture.set(x, stepsTop + 2, Ink::marble5);
        }
    }
}

void paintEntablature(InkPicture& picture) {
    // Architrave: a lit fillet, then two faces two pixels tall, each under
    // a line of the shadow the one above casts; the lower face stands back.
    constexpr std::array<Ink, 7> architrave = {Ink::marble1, Ink::marble4, Ink::marble2,
                                               Ink::marble2, Ink::marble4, Ink::marble3,
                                               Ink::marble3};
    paintBand(picture, architraveTop, architrave, entablatureHalfWidth);
    // Frieze: grooved triglyphs over the columns and between them, plain
    // panels in between, the top row in the cornice's shadow.
    constexpr std::array<Ink, 8> frieze = {Ink::marble6, Ink::marble3, Ink::marble3, Ink::marble3,
                                           Ink::marble3, Ink::marble3, Ink::marble3, Ink::marble4};
    paintBand(picture, friezeTop, frieze, entablatureHalfWidth);
    constexpr std::array<int, 7> leftTriglyphs = {94, 102, 113, 124, 135, 146, 155};
    for (const int left : leftTriglyphs) {
        for (const int axis : {left, mirror(left)}) {
            for (int y = friezeTop + 1; y < architraveTop - 1; ++y) {
                picture.span(y, axis - 2, axis + 3, Ink::marble2);
                picture.set(axis - 1, y, Ink::marble5);
                picture.set(axis + 1, y, Ink::marble5);
                picture.set(axis + 2, y, Ink::marble4);
            }
        }
    }
    // Cornice: a lit crown over its face, and a row of dentils in shade.
    constexpr std::array<Ink, 3> cornice = {Ink::marble1, Ink::marble2, Ink::marble3};
    paintBand(picture, corniceTop, cornice, corniceHalfWidth);
    for (int x = templeCentreX - corniceHalfWidth + 1; x < templeCentreX + corniceHalfWidth - 1;
         ++x) {
        picture.set(x, friezeTop - 1, (x % 3 == 0) ? Ink::marble6 : Ink::marble4);
    }
}

// Row of the raking cornice's top edge above column x: a run of eight
// pixels at the apex, then one row down every four pixels.
int rakeTop(int x) {
    return apexY + static_cast<int>(std::abs(x + 0.5 - templeCentreX)) / 4;
}

void paintPediment(InkPicture& picture) {
    for (int x = templeCentreX - corniceHalfWidth; x < templeCentreX + corniceHalfWidth; ++x) {
        const bool leftSlope = x < templeCentreX;
        for (int y = rakeTop(x); y < corniceTop; ++y) {
            const int depth = y - rakeTop(x);
            // The left slope faces the moon, the right one turns from it.
            // Under the cornice its shadow falls on the tympanum in two steps.
            constexpr std::array<Ink, 5> leftRake = {Ink::marble1, Ink::marble2, Ink::marble3,
                                                     Ink::stone2, Ink::marble5};
            constexpr std::array<Ink, 5> rightRake = {Ink::marble2, Ink::marble3, Ink::marble4,
                                                      Ink::stone2, Ink::marble5};
            Ink ink = Ink::marble4;  // the recessed tympanum
            // On the side away from the moon the cornice's shadow reaches
            // further down the tympanum, wider towards the corner.
            if (!leftSlope && depth < 5 + (x - templeCentreX) / 18) {
                ink = Ink::marble5;
            }
            if (depth < 5) {
                ink = leftSlope ? leftRake[static_cast<std::size_t>(depth)]
                                : rightRake[static_cast<std::size_t>(depth)];
            }
            picture.set(x, y, ink);
        }
    }
    // In the middle of the tympanum, a laurel wreath in low relief: a ring
    // of leaves two pixels thick, lit on the upper left and shaded on the
    // lower right, with the tympanum showing through it, and the ribbon's
    // ends tied under it.
    constexpr std::array<std::string_view, 11> wreath = {
        "...abbac....",  //
        "..abcbccdd..",  //
        ".abc....cdd.",  //
        ".bc......dd.",  //
        "ab........cd",  //
        "bc........dd",  //
        "ab........cd",  //
        ".bc......dd.",  //
        ".cbc....ddd.",  //
        "..cdcddcdd.e",  //
        "...dd..dd.e.",  //
    };
    constexpr std::array<SpriteKey, 5> wreathKeys = {{{'a', Ink::marble1},
                                                      {'b', Ink::marble2},
                                                      {'c', Ink::marble3},
                                                      {'d', Ink::marble5},
                                                      {'e', Ink::marble6}}};
    picture.sprite(templeCentreX - 6, 38, wreath, wreathKeys);
    // Either side of it a reclining figure in low relief, head towards the
    // wreath, as the field narrows into the corners: lit along its upper
    // left, its shadow on the field at its lower right.
    constexpr std::array<std::string_view, 6> leftFigure = {
        "..............ab..",  //
        ".............abbd.",  //
        "......aaabbbbbbcd.",  //
        "...aabbbbbbbcccdd.",  //
        ".abbbbccccccdddd..",  //
        "abbcccdddddddd....",  //
    };
    constexpr std::array<std::string_view, 6> rightFigure = {
        "..ab..............",  //
        ".abbd.............",  //
        ".abbbbbbaaab......",  //
        ".abbbbbbbbbbbcd...",  //
        "..bcbbbbccccccdd..",  //
        "..ccccccccccdddddd",  //
    };
    constexpr std::array<SpriteKey, 4> reliefKeys = {
        {{'a', Ink::marble2}, {'b', Ink::marble3}, {'c', Ink::marble4}, {'d', Ink::marble5}}};
    picture.sprite(templeCentreX - 36, corniceTop - 6, leftFigure, reliefKeys);
    picture.sprite(templeCentreX + 18, corniceTop - 6, rightFigure, reliefKeys);
    // Palmettes on the apex and at both ends.
    constexpr std::array<std::string_view, 7> apexPalmette = {
        "...a....",  //
        ".a.a.a..",  //
        "..aab.a.",  //
        ".aaabb..",  //
        "..aabb..",  //
        "...ab...",  //
        "..abbb..",  //
    };
    constexpr std::array<std::string_view, 5> cornerPalmette = {
        "..a..",  //
        ".aab.",  //
        "aaabb",  //
        ".aab.",  //
        "aabbb",  //
    };
    constexpr std::array<SpriteKey, 2> marbleKeys = {{{'a', Ink::marble1}, {'b', Ink::marble4}}};
    picture.sprite(templeCentreX - 4, apexY - 7, apexPalmette, marbleKeys);
    picture.sprite(templeCentreX - corniceHalfWidth, corniceTop - 5, cornerPalmette, marbleKeys);
    picture.sprite(templeCentreX + corniceHalfWidth - 5, corniceTop - 5, cornerPalmette,
                   marbleKeys);
}

// The brazier's light on the temple's lowest step and the plateau's lip
// above the flame: only the lit edges catch it, warm where they face the
// flame and fading to the moonlit marble within a few pixels, so it reads
// as light on stone and not as a lamp shade standing on the step.
void warmTheStepsAbove(InkPicture& picture, Point bowl) {
    const int centre = static_cast<int>(bowl.x);
    for (int y = stepsTop + 6; y <= plateauY; ++y) {
        // The lip nearest the flame catches the widest glint.
        const int reach = y == plateauY ? 13 : 7;
        for (int x = centre - reach; x <= centre + reach; ++x) {
            const Ink ink = picture.at(x, y);
            const bool litEdge = ink == Ink::marble2 || ink == Ink::marble3 ||
                                 (y == plateauY && ink == Ink::marble5);
            if (!litEdge) {
                continue;
            }
            const int across = std::abs(x - centre);
            picture.set(x, y,
                        across <= reach / 3       ? Ink::warmMarbleLight
                        : across <= 2 * reach / 3 ? Ink::warmMarble
                                                  : warmed(ink, 1));
        }
    }
}

// A tread worn hollow where feet have stepped for centuries, and a chipped
// nosing: the hollow a shallow dip of shade in the lit edge.
void wearSteps(InkPicture& picture) {
    picture.span(stepsTop, 131, 136, Ink::marble3);
    picture.set(133, stepsTop + 1, Ink::marble5);
    picture.span(stepsTop + 3, 203, 205, Ink::marble4);
    picture.set(92, stepsTop + 6, Ink::marble4);
}

// The moon's brightest glints, on the lit fillets and crowns, fade out
// towards the far end of the entablature as the light turns away: every
// other pixel, then further apart, then none, each band at its own column.
void dimTheFarHighlights(InkPicture& picture) {
    for (int y = apexY; y < capitalTop; ++y) {
        const int from = templeCentreX + 22 + (y * 7) % 5;
        for (int x = from; x < templeCentreX + corniceHalfWidth; ++x) {
            // The glints left, further apart as the light dies away.
            constexpr std::array<int, 7> glints = {1, 3, 6, 8, 11, 15, 20};
            const bool glint = std::find(glints.begin(), glints.end(), x - from) != glints.end();
            if (!glint && picture.at(x, y) == Ink::marble1) {
                picture.set(x, y, Ink::marble2);
            }
        }
    }
}

}  // namespace

void paintTemple(InkPicture& picture) {
    paintSteps(picture);
    wearSteps(picture);
    paintCellaWall(picture);
    paintDoorway(picture);
    for (const ColumnWear& wear : columnWear) {
        paintColumn(picture, wear.axis);
        wearColumn(picture, wear);
        coolColumnShade(picture, wear.axis);
        warmColumnSides(picture, wear.axis);
        warmColumnBase(picture, wear.axis);
    }
    paintEntablature(picture);
    paintPediment(picture);
    dimTheFarHighlights(picture);
}

void paintBraziers(InkPicture& picture) {
    // A bronze dish on a tripod, standing on a stone ledge at the foot of
    // the rock. The flame rises in tongues with embers between them, a
    // white-hot core at its foot; the dish's lip is lit by the fire above
    // and the moon on the left, with a glint on its belly, which turns dark
    // underneath; its left edge and legs catch the moon. The ledge's top
    // takes the fire, its face stands in shade with only its left corner
    // catching the moon, and it casts a line of shadow.
    constexpr std::array<std::string_view, 11> leftFlame = {
        ".......e.......",  //
        "....e..oe......",  //
        "....o..oo...e..",  //
        "...eo.eyo..eo..",  //
        "...oy.oyoe.oy..",  //
        "..eoyeoyyoeyo..",  //
        "..oyyoyyWyoyoe.",  //
        ".eoyoyWyyoyyo..",  //
        ".oyyyWWWyyyyyo.",  //
        "eoyyyWWWWWyyyoe",  //
        "oyyyWWWWWWWyyyo",  //
    };
    // The other fire burns lower and leans the other way.
    constexpr std::array<std::string_view, 11> rightFlame = {
        "...............",  //
        "........e......",  //
        "..e...eo.......",  //
        "..oe..oo..e....",  //
        "..yo.eyo.eo....",  //
        "..yoeoyyoeyoe..",  //
        ".eoyoyWyyoyyo..",  //
        "..oyyoyWyyoyoe.",  //
        ".oyyyyWWWyyyyo.",  //
        "eoyyyWWWWWyyyoe",  //
        "oyyyWWWWWWWyyyo",  //
    };
    constexpr std::array<std::string_view, 15> brazier = {
        "mRRRGGGGGGGGGGs",  //
        "mRbGbbbbbbbbbds",  //
        ".mbbbbbbbbbbdd.",  //
        "..mdddddddddd..",  //
        "....sddddds....",  //
        "......bks......",  //
        "......bks......",  //
        ".....dbkss.....",  //
        "....dk.k.ks....",  //
        "...dk..k..ks...",  //
        "..dk...k...ks..",  //
        ".dkk..kkk..kks.",  //
        "TTTTTTTTTTTTTTT",  //
        "mFFFFFFFFFFFFFs",  //
        "sssssssssssssss",  //
    };
    constexpr std::array<SpriteKey, 13> keys = {{{'W', Ink::flameWhite},
                                                 {'y', Ink::flameYellow},
                                                 {'o', Ink::flameOrange},
                                                 {'e', Ink::ember},
                                                 {'R', Ink::warmMarbleLight},
                                                 {'G', Ink::gold},
                                                 {'b', Ink::fireShade},
                                                 {'d', Ink::fireDark},
                                                 {'s', Ink::stone0},
                                                 {'k', Ink::silhouette},
                                                 {'m', Ink::marble5},
                                                 {'T', Ink::warmMarble},
                                                 {'F', Ink::stone2}}};
    // The bowl's rim is the flame's bottom row, its middle column 7.
    for (const Point bowl : {leftBrazier, rightBrazier}) {
        warmTheStepsAbove(picture, bowl);
        const int left = static_cast<int>(bowl.x) - 7;
        const int rim = static_cast<int>(bowl.y) - 1;
        picture.sprite(left, rim - 11, bowl.x < templeCentreX ? leftFlame : rightFlame, keys);
        picture.sprite(left, rim, brazier, keys);
    }
}

}  // namespace tempel
