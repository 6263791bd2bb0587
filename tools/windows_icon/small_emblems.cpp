/*
 * Turns pixel grids written as text into finished RGBA icon images for six fixed side lengths from
 * 16 to 48 pixels. A request picks its grid by exact size. The grid is then read character by
 * character, each letter becoming a palette ink and then four bytes, while clear cells stay zero.
 * For any other size the answer is empty, and drawEmblem then cuts the letter out of the logo
 * picture instead. The grids are constants whose shape and letters are checked while compiling, so
 * decoding does no checks of its own. Nothing is kept between calls, so sizes can be asked for in
 * any order.
 */
#include "tools/windows_icon/small_emblems.h"

#include "tools/scene_pictures/colour.h"
#include "tools/windows_icon/ico_file.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "tools/scene_pictures/quorvane_palette.h"

namespace {

// The Q drawn pixel by pixel for the sizes where a scaled logo would blur:
// one pixel of ink around it, on/off transparency, and the logo's golds in
// its chrome bands (bright band, dark rim under it, warm lower half) with a
// bright rim on the moonlit right edges. At 16 and 20 pixels the bands would
// cut the strokes, so there the Q is one gold, two pixels thick all round,
// shaded warmer on its lower left. The margin is a sixteenth of the side at
// every size. 20, 24 and 40 are what 16, 32 and 48 become at 125% and 150%
// display scaling.
//   . clear   k ink   b, d, a, m, g, y, w golds from dark to light
// clang-format off
constexpr std::array<std::string_view, 16> emblem16 = {
    "................",
    "......kkkkkk....",
    "....kkggggggkk..",
    "...kgggggggggwk.",
    "...kggkkkkkkgwk.",
    "..kggk.....kgwk.",
    "..kggk.....kgwk.",
    ".kggk.....kggwk.",
    ".kggk.....kgwk..",
    ".kmgk.....kgwk..",
    ".kmgk..kk.kgwk..",
    ".kmmgkkgmkmgwk..",
    "..kmmggkmgmwkk..",
    "...kkkkkkmgggwk.",
    "........kkkkkwk.",
    "................",
};
// clang-format on

// clang-format off
constexpr std::array<std::string_view, 20> emblem20 = {
    "....................",
    "........kkkkkk......",
    "......kkggggggkk....",
    ".....kggggggggggk...",
    "....kgggkkkkkkggwk..",
    "....kggk......kggwk.",
    "...kggk.......kggwk.",
    "...kggk.......kggwk.",
    "..kggk.......kggwk..",
    "..kmgk.......kggwk..",
    "..kmgk.......kgwk...",
    ".kmggk..kk..kggwk...",
    ".kmmgk.kgmk.kgwk....",
    ".kmmggkkmgmkmgwk....",
    "..kmmggkkmggmwkk....",
    "...kmmgggkmgggwkk...",
    "....kkkkkkkmggggwk..",
    "...........kkkkgwwk.",
    "...............kkk..",
    "....................",
};
// clang-format on

// clang-format off
constexpr std::array<std::string_view, 24> emblem24 = {
    "........................",
    ".........kkkkkkk........",
    ".......kkmgggggwkk......",
    "......kmgggggggggwk.....",
    ".....kmggmkkkkkdggwk....",
    "....kmggk......kdgwk....",
    "....kmgk.......kdgwk....",
    "...kmggk.......kdgwk....",
    "...kmgk........kdgwk....",
    "...kmgk.......kdggwk....",
    "..kmggk.......kdgwk.....",
    "..kmgk........kdgwk.....",
    "..kwwk........kwwwk.....",
    "..kddk..kkk..kdddk......",
    "..kmmk.kdmmkkkdmwk......",
    "..kmmmkkdmmmkkmwk.......",
    "..kkmmmkkdmmmmwk........",
    "...kmmmmkkdmmmwkk.......",
    "....kmggmkkdggggwk......",
    ".....kkkkkkkmggggwkk....",
    "............kkmggggwk...",
    "..............kkkkkkk...",
    "........................",
    "........................",
};
// clang-format on

constexpr std::array<std::string_view, 32> emblem32 = {
    "................................", "................................",
    "............kkkkkkkkkk..........", "..........kkmgggggggwkk.........",
    ".........kmggggggggggwkk........", ".......kkmggggggggggggwkk.......",
    "......kkmgggmkkkkkdggggwk.......", "......kmggmkk.....kkdggwk.......",
    ".....kmggmk........kdggwk.......", "....kmggmk..........kdggwk......",
    "....kmggmk..........kdggwk......", "....kmggmk.........kkdggwk......",
    "....kmgmk..........kdggwk.......", "...kmggmk..........kdggwk.......",
    "...kmggmk..........kdggwk.......", "...kmgmk..........kkdggwk.......",
    "...kwwmk..........kmwwwk........", "..kwwwmk..........kmwwwk........",
    "..kddddk...kkkk...kdddk.........", "..kddddk...kddkk.kkdddk.........",
    "..kmmmmk..kdmmmkkkdmwk..........", "..kmmmmkk.kdmmmmkkdmwk..........",
    "..kkmmmmmkkkdmmmmkkwk...........", "...kmmmmmmmkdmmmmmwkk...........",
    "....kmmmmmmkkdmmmmmmwk..........", "....kkmggggmkkdgggggwkkk........",
    "......kkkkkkkkkkmgggggwkkk......", "................kkmggggggwkk....",
    "..................kkkmgggggwk...", ".....................kkkkkkkk...",
    "................................", "................................",
};

// clang-format off
constexpr std::array<std::string_view, 40> emblem40 = {
    "........................................",
    "........................................",
    "........................................",
    "................kkkkkkkkkk..............",
    ".............kkkmggggggggwkk............",
    "...........kkmgggggggggggggwkk..........",
    "..........kkmgggggggggggggggwk..........",
    "........kkkmggggggggggggggggwkk.........",
    "........kmggggmkkkkkkkkkdggggwk.........",
    ".......kmggggmk........kkdgggwk.........",
    ".......kmgggmk..........kdgggwkk........",
    "......kkmgggmk...........kdgggwk........",
    "......kmgggmk............kdgggwk........",
    ".....kkmgggmk............kdgggwk........",
    ".....kmgggmk.............kdgggwk........",
    ".....kmgggmk............kkdggwkk........",
    ".....kmgggmk............kdgggwk.........",
    "....kkmgggmk............kdgggwk.........",
    "....kmgggmk.............kdgggwk.........",
    "...kkmgggmk............kkdggwkk.........",
    "...kwwwwwmk............kmwwwwk..........",
    "...kwwwwwmk............kmwwwwk..........",
    "...kwwwwwmk...........kkmwwwk...........",
    "...kdddddk.....kkkkk..kddddk............",
    "...kmmmmmkk...kdmmmk..kdmmmwk...........",
    "...kmmmmmmk...kdmmmkkkkdmmwk............",
    "...kmmmmmmk...kdmmmmmkkdmmwk............",
    "...kmmmmmmkkk.kdmmmmmmkkdmwk............",
    "...kkmmmmmmmmkkkdmmmmmmmmwkk............",
    "....kmmmmmmmmmkkdmmmmmmmmwk.............",
    "....kkmmmmmmmmmkkdmmmmmmmmwk............",
    ".....kkmgggggggmkkdggggggggwkk..........",
    "......kkmgggggggmkkdgggggggggwk.........",
    "........kkkkkkkkkkkkmggggggggwkkk.......",
    "...................kkkmgggggggggwkk.....",
    "......................kkmggggggggwkk....",
    "........................kkkkmgggggwkk...",
    "............................kkkkkkkk....",
    "........................................",
    "........................................",
};
// clang-format on

constexpr std::array<std::string_view, 48> emblem48 = {
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "...................kkkkkkkkkkkk.................",
    "...............kkkkmggggggggggwkkk..............",
    ".............kkkmgggggggggggggggwkkk............",
    "............kkmgggggggggggggggggggwk............",
    "..........kkkmggggggggggggggggggggwkk...........",
    "..........kmgggggggggggggggggggggggwk...........",
    ".........kkmgggggmkkkkkkkkkkkdgggggwk...........",
    "........kkmgggggmk..........kkdggggwk...........",
    "........kmggggmkk............kdggggwkk..........",
    ".......kkmggggmk..............kdggggwk..........",
    ".......kmggggmk...............kdggggwk..........",
    "......kkmggggmk...............kdggggwk..........",
    "......kmggggmkk...............kdggggwk..........",
    "......kmggggmk................kdggggwk..........",
    "......kmggggmk...............kkdgggwkk..........",
    "......kmggggmk...............kdggggwk...........",
    ".....kkmgggmk................kdggggwk...........",
    ".....kmggggmk................kdggggwk...........",
    ".....kmggggmk................kdggggwk...........",
    "....kkmgggmkk...............kkdgggwk............",
    "....kwwwwwmk................kmwwwwwk............",
    "....kwwwwwmk................kmwwwwkk............",
    "....kwwwwwmk...............kkmwwwwk.............",
    "....kddddddk...............kddddddk.............",
    "....kdddddk......kkkkkk....kddddddk.............",
    "....kmmmmmkk....kdmmmmk...kkdmmmmwk.............",
    "....kmmmmmmk....kdmmmmkkkkkdmmmmwk..............",
    "....kmmmmmmk....kdmmmmmmkkdmmmmwk...............",
    "....kmmmmmmkkk..kdmmmmmmmkkdmmmwk...............",
    "....kmmmmmmmmkkkkdmmmmmmmmkkdmwk................",
    "....kkmmmmmmmmkkkkdmmmmmmmmmwkk.................",
    ".....kmmmmmmmmmmkkdmmmmmmmmmwkk.................",
    ".....kkmmmmmmmmmmkkdmmmmmmmmmmwk................",
    "......kkmgggggggmkkkdgggggggggwkkk..............",
    ".......kkmgggggggmkkkdggggggggggwkk.............",
    ".........kkkkkkkkkkkkkmggggggggggwkkk...........",
    ".....................kkkmggggggggggwkkkk........",
    "........................kkkmggggggggggwkkk......",
    "..........................kkkmggggggggggwkk.....",
    "............................kkkkkkmggggggwkk....",
    ".................................kkkkkkkkkk.....",
    "................................................",
    "................................................",
    "................................................",
};

// Maps a grid letter to its ink. The caller must deal with '.' first: here it would fall to the
// default and come out as an opaque dark pixel instead of a clear one.
quorvane::Ink inkOf(char key) {
    using quorvane::Ink;
    switch (key) {
        case 'b':
            return Ink::gold1;
        case 'd':
            return Ink::gold2;
        case 'a':
            return Ink::gold3;
        case 'm':
            return Ink::gold4;
        case 'g':
            return Ink::gold5;
        case 'y':
            return Ink::gold6;
        case 'w':
            return Ink::gold7;
        // 'k' has no case of its own and lands here, on gold0, the same ink the large sizes use
        // for their outline. A letter added to the grids needs a case above as well as a place in
        // wellFormed's list. With the list alone it would compile and be painted as outline.
        default:
            return Ink::gold0;
    }
}

// Size is deduced from the number of rows, so a grid cannot be passed along with the wrong side
// length. The grid must satisfy wellFormed, because the loops write wherever the characters lead
// them.
template <std::size_t Size>
IconImage decode(const std::array<std::string_view, Size>& rows) {
    constexpr int size = static_cast<int>(Size);
    // The round brackets make this a length, 16 * 16 * 4 = 1024 bytes for the smallest grid, and
    // every byte starts at zero. The clear pixels rely on that, since they are never written.
    IconImage image{size, std::vector<std::uint8_t>(Size * Size * 4)};
    // One cursor runs through the whole image and is never set back at the start of a row, so each
    // character must move it by exactly four bytes. A short row would shift everything after it to
    // the left, and a long one would end up writing past the buffer. In emblem16 the first 'k' is
    // at row 1, column 6: 22 clear cells come before it, so its red byte is at offset 88 and its
    // alpha at 91.
    std::uint8_t* out = image.rgba.data();
    for (const std::string_view row : rows) {
        for (const char key : row) {
            if (key != '.') {
                const Colour colour = quorvane::colourOf(inkOf(key));
                // The order of this list is the byte order IconImage asks for: red, green, blue,
                // with alpha following after the loop. Channels are fractions of 1, rounded to the
                // nearest byte: 0.5 gives 127.5 and is stored as 128. A channel above 1 would wrap
                // round in the cast, not stop at 255.
                for (const double channel : {colour.r, colour.g, colour.b}) {
                    *out++ = static_cast<std::uint8_t>(std::lround(channel * 255.0));
                }
                *out++ = 255;
            } else {
                // Steps over a clear pixel, leaving its colour and alpha at zero, which is fully
                // transparent.
                out += 4;
            }
        }
    }
    return image;
}

// Every row as long as the image is tall, and only known keys.
template <std::size_t Size>
constexpr bool wellFormed(const std::array<std::string_view, Size>& rows) {
    for (const std::string_view row : rows) {
        // The length test also catches a missing row: an array given too few strings fills up with
        // empty views, whose size of 0 is not Size. The search returns npos when it finds no
        // character outside the list, so any other result means a stray key.
        if (row.size() != Size || row.find_first_not_of(".kbdamgyw") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}
// A misdrawn grid stops the build here, which is what lets decode write without bounds checks. A
// new grid has to be added to this condition by hand, as well as to the switch in smallEmblem.
static_assert(wellFormed(emblem16) && wellFormed(emblem20) && wellFormed(emblem24) &&
              wellFormed(emblem32) && wellFormed(emblem40) && wellFormed(emblem48));

}  // namespace

// drawEmblem asks here before it looks at the logo. Of the sizes the icon tool requests, 64 and
// 256 get no grid and go on to the logo picture.
std::optional<IconImage> smallEmblem(int size) {
    // Sizes match exactly, with no rounding to a neighbour: 30 gives nothing, not the 32-pixel
    // grid. Each call decodes afresh, so the caller gets an image of its own.
    switch (size) {
        case 16:
            // The image takes its side from the grid, not from `size`, so the case label and the
            // grid must agree. A mismatched pair would still compile and return a picture of the
            // wrong size.
            return decode(emblem16);
        case 20:
            return decode(emblem20);
        case 24:
            return decode(emblem24);
        case 32:
            return decode(emblem32);
        case 40:
            return decode(emblem40);
        case 48:
            return decode(emblem48);
        default:
            // An empty result is an ordinary answer here, not a failure: it tells the caller to
            // draw this size another way.
            return std::nullopt;
    }
}
