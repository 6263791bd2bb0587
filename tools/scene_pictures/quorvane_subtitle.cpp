// "mirravel" under the name: a small cut of the name's own letters, drawn
// pixel by pixel upright and leaned like the name, one pixel every four rows.
// Shaded as the name is, a flat body lit on its upper right and shaded on
// its lower left, with a dark outline all round and a one-pixel side below
// and to the left; a gold rule ending in a lozenge leads in from each side.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/scene_pictures/quorvane_canvas.h"
#include "tools/scene_pictures/quorvane_layers.h"
#include "tools/scene_pictures/quorvane_palette.h"

namespace quorvane {

namespace {

// Glyph rows, top first, drawn upright; '#' is ink. Row ascenderRows is
// the top of the small letters and the last row stands on the baseline.
constexpr int ascenderRows = 5;
constexpr int glyphRows = ascenderRows + 11;

struct Glyph {
    char letter;
    std::array<std::string_view, glyphRows> rows;
};

// clang-format off
constexpr Glyph glyphs[] = {
    {'m', {".................",
           ".................",
           ".................",
           ".................",
           ".................",
           "#######.######...",
           "################.",
           "###...#####...###",
           "###....###....###",
           "###....###....###",
           "###....###....###",
           "###....###....###",
           "###....###....###",
           "###....###....###",
           "###....###....###",
           "###....###....###"}},
    // The dot, a full square of three, casts no side (see dotRows) and sits
    // over the stem, parted from it by two rows of outline.
    {'i', {"###",
           "###",
           "###",
           "...",
           "...",
           "###",
           "###",
           "###",
           "###",
           "###",
           "###",
           "###",
           "###",
           "###",
           "###",
           "###"}},
    {'r', {"......",
           "......",
           "......",
           "......",
           "......",
           "######",
           "######",
           "###...",
           "###...",
           "###...",
           "###...",
           "###...",
           "###...",
           "###...",
           "###...",
           "###..."}},
    // The right stem runs on into a spur at the foot, so the a never
    // reads as an o.
    {'a', {"............",
           "............",
           "............",
           "............",
           "............",
           "..#########.",
           ".##########.",
           "####....###.",
           "###.....###.",
           "###.....###.",
           "###.....###.",
           "###.....###.",
           "###.....###.",
           "####....###.",
           ".###########",
           "..##########"}},
    // Drawn so that, once leaned, the left arm stands almost upright and the
    // right one steps a pixel every two rows, as in the name's v.
    {'v', {"............",
           "............",
           "............",
           "............",
           "............",
           "###......###",
           "###......###",
           "###.....###.",
           ".###.....###",
           ".###....###.",
           ".###....###.",
           ".###...###..",
           "..###...###.",
           "...###.###..",
           "...###.###..",
           "...######..."}},
    // The name's e: a rising bar, open below it, the lower stroke ending in
    // a point cut at 45 degrees.
    {'e', {"..........",
           "..........",
           "..........",
           "..........",
           "..........",
           "..######..",
           ".########.",
           "###....###",
           "###....###",
           "###....###",
           "###...####",
           "##########",
           "###.......",
           "####...##.",
           ".#######..",
           "..#####..."}},
    {'l', {"###..",
           "###..",
           "###..",
           "###..",
           "###..",
           "###..",
           "###..",
           "###..",
           "###..",
           "###..",
           "###..",
           "###..",
           "###..",
           "###..",
           "####.",
           ".####"}},
};
// clang-format on

constexpr int letterGap = 4;
// The r's arm reaches out over the gap, so a letter after it stands a pixel
// further off, or "rr" closes up into one shape.
int gapAfter(char letter) {
    return letter == 'r' ? letterGap + 1 : letterGap;
}
constexpr std::string_view subtitle = "mirravel";
constexpr int subtitleBaseline = 139;  // the row the letters stand on
constexpr int firstRow = subtitleBaseline - glyphRows + 1;

const Glyph& glyphFor(char letter) {
    for (const Glyph& glyph : glyphs) {
        if (glyph.letter == letter) {
            return glyph;
        }
    }
    return glyphs[0];
}

int glyphWidth(const Glyph& glyph) {
    return static_cast<int>(glyph.rows[glyphRows - 1].size());
}

// The lean: a row moves one pixel right for every four rows above the baseline.
int leanAt(int row) {
    return (glyphRows - 1 - row) / 4;
}

// The pale line down the stems' right edges gives out at each letter's own
// split row: higher on the round a and e, whose bowls turn down early,
// lower on the stems; and a row lower on each letter's right, the side the
// moon looks down on.
struct Split {
    char letter;
    int row;  // the first row the pale line leaves in the body's gold
};
constexpr Split splits[] = {{'m', 10}, {'i', 11}, {'r', 10}, {'a', 9},
                            {'v', 11}, {'e', 9},  {'l', 11}};

int splitRow(char letter, int column, int width) {
    int row = 11;
    for (const Split& split : splits) {
        row = split.letter == letter ? split.row : row;
    }
    return row + (3 * column >= 2 * width ? 1 : 0);
}

// The rows down to the foot of the i's dot, which stands out without a side
// below.
constexpr int dotRows = 3;

// The letters as a mask over the picture, `width` wide from `left`.
class SubtitleMask {
  public:
    SubtitleMask(int left, int width)
        : left_(left), width_(width), cells_(static_cast<std::size_t>(width * glyphRows)) {}

