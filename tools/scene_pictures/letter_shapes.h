#pragma once

// Letter shapes drawn in code for the logo and its subtitle: geometric
// lowercase letters built from rounded rings, stems and bars, and a capital Q.
// Each letter is a signed distance in pixels (negative inside), so the
// picture can bevel, outline and shadow it.

#include <string_view>

#include "tools/scene_pictures/shapes.h"

// Proportions of one size of lettering, in pixels.
struct LetterMetrics {
    double xHeight;    // height of the lowercase letters
    double width;      // width of a round letter such as "o"
    double stroke;     // thickness of stems and bowls
    double radius;     // outer corner radius of the bowls
    double capHeight;  // height of the capital Q
    double capWidth;
    double capStroke;
    double spacing;  // gap between letters
};

// True for the letters this alphabet can draw: "Quorvane" and "mirravel".
bool isDrawableLetter(char letter);

// Horizontal room the letter takes, without the gap after it.
double letterWidth(char letter, const LetterMetrics& metrics);

// Distance from `p` to the letter whose left edge is at x = 0 and whose
// baseline is at y = 0 (y grows downwards, so the letter lies at y < 0).
double letterDistance(char letter, Point p, const LetterMetrics& metrics);

// A line of letters set from `origin` (left end of the baseline), leaning
// right by `slant` pixels per pixel of height.
struct Lettering {
    std::string_view text;
    LetterMetrics metrics;
    Point origin;
    double slant;
};

double totalWidth(std::string_view text, const LetterMetrics& metrics);

double letteringDistance(const Lettering& lettering, Point p);
