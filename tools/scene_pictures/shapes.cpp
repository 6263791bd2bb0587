/*
 * Polygon geometry for painting: one function tests sample points by edge crossings, the other
 * limits which pixels need testing.
 */
#include "tools/scene_pictures/shapes.h"

#include <cstddef>

bool insidePolygon(std::span<const Point> polygon, Point p) {
    bool inside = false;
    // j trails i, starting at the last corner, so the closing edge counts too.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i];
        const Point b = polygon[j];
        // Level edges fail the first test, so the division never meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

PixelBox boundsOf(std::span<const Point> polygon) {
    if (polygon.empty()) {
        return {0, 0, 0, 0};
    }
    double left = polygon[0].x;
    double right = polygon[0].x;
    double top = polygon[0].y;
    double bottom = polygon[0].y;
    for (const Point& p : polygon) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // x from 2.3 to 5.6 gives left 1, exclusive right 7.
    return {static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
            static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
}
