// The two bronze braziers on the court, drawn pixel by pixel: a shallow bowl
// on a knopped stem and a flared foot, its rim lit by its own flame and its
// right side by the moon; a flame of tongues bent by one draught; a few
// embers rising from it; and its shadow on the court.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "tools/scene_pictures/quorvane_canvas.h"
#include "tools/scene_pictures/quorvane_layers.h"
#include "tools/scene_pictures/quorvane_palette.h"
#include "tools/scene_pictures/shapes.h"

namespace quorvane {

namespace {

// The inks of the drawings below; any other character leaves the pixel alone.
struct Key {
    char cell;
    Ink ink;
};

constexpr Key brazierKey[] = {
    {'o', Ink::gold0}, {'1', Ink::gold1}, {'2', Ink::gold2}, {'3', Ink::gold3},
    {'4', Ink::gold4}, {'5', Ink::gold5}, {'6', Ink::gold6}, {'7', Ink::gold7},
    {'r', Ink::fire0}, {'R', Ink::fire1}, {'O', Ink::fire2}, {'w', Ink::white},
};

// The bowl's middle is column 12; the plinth, on the last row, stands on
// the court. The pair were cast alike: a bowl on a knopped stem that flares
// into a broad foot on a low plinth, one plain shape that reads at a glance.
// clang-format off
constexpr PixelArt<19> brazier = {
    ".....ooooooooooooooo.....",
    "...oo666777777777666oo...",
    ".oo6RRROOOOOOOOOOORRR6oo.",
    "o66777777777777777777766o",
    "o23444444444444444445554o",
    ".o122222222222222233344o.",
    "..o1122222222222233344o..",
    "...oo112222222223334oo...",
    ".....ooo112223344ooo.....",
    "........o122345o.........",
    ".......o23345565o........",
    "........o122345o.........",
    "........o122345o.........",
    ".......o11223455o........",
    "......o1122233445o.......",
    "....o111222233344455o....",
    "..o445555666666777766o...",
    "..o111222222333334445o...",
    "..oooooooooooooooooooo...",
};
// clang-format on
constexpr int brazierMiddle = 12;
constexpr int coalsRow = 2;

// The flames' middle is column 8; their last row lies on the coals. One
// draught from the left bends both to the right: each a few tongues of
// different heights edged in dark red, the tallest throwing off a loose
// tip above it, over a white-hot bed that meets the coals unevenly. Each
// is drawn as one frame of a fire, so the two differ in every tongue.
// clang-format off
constexpr PixelArt<20> leftFlame = {
    "............r....",
    "...........rR....",
    "...........r.....",
    ".................",
    "..........r......",
    ".........rRr.....",
    ".........ROR.....",
    "...r....rOOR.....",
    "...Rr...ROOR..r..",
    "...ROr..RO6Or.Rr.",
    "...rOR.rO66OR.OR.",
    "....ROrRO66ORrOR.",
    "...rO6ORO676OO6Rr",
    "...RO66O67766O6Or",
    "..rO666677776O6Or",
    "..RO66677777666Or",
    ".rO6677777w7766Or",
    ".RO67777www77766R",
    "rO677wwwwww7w76OR",
    "O667wwww7wwwww76O",
};
constexpr PixelArt<20> rightFlame = {
    ".................",
    ".................",
    ".................",
    ".................",
    ".................",
    "............r....",
    "............r....",
    ".................",
    "...........r.....",
    "..........rRr....",
    "..........ROR....",
    ".....r...rOOR....",
    "....rRr..RO6Or...",
    "....ROR.rO66OR.r.",
    "...rO6ORRO676ORR.",
    "..rO66OO667766OOr",
    ".rO6667777w77666R",
    ".RO667777www7766O",
    "rO677wwwwwwww776O",
    "O667wwwwwwwwwww6O",
};
// clang-format on
constexpr int flameMiddle = 8;

static_assert(evenRows(brazier) && evenRows(leftFlame) && evenRows(rightFlame));

std::optional<Ink> inkFor(char cell) {
    for (const Key& key : brazierKey) {
        if (key.cell == cell) {
            return key.ink;
        }
    }
    return std::nullopt;
}

// Embers above each flame, as offsets from the middle of the flame's top
// row: the brightest low, the dimmest highest, each trail drifting the way
// its fire leans.
struct Ember {
    int dx;
    int dy;
    Ink ink;
};

constexpr Ember leftEmbers[] = {
    {6, -3, Ink::gold6},  {2, -6, Ink::fire2},  {7, -9, Ink::fire2},
    {4, -13, Ink::fire1}, {9, -16, Ink::fire0},
};

constexpr Ember rightEmbers[] = {
    {-1, 1, Ink::gold6},
    {2, 0, Ink::fire2},
    {-3, -4, Ink::fire1},
    {3, -8, Ink::fire0},
};

// A shadow takes one step off the light on the stone it falls on, so the
// slabs and their joints still show through it.
Ink shaded(Ink ink) {
    switch (ink) {
        case Ink::warm3:
            return Ink::warm2;
        case Ink::warm2:
            return Ink::warm1;
        case Ink::warm1:
            return Ink::warm0;
        case Ink::warm0:
        case Ink::glow1:
            return Ink::glow0;
        case Ink::glow0:
        case Ink::stone2:
            return Ink::stone1;
        case Ink::stone1:
            return Ink::night0;
        case Ink::gold7:
            return Ink::warm3;
        default:
            return shifted(ink, -1, Ink::stone1, Ink::stone7);
    }
}

// The bowl's shadow on the court: an ellipse round the feet, two steps
// darker than the stone it falls on in its heart and one in a ring round
// it, so its edge is soft and the slabs and their joints show through.
constexpr double bowlShadowWidth = 19.0;
constexpr double bowlShadowHeight = 4.6;
constexpr double bowlShadowHeart = 0.72;

double bowlShadowReach(int centre, int x, int y) {
    return length((x + 0.5 - (centre + 0.5)) / bowlShadowWidth,
                  (y + 0.5 - (brazierFootY + 1.5)) / bowlShadowHeight);
}

void paintBowlShadow(InkCanvas& canvas, int centre) {
    const int reachX = static_cast<int>(bowlShadowWidth) + 1;
    const int reachY = static_cast<int>(bowlShadowHeight) + 1;
    for (int y = brazierFootY - reachY; y <= brazierFootY + reachY; ++y) {
        for (int x = centre - reachX; x <= centre + reachX; ++x) {
            const double reach = bowlShadowReach(centre, x, y);
            if (reach < 1.0) {
                const Ink once = shaded(canvas.at(x, y));
                canvas.set(x, y, reach < bowlShadowHeart ? shaded(once) : once);
            }
        }
    }
}

struct Fire {
    int centre;
    const PixelArt<19>& brazier;
    const PixelArt<20>& flame;
    std::span<const Ember> embers;
};

}  // namespace

void paintBraziers(InkCanvas& canvas) {
    const std::array<Fire, 2> fires = {{{brazierX[0], brazier, leftFlame, leftEmbers},
                                        {brazierX[1], brazier, rightFlame, rightEmbers}}};
    for (const Fire& fire : fires) {
        const int centre = fire.centre;
        paintBowlShadow(canvas, centre);
        const int bowlTop = brazierFootY + 1 - static_cast<int>(fire.brazier.size());
        stamp(canvas, fire.brazier, centre - brazierMiddle, bowlTop, inkFor);
        const int flameTop = bowlTop + coalsRow + 1 - static_cast<int>(fire.flame.size());
        stamp(canvas, fire.flame, centre - flameMiddle, flameTop, inkFor);
        for (const Ember& ember : fire.embers) {
            canvas.set(centre + ember.dx, flameTop + ember.dy, ember.ink);
        }
    }
}

}  // namespace quorvane
