#pragma once

// The letters of the big logo word, drawn in code: geometric lowercase built
// from rounded bowls and straight stems, a capital Q with a swept blade for a
// tail, and an e whose eye is cut by a rising bar. Each letter is a signed
// distance in pixels (negative inside) in upright coordinates; a Lettering
// leans the whole word by shearing it, so every stem steps the same way.

#include <cstddef>
#include <string_view>

#include "tools/scene_pictures/shapes.h"

// Proportions of the lettering, in pixels.
struct LetterMetrics {
    double xHeight;    // height of the lowercase letters
    double width;      // width of a round letter such as "o"
    double stem;       // thickness of upright strokes
    double bar;        // thickness of the flat tops and bottoms of bowls
    double radius;     // outer corner radius of the bowls
    double capHeight;  // height of the capital Q
    double capWidth;
    double spacing;  // gap between letters
};

// True for the letters this alphabet can draw, those of "Quorvane".
bool isDrawableLetter(char letter);

// Horizontal room the letter takes, without the gap after it.
double letterWidth(char letter, const LetterMetrics& metrics);

// Distance from `p` to the letter whose left edge is at x = 0 and whose
// baseline is at y = 0 (y grows downwards, so the letter lies at y < 0). The
// word's slant shapes the v, whose arms are drawn for the leaning word.
double letterDistance(char letter, Point p, const LetterMetrics& metrics, double slant);

// Distance from `p` to the closed counter of a round letter (Q, o, a, e),
// the hole its ring goes round, as letterDistance; infinite for the others.
double counterDistance(char letter, Point p, const LetterMetrics& metrics);

// Distance from `p` to the capital Q's tail alone, as letterDistance.
double capitalTailDistance(Point p, const LetterMetrics& metrics);

// Where `p`, inside the capital Q's tail, lies across the blade: 0 on its
// upper edge, 1 on its lower one (upright coordinates, as letterDistance).
double capitalTailAcross(Point p, const LetterMetrics& metrics);

// A line of letters set from `origin` (left end of the baseline), leaning
// right by `slant` pixels per row of height.
struct Lettering {
    std::string_view text;
    LetterMetrics metrics;
    Point origin;
    double slant;
};

// From the left edge of letter i of `text` to that of the next: its width,
// the gap, and more gap after a pair whose shapes would crowd each other.
double letterAdvance(std::string_view text, std::size_t i, const LetterMetrics& metrics);

double totalWidth(std::string_view text, const LetterMetrics& metrics);

double letteringDistance(const Lettering& lettering, Point p);
