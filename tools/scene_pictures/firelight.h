#pragma once

// Fire in both scene pictures: the braziers' flames, and the light they cast
// laid in flat steps the way a pixel artist would, not as a smooth ramp.

#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/shapes.h"

// `light` (0 to 1) cut into `steps` flat levels; near the top of a level a
// checker of pixels at (x, y) already takes the next one.
double lightInSteps(double light, int steps, int x, int y);

// A flame `height` pixels tall and up to `halfWidth` wide that rises from
// `base`, swaying a little, white-hot at its foot and orange at its tip.
void paintFlame(Canvas& canvas, Point base, double height, double halfWidth);
