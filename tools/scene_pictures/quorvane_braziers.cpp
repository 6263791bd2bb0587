// The two bronze braziers on the court, drawn pixel by pixel: a shallow bowl
// on a knopped stem and three legs, its rim lit by its own flame and its
// right side by the moon; a flame of tongues; and a few embers rising from
// it, drifting right on the draught.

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
// court.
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
    "......o12oo234oo45o......",
    ".....o12o.o234o.o45o.....",
    "....o12o..o234o..o45o....",
    "...o12o...o234o...o45o...",
    "..o122o...o234o...o445o..",
    ".o1222o..o22345o..o4445o.",
    ".oooooo..ooooooo..oooooo.",
};
// clang-format on
constexpr int brazierMiddle = 12;
constexpr int coalsRow = 2;

// The flames' middle is column 8; their last row lies on the coals. The
// tongues' tips burn out in fire, not in the dark red of the flame's edge,
// and each brazier's flame leans its own way.
// clang-format off
constexpr PixelArt<22> leftFlame = {
    ".........R.......",
    "........RR.......",
    "........rR.......",
    ".......rRr...R...",
    "...R...rRr...R...",
    "...RR.rROr..rR...",
    "...rR.rROr..rR...",
    "..rRr.rROOr.rRr..",
    "..rROrrOOOrrROr..",
    "..rROrROO6ORROr..",
    ".rROOROO66OROOr..",
    ".rRO6OO6666OO6Rr.",
    "rROO66O6776OO6Rr.",
    "rRO6677677766ORr.",
    "rRO67777777766ORr",
    "rRO67777ww7776ORr",
    ".rO6777wwww776Or.",
    ".rRO677wwww776Rr.",
    ".rRO6777ww776ORr.",
    "..rRO66777766Or..",
    "..rRROO6666OORr..",
    "...rRRROOOORRr...",
};
constexpr PixelArt<22> rightFlame = {
    ".......R.........",
    ".......RR........",
    ".......Rr....R...",
    "..R....rRr...R...",
    "..R....rRr..RR...",
    "..Rr..rROr..Rr...",
    "..rR..rROr.rRr...",
    "..rRr.rOORrrRr...",
    "..rROrrOOOrROr...",
    ".rROOrROO6OROOr..",
    ".rRO6ROO66OOO6r..",
    ".rRO6OO6666O66Rr.",
    "rROO66O6776O66Rr.",
    "rRO6677677766ORr.",
    "rRO67777777766ORr",
    "rRO6777ww77776ORr",
    ".rO677wwww7776Or.",
    ".rRO67wwww7776Rr.",
    ".rRO677ww7776ORr.",
    "..rRO66777766Or..",
    "..rRROO6666OORr..",
    "...rRRROOOORRr...",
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

// Embers above each flame, as offsets from the flame's tip: the brightest
// low, the dimmest highest, drifting right with the draught, each fire its
// own trail.
struct Ember {
    int dx;
    int dy;
    Ink ink;
};

constexpr Ember leftEmbers[] = {
    {2, -3, Ink::gold6},  {-2, -6, Ink::fire2}, {3, -9, Ink::fire2},
    {1, -13, Ink::fire1}, {5, -16, Ink::fire0},
};

constexpr Ember rightEmbers[] = {
    {-1, -4, Ink::gold6}, {3, -7, Ink::fire2},  {0, -11, Ink::fire1},
    {4, -12, Ink::fire0}, {2, -17, Ink::fire0},
};

struct Fire {
    int centre;
    const PixelArt<22>& flame;
    std::span<const Ember> embers;
};

}  // namespace

void paintBraziers(InkCanvas& canvas) {
    const std::array<Fire, 2> fires = {
        {{brazierX[0], leftFlame, leftEmbers}, {brazierX[1], rightFlame, rightEmbers}}};
    for (const Fire& fire : fires) {
        const int centre = fire.centre;
        const int bowlTop = brazierFootY + 1 - static_cast<int>(brazier.size());
        stamp(canvas, brazier, centre - brazierMiddle, bowlTop, inkFor);
        const int flameTop = bowlTop + coalsRow + 1 - static_cast<int>(fire.flame.size());
        stamp(canvas, fire.flame, centre - flameMiddle, flameTop, inkFor);
        for (const Ember& ember : fire.embers) {
            canvas.set(centre + ember.dx, flameTop + ember.dy, ember.ink);
        }
    }
}

}  // namespace quorvane
