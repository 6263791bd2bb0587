// The two bronze braziers on the court, drawn pixel by pixel: a shallow bowl
// on a knopped stem, on legs or a flared foot, its rim lit by its own flame and its
// right side by the moon; a flame of three tongues; and a few embers
// rising from it.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "tools/scene_pictures/quorvane_canvas.h"
#include "tools/scene_pictures/quorvane_layers.h"
#include "tools/scene_pictures/quorvane_palette.h"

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

// The bowl's middle is column 12; the feet, on the last row, stand on the
// court. The pair were cast apart: the left one stands on three splayed
// legs, the right one has studs round its bowl, a broader collar and a
// stem that flares into a round foot.
// clang-format off
constexpr PixelArt<19> leftBrazier = {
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
    "......o12oo234oo45o......",
    ".....o12o.o234o.o45o.....",
    "....o12o..o234o..o45o....",
    "...o12o...o234o...o45o...",
    "..o122o...o234o...o445o..",
    ".o1222o..o22345o..o4445o.",
    ".oooooo..ooooooo..oooooo.",
};
constexpr PixelArt<19> rightBrazier = {
    ".....ooooooooooooooo.....",
    "...oo666777777777666oo...",
    ".oo6RRROOOOOOOOOOORRR6oo.",
    "o66777777777777777777766o",
    "o23464446444644464446554o",
    ".o122222222222222233344o.",
    "..o1122222222222233344o..",
    "...oo112222222223334oo...",
    ".....ooo112223344ooo.....",
    "........o123455o.........",
    "......oo12334556oo.......",
    "........o123455o.........",
    "........o123455o.........",
    "........o123455o.........",
    ".......o12233455o........",
    "......o1222334556o.......",
    "....oo122223334456oo.....",
    "..oo1122222333344556oo...",
    ".oooooo..ooooooo..oooooo.",
};
// clang-format on
constexpr int brazierMiddle = 12;
constexpr int coalsRow = 2;

// The flames' middle is column 8; their last row lies on the coals. Each
// is three tongues edged in dark red, parting above a white-hot bed on the
// coals; the left fire leans left, its tallest tongue left of the middle,
// the right one leans right and burns lower on its left.
// clang-format off
constexpr PixelArt<20> leftFlame = {
    "......r..........",
    "......Rr.........",
    ".....rRr.........",
    ".....ROR.........",
    "..r..ROOr........",
    "..Rr.ROOR........",
    ".rRr.RO6Or...r...",
    ".rOR.RO6OR...Rr..",
    ".ROR.RO66Or.rOR..",
    "rROOrRO66OR.ROOr.",
    "rO6ORO676ORrRO6r.",
    "rO66RO6776ORO66Rr",
    "rRO66O6776OO66ORr",
    "rO6666677766666Or",
    "rRO66677777666ORr",
    "rO6667777777666Or",
    "rO667777ww777666r",
    "RO6677wwwwww7766R",
    "RO677wwwwwwww76OR",
    "O667wwwwwwwwww66O",
};
constexpr PixelArt<20> rightFlame = {
    "..........r......",
    ".........rR......",
    ".........RRr.....",
    ".........ROR.....",
    "........rOOR.....",
    "...r....ROOR.....",
    "...Rr..rO6OR..r..",
    "..rRr..RO6OR.rR..",
    "..ROR..RO66OrRRr.",
    ".rROOr.RO66ORROr.",
    ".rO6OR.RO676RO6Rr",
    "rRO66OrO6776RO6Or",
    "rRO666OO6776O66Or",
    "rO66666677766666r",
    "rRO6667777766O6Rr",
    "rO6667777777666Or",
    "rO66777www777666r",
    "RO6677wwwwww7766R",
    "RO667wwwwwwww76OR",
    "O667wwwwwwwwww66O",
};
// clang-format on
constexpr int flameMiddle = 8;

static_assert(evenRows(leftBrazier) && evenRows(rightBrazier) && evenRows(leftFlame) &&
              evenRows(rightFlame));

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
    {-3, -2, Ink::gold6},  {-1, -5, Ink::fire2},  {-5, -8, Ink::fire2},
    {-2, -12, Ink::fire1}, {-6, -15, Ink::fire0},
};

constexpr Ember rightEmbers[] = {
    {3, -3, Ink::gold6},  {5, -6, Ink::fire2},  {1, -9, Ink::fire1},
    {6, -11, Ink::fire0}, {4, -16, Ink::fire0}, {8, -18, Ink::fire0},
};

struct Fire {
    int centre;
    const PixelArt<19>& brazier;
    const PixelArt<20>& flame;
    std::span<const Ember> embers;
};

}  // namespace

void paintBraziers(InkCanvas& canvas) {
    const std::array<Fire, 2> fires = {{{brazierX[0], leftBrazier, leftFlame, leftEmbers},
                                        {brazierX[1], rightBrazier, rightFlame, rightEmbers}}};
    for (const Fire& fire : fires) {
        const int centre = fire.centre;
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
