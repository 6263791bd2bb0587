#pragma once

// Anti-aliased painting of shapes given as "is this point inside?" tests, and
// the signed distance functions the shapes are built from. Coordinates are in
// pixels; pixel (x, y) covers [x, x+1) × [y, y+1).

#include <algorithm>
#include <cmath>
#include <span>

#include "tools/scene_pictures/canvas.h"

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// Pixel rectangle; right and bottom are exclusive.
struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;
};

// Samples per pixel side when measuring how much of a pixel a shape covers.
inline constexpr int coverageSamples = 4;

// Blends shade(x, y) (taken at the pixel centre) into every pixel of `box`,
// weighted by the part of the pixel for which inside(x, y) holds.
template <typename Inside, typename Shade>
void paintShape(Canvas& canvas, PixelBox box, Inside inside, Shade shade, double opacity = 1.0) {
    const int left = std::max(box.left, 0);
    const int top = std::max(box.top, 0);
    const int right = std::min(box.right, canvas.width());
    const int bottom = std::min(box.bottom, canvas.height());
    constexpr double step = 1.0 / coverageSamples;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            int hits = 0;
            for (int sy = 0; sy < coverageSamples; ++sy) {
                for (int sx = 0; sx < coverageSamples; ++sx) {
                    if (inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step)) {
                        ++hits;
                    }
                }
            }
            if (hits > 0) {
                const double coverage = hits / double(coverageSamples * coverageSamples);
                canvas.blend(x, y, shade(x + 0.5, y + 0.5), coverage * opacity);
            }
        }
    }
}

// Even-odd rule, so a polygon may be given in either winding.
bool insidePolygon(std::span<const Point> polygon, Point p);

// Bounding pixels of a polygon, one pixel of margin for the soft edge.
PixelBox boundsOf(std::span<const Point> polygon);

// The pictures' one dither: a quarter, a half (a checker) or three
// quarters of the pixels (quarters 1 to 3), in a pattern that repeats every
// four pixels and shifts every other pair of rows, so it never lines up in
// columns; 0 covers none, 4 all.
constexpr bool ditherCovers(int x, int y, int quarters) {
    const int quarter = (x + 2 * ((y / 2) & 1)) % 4;
    switch (quarters) {
        case 0:
            return false;
        case 1:
            return quarter == 0;
        case 2:
            return ((x + y) & 1) == 0;
        case 3:
            return quarter != 1;
        default:
            return true;
    }
}

inline double length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// Signed distances: negative inside, positive outside, zero on the edge.
inline double circleDistance(Point p, Point centre, double radius) {
    return length(p.x - centre.x, p.y - centre.y) - radius;
}

// Box of half sizes (halfWidth, halfHeight) whose corners are rounded off by `radius`.
inline double roundBoxDistance(Point p, Point centre, double halfWidth, double halfHeight,
                               double radius) {
    const double qx = std::abs(p.x - centre.x) - halfWidth + radius;
    const double qy = std::abs(p.y - centre.y) - halfHeight + radius;
    return length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// A stroke of half thickness `radius` from a to b with round ends.
inline double capsuleDistance(Point p, Point a, Point b, double radius) {
    const double abx = b.x - a.x;
    const double aby = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby), 0.0, 1.0);
    return length(p.x - a.x - abx * t, p.y - a.y - aby * t) - radius;
}

// Distance to the half plane on the right of the directed line a→b as seen
// on screen (y down): the inside of an outline that runs clockwise.
inline double halfPlaneDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return ((p.x - a.x) * dy - (p.y - a.y) * dx) / length(dx, dy);
}
