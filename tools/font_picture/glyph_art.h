#pragma once

// The drawings of the font's glyphs, one 8×10 cell each, in the order of the
// character set: '#' is ink, '.' is the cell's background. The shading and the
// shadow are added when the picture is drawn.
//
// Rows 0 and 1 hold ascenders, dots, the ring of å and the tops of digits,
// rows 2 to 6 the body of a lower-case letter, on its baseline in row 6. The
// shadow of a descender must fall above the band's edge line in row 9, so ink
// ends in row 7: g, p, q and y draw their bowls or arms in rows 2 to 5 and
// their tails in rows 6 and 7, as in classic 8-pixel fonts; j hooks below
// its stem. The ring of å closes on the top of its a, which is the a itself.
// Ink stays within columns 1 to 5 so that the shadow fits in column 6 and
// letters keep a gap between them; i, j, l and t reach across those columns
// with serifs and feet, so that the narrow letters hold words together.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "gfx/character_set.h"
#include "gfx/screen.h"

// Rows and columns a glyph may ink; the row under the last holds only shadow.
inline constexpr int inkRows = glyphHeight - 2;
inline constexpr int firstInkColumn = 1;
inline constexpr int lastInkColumn = glyphWidth - 3;
// The top row of a lower-case letter's body; marks and ascenders sit above it.
inline constexpr int bodyTopRow = 2;

struct GlyphArt {
    char character;
    std::array<std::string_view, glyphHeight> rows;
};

// clang-format off
inline constexpr std::array<GlyphArt, characterCount> glyphArt = {{
    {'a', {"........",
           "........",
           "..###...",
           ".....#..",
           "..####..",
           ".#...#..",
           "..####..",
           "........",
           "........",
           "........"}},
    {'b', {".#......",
           ".#......",
           ".####...",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           ".####...",
           "........",
           "........",
           "........"}},
    {'c', {"........",
           "........",
           "..####..",
           ".#......",
           ".#......",
           ".#......",
           "..####..",
           "........",
           "........",
           "........"}},
    {'d', {".....#..",
           ".....#..",
           "..####..",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           "..####..",
           "........",
           "........",
           "........"}},
    {'e', {"........",
           "........",
           "..###...",
           ".#...#..",
           ".#####..",
           ".#......",
           "..####..",
           "........",
           "........",
           "........"}},
    {'f', {"....##..",
           "...#....",
           ".#####..",
           "...#....",
           "...#....",
           "...#....",
           "..###...",
           "........",
           "........",
           "........"}},
    {'g', {"........",
           "........",
           "..####..",
           ".#...#..",
           ".#...#..",
           "..####..",
           ".....#..",
           "..###...",
           "........",
           "........"}},
    {'h', {".#......",
           ".#......",
           ".####...",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           "........",
           "........",
           "........"}},
    {'i', {"...#....",
           "........",
           ".###....",
           "...#....",
           "...#....",
           "...#....",
           ".#####..",
           "........",
           "........",
           "........"}},
    {'j', {".....#..",
           "........",
           "...###..",
           ".....#..",
           ".....#..",
           ".....#..",
           ".#...#..",
           "..###...",
           "........",
           "........"}},
    {'k', {".#......",
           ".#......",
           ".#...#..",
           ".#..#...",
           ".###....",
           ".#..#...",
           ".#...#..",
           "........",
           "........",
           "........"}},
    {'l', {".###....",
           "...#....",
           "...#....",
           "...#....",
           "...#....",
           "...#....",
           ".#####..",
           "........",
           "........",
           "........"}},
    {'m', {"........",
           "........",
           ".##.#...",
           ".#.#.#..",
           ".#.#.#..",
           ".#.#.#..",
           ".#.#.#..",
           "........",
           "........",
           "........"}},
    {'n', {"........",
           "........",
           ".####...",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           "........",
           "........",
           "........"}},
    {'o', {"........",
           "........",
           "..###...",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           "..###...",
           "........",
           "........",
           "........"}},
    {'p', {"........",
           "........",
           ".####...",
           ".#...#..",
           ".#...#..",
           ".####...",
           ".#......",
           ".#......",
           "........",
           "........"}},
    {'q', {"........",
           "........",
           "..####..",
           ".#...#..",
           ".#...#..",
           "..####..",
           ".....#..",
           ".....#..",
           "........",
           "........"}},
    {'r', {"........",
           "........",
           ".#.###..",
           ".##.....",
           ".#......",
           ".#......",
           ".#......",
           "........",
           "........",
           "........"}},
    {'s', {"........",
           "........",
           "..####..",
           ".#......",
           "..###...",
           ".....#..",
           ".####...",
           "........",
           "........",
           "........"}},
    {'t', {"........",
           "..#.....",
           ".#####..",
           "..#.....",
           "..#.....",
           "..#.....",
           "...###..",
           "........",
           "........",
           "........"}},
    {'u', {"........",
           "........",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           "..####..",
           "........",
           "........",
           "........"}},
    {'v', {"........",
           "........",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           "..#.#...",
           "...#....",
           "........",
           "........",
           "........"}},
    {'x', {"........",
           "........",
           ".#...#..",
           "..#.#...",
           "...#....",
           "..#.#...",
           ".#...#..",
           "........",
           "........",
           "........"}},
    {'y', {"........",
           "........",
           ".#...#..",
           ".#...#..",
           ".#...#..",
           "..####..",
           ".....#..",
           "..###...",
           "........",
           "........"}},
    {'z', {"........",
           "........",
           ".#####..",
           "....##..",
           "...#....",
           "..#.....",
           ".#####..",
           "........",
           "........",
           "........"}},
    {'\xE5', {"...#....",  // å
              "..#.#...",
              "..###...",
              ".....#..",
              "..####..",
              ".#...#..",
              "..####..",
              "........",
              "........",
              "........"}},
    {'\xE4', {"..#.#...",  // ä
              "........",
              "..###...",
              ".....#..",
              "..####..",
              ".#...#..",
              "..####..",
              "........",
              "........",
              "........"}},
    {'\xF6', {"..#.#...",  // ö
              "........",
              "..###...",
              ".#...#..",
              ".#...#..",
              ".#...#..",
              "..###...",
              "........",
              "........",
              "........"}},
    {'1', {"...#....",
           "..##....",
           "...#....",
           "...#....",
           "...#....",
           "...#....",
           ".#####..",
           "........",
           "........",
           "........"}},
    {'2', {"..###...",
           ".#...#..",
           ".....#..",
           "....#...",
           "...#....",
           "..#.....",
           ".#####..",
           "........",
           "........",
           "........"}},
    {'3', {"..###...",
           ".#...#..",
           ".....#..",
           "...##...",
           ".....#..",
           ".#...#..",
           "..###...",
           "........",
           "........",
           "........"}},
    {'4', {"....#...",
           "...##...",
           "..#.#...",
           ".#..#...",
           ".#####..",
           "....#...",
           "....#...",
           "........",
           "........",
           "........"}},
    {'5', {".#####..",
           ".#......",
           ".####...",
           ".....#..",
           ".....#..",
           ".#...#..",
           "..###...",
           "........",
           "........",
           "........"}},
    {'6', {"...##...",
           "..#.....",
           ".#......",
           ".####...",
           ".#...#..",
           ".#...#..",
           "..###...",
           "........",
           "........",
           "........"}},
    {'7', {".#####..",
           ".....#..",
           "....#...",
           "...#....",
           "...#....",
           "...#....",
           "...#....",
           "........",
           "........",
           "........"}},
    {'8', {"..###...",
           ".#...#..",
           ".#...#..",
           "..###...",
           ".#...#..",
           ".#...#..",
           "..###...",
           "........",
           "........",
           "........"}},
    {'9', {"..###...",
           ".#...#..",
           ".#...#..",
           "..####..",
           ".....#..",
           "....#...",
           "..##....",
           "........",
           "........",
           "........"}},
    {'0', {"..###...",
           ".#...#..",
           ".#..##..",
           ".#.#.#..",
           ".##..#..",
           ".#...#..",
           "..###...",
           "........",
           "........",
           "........"}},
    {' ', {"........",
           "........",
           "........",
           "........",
           "........",
           "........",
           "........",
           "........",
           "........",
           "........"}},
    {',', {"........",
           "........",
           "........",
           "........",
           "........",
           "..##....",
           "..##....",
           "...#....",
           "........",
           "........"}},
    {'.', {"........",
           "........",
           "........",
           "........",
           "........",
           "..##....",
           "..##....",
           "........",
           "........",
           "........"}},
}};
// clang-format on

