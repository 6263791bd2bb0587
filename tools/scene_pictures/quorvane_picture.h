#pragma once

// "Quorvane.raw": the group logo shown in the last scene. The name in big
// gold letters with bevel, outline and shadow under the temple scene's moonlit
// sky, the demo's name in marble beneath it, on marble steps lit by braziers.

#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/shapes.h"

Canvas drawQuorvanePicture();

// The dark outline around the gold letters of the name: its width in
// pixels and its colour.
inline constexpr double logoOutlineWidth = 2.0;
inline constexpr Colour logoOutlineColour = rgb(14, 8, 18);

// Signed distance in picture pixels from `p` to the gold face of the name's
// capital Q (negative inside); its outline reaches out to logoOutlineWidth.
// The application icon cuts the Q out of the picture along it.
double logoCapitalDistance(Point p);