    // Each ink cell remembers the row where its letter's pale line ends.
    void set(int x, int row, int split) {
        if (x >= left_ && x < left_ + width_ && row >= 0 && row < glyphRows) {
            cells_[static_cast<std::size_t>(row * width_ + x - left_)] = split + 1;
        }
    }
    bool at(int x, int row) const { return cell(x, row) != 0; }
    int split(int x, int row) const { return cell(x, row) - 1; }

  private:
    int cell(int x, int row) const {
        if (x < left_ || x >= left_ + width_ || row < 0 || row >= glyphRows) {
            return 0;
        }
        return cells_[static_cast<std::size_t>(row * width_ + x - left_)];
    }
    int left_;
    int width_;
    std::vector<int> cells_;
};

int subtitleWidth() {
    int width = 0;
    for (const char letter : subtitle) {
        width += glyphWidth(glyphFor(letter)) + gapAfter(letter);
    }
    return width - gapAfter(subtitle.back()) + leanAt(0);
}

SubtitleMask setSubtitle(int left) {
    SubtitleMask mask(left - 2, subtitleWidth() + 4);
    int x = left;
    for (const char letter : subtitle) {
        const Glyph& glyph = glyphFor(letter);
        for (int row = 0; row < glyphRows; ++row) {
            const std::string_view cells = glyph.rows[static_cast<std::size_t>(row)];
            for (std::size_t column = 0; column < cells.size(); ++column) {
                if (cells[column] == '#') {
                    mask.set(x + static_cast<int>(column) + leanAt(row), row,
                             splitRow(letter, static_cast<int>(column), glyphWidth(glyph)));
                }
            }
        }
        x += glyphWidth(glyph) + gapAfter(letter);
    }
    return mask;
}

// The face's ink, lit as the name above it is but simpler, as a letter this
// small holds only so much: a flat body of gold, one pale line along the
// edges turned up or right towards the moon, dying out below the letter's
// split row, and one shaded line along the feet.
Ink faceInk(const SubtitleMask& mask, int x, int row) {
    const bool upper = row < mask.split(x, row);
    const bool top = !mask.at(x, row - 1);
    const bool right = !mask.at(x + 1, row);
    const bool foot = !mask.at(x, row + 1);
    if (top || (right && !foot && (upper || !mask.at(x + 1, row - 1)))) {
        return Ink::gold6;
    }
    if (foot) {
        return Ink::gold3;
    }
    return Ink::gold5;
}

// The letters' depth, one pixel down and to the left, away from the moon
// as the name's: undersides dark, the walls turned left a step lighter.
// Inside a counter the side would show as dark specks in its corners and
// shut the small counter of the a and the e: there the letters show none.
bool inCounter(const SubtitleMask& mask, int x, int row) {
    constexpr int widestCounter = 5;
    bool left = false;
    bool right = false;
    for (int d = 1; d <= widestCounter; ++d) {
        left = left || mask.at(x - d, row);
        right = right || mask.at(x + d, row);
    }
    return left && right;
}

std::optional<Ink> sideInk(const SubtitleMask& mask, int x, int row) {
    if (mask.at(x, row) || row - 1 < dotRows || inCounter(mask, x, row)) {
        return std::nullopt;
    }
    if (mask.at(x, row - 1)) {
        return Ink::gold1;
    }
    if (mask.at(x + 1, row - 1)) {
        return Ink::gold2;
    }
    return std::nullopt;
}

void paintLetters(InkCanvas& canvas, int left) {
    const SubtitleMask mask = setSubtitle(left);
    const int right = left + subtitleWidth();
    const auto solid = [&](int x, int row) {
        return mask.at(x, row) || sideInk(mask, x, row).has_value();
    };
    for (int row = -1; row <= glyphRows + 1; ++row) {
        const int y = firstRow + row;
        for (int x = left - 2; x < right + 3; ++x) {
            if (mask.at(x, row)) {
                canvas.set(x, y, faceInk(mask, x, row));
            } else if (const std::optional<Ink> side = sideInk(mask, x, row)) {
                canvas.set(x, y, *side);
            } else {
                // The outline closes round the face and its side alike.
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        near = near || solid(x + dx, row + dy);
                    }
                }
                if (near) {
                    canvas.set(x, y, Ink::gold0);
                }
            }
        }
    }
}