// The drawings must follow the character set cell for cell, each row a full
// cell wide and made of ink and background only.
constexpr bool glyphArtMatchesCharacterSet() {
    for (int k = 0; k < characterCount; ++k) {
        const GlyphArt& glyph = glyphArt[static_cast<std::size_t>(k)];
        if (glyph.character != characterSet[k]) {
            return false;
        }
        for (std::string_view row : glyph.rows) {
            if (row.size() != glyphWidth || row.find_first_not_of(".#") != std::string_view::npos) {
                return false;
            }
        }
    }
    return true;
}
static_assert(glyphArtMatchesCharacterSet());

// No two characters may look the same.
constexpr bool glyphArtIsDistinct() {
    for (std::size_t a = 0; a < glyphArt.size(); ++a) {
        for (std::size_t b = a + 1; b < glyphArt.size(); ++b) {
            if (glyphArt[a].rows == glyphArt[b].rows) {
                return false;
            }
        }
    }
    return true;
}
static_assert(glyphArtIsDistinct());

// Ink keeps to its rows and columns, so that every shadow falls inside the
// cell and above the band's edge line.
constexpr bool glyphArtKeepsInsideItsInkArea() {
    for (const GlyphArt& glyph : glyphArt) {
        for (int row = 0; row < glyphHeight; ++row) {
            const std::string_view line = glyph.rows[static_cast<std::size_t>(row)];
            const std::size_t first = line.find('#');
            if (first == std::string_view::npos) {
                continue;
            }
            if (row >= inkRows || first < firstInkColumn || line.rfind('#') > lastInkColumn) {
                return false;
            }
        }
    }
    return true;
}
static_assert(glyphArtKeepsInsideItsInkArea());

constexpr const GlyphArt& glyphOf(char character) {
    for (const GlyphArt& glyph : glyphArt) {
        if (glyph.character == character) {
            return glyph;
        }
    }
    return glyphArt[0];
}

// å, ä and ö are a, a and o with a mark above: from the x-height down they are
// the very same drawing.
constexpr bool marksSitOnTheirOwnLetters() {
    constexpr std::array<std::array<char, 2>, 3> marked = {
        {{'\xE5', 'a'}, {'\xE4', 'a'}, {'\xF6', 'o'}}};
    for (const auto& [letter, base] : marked) {
        for (std::size_t row = bodyTopRow; row < glyphHeight; ++row) {
            if (glyphOf(letter).rows[row] != glyphOf(base).rows[row]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(marksSitOnTheirOwnLetters());
