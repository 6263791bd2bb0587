#pragma once

// "Quorvane.raw": the group logo shown in the last scene. The name in big
// chrome letters with bevel, outline and shadow over a starry glow, and the
// demo's name beneath it.

#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/shapes.h"

Canvas drawQuorvanePicture();

// The dark outline around the chrome letters of the name: its width in
// pixels and its colour.
inline constexpr double logoOutlineWidth = 2.0;
inline constexpr Colour logoOutlineColour = rgb(6, 4, 22);

// Signed distance in picture pixels from `p` to the chrome face of the name's
// capital Q (negative inside); its outline reaches out to logoOutlineWidth.
// The application icon cuts the Q out of the picture along it.
double logoCapitalDistance(Point p);