// A lozenge in gold, its upper right facing the moon; 'o' is outline.
// clang-format off
constexpr PixelArt<9> lozenge = {
    "....o....",
    "...o7o...",
    "..o677o..",
    ".o66776o.",
    "o6665554o",
    ".o44433o.",
    "..o432o..",
    "...o3o...",
    "....o....",
};
// clang-format on

static_assert(evenRows(lozenge));

// The lozenge's digits count up the gold ramp.
void paintLozenge(InkCanvas& canvas, int centreX, int centreY) {
    const auto inkOf = [](char cell) -> std::optional<Ink> {
        if (cell == 'o') {
            return Ink::gold0;
        }
        if (cell >= '1' && cell <= '7') {
            return shifted(Ink::gold0, cell - '0', Ink::gold0, Ink::gold7);
        }
        return std::nullopt;
    };
    stamp(canvas, lozenge, centreX - 4, centreY - 4, inkOf);
}

// The rule's outer end, outermost pixel first: a few loose dashes of the
// gold's darker inks with no outline, which the night swallows, so the
// rule fades out instead of stopping. '.' leaves the sky.
constexpr std::string_view fadingEnd = "2..2.23.3334";

// A gold rule in its outline, from the outer end `from` to a lozenge at
// `to`, next to the name. It tapers from three rows by the lozenge, lit
// along its top, to two and then one towards its outer end, where its gold
// also sinks down the ramp, each step meeting the next over two pixels of
// checker, and breaks up into the loose dashes of fadingEnd.
void paintRule(InkCanvas& canvas, int from, int to, int y) {
    constexpr int run = 6;
    constexpr int wideRun = 14;
    constexpr std::array<Ink, 3> upper = {Ink::gold4, Ink::gold5, Ink::gold6};
    constexpr std::array<Ink, 2> lower = {Ink::gold3, Ink::gold4};
    const int step = from < to ? 1 : -1;
    const int length = (to - from) * step;
    const int fade = static_cast<int>(fadingEnd.size());
    for (int i = 0; i < fade; ++i) {
        if (fadingEnd[static_cast<std::size_t>(i)] != '.') {
            canvas.set(from + i * step, y,
                       shifted(Ink::gold0, fadingEnd[static_cast<std::size_t>(i)] - '0', Ink::gold0,
                               Ink::gold7));
        }
    }
    for (int i = fade - 1; i <= length; ++i) {
        const int x = from + i * step;
        const int k = i - fade;
        const int rows = k < 2 * run ? 1 : (i < length - wideRun ? 2 : 3);
        const int top = rows == 3 ? y - 1 : y;
        canvas.set(x, top - 1, Ink::gold0);
        if (k < 0) {
            canvas.set(x, y, Ink::gold0);
            continue;
        }
        const auto along = static_cast<std::size_t>((k + k % 2) / run);
        if (rows == 3) {
            canvas.set(x, y - 1, Ink::gold7);
            canvas.set(x, y, Ink::gold5);
            canvas.set(x, y + 1, Ink::gold3);
        } else {
            canvas.set(x, y, upper[std::min(along, upper.size() - 1)]);
            if (rows == 2) {
                canvas.set(x, y + 1, lower[std::min(along - 2, lower.size() - 1)]);
            }
        }
        canvas.set(x, top + rows, Ink::gold0);
    }
    paintLozenge(canvas, to + 4 * step, y);
}

}  // namespace

void paintSubtitle(InkCanvas& canvas) {
    const int width = subtitleWidth();
    const int left = (pictureWidth - width) / 2;
    paintLetters(canvas, left);
    const int ruleY = subtitleBaseline - 6;
    paintRule(canvas, 30, left - 18, ruleY);
    paintRule(canvas, pictureWidth - 31, left + width + 17, ruleY);
}

}  // namespace quorvane
