/*
 * Cuts light into flat levels with a checkered transition, and paints a flame by handing
 * paintShape a pixel box, an inside test and a colour function.
 */
#include "tools/scene_pictures/firelight.h"

#include <algorithm>
#include <cmath>

#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/shapes.h"

double lightInSteps(double light, int steps, int x, int y) {
    const double scaled = std::clamp(light, 0.0, 1.0) * steps;
    double step = std::floor(scaled);
    // With 4 steps, light 0.7 scales to 2.8: even pixels get 0.75, odd ones 0.5. Full light leaves
    // no fraction, so it cannot pass 1.
    if (scaled - step > 0.75 && (x + y) % 2 == 0) {
        step += 1.0;
    }
    return step / steps;
}

void paintFlame(Canvas& canvas, Point base, double height, double halfWidth) {
    const PixelBox box = {static_cast<int>(base.x - halfWidth) - 1,
                          static_cast<int>(base.y - height) - 1,
                          static_cast<int>(base.x + halfWidth) + 2, static_cast<int>(base.y) + 1};
    paintShape(
        canvas, box,
        [=](double x, double y) {
            const double up = (base.y - y) / height;  // 0 at the foot, 1 at the tip
            const double sway = 0.8 * std::sin(up * 4.0);
            // The width factor is 0.6 at the foot, peaks at 0.64 a fifth of the way up and reaches
            // 0 at the tip.
            return up >= 0.0 && up <= 1.0 &&
                   std::abs(x - base.x - sway * up) < halfWidth * (1.0 - up) * (0.6 + up);
        },
        [=](double, double y) {
            const double up = clamp01((base.y - y) / height);
            return mix(rgb(255, 244, 190), rgb(255, 110, 30), up);
        });
}
