#pragma once

// "Quorvane.raw": the group logo shown in the last scene, pixel art in a
// palette of its own. The name in solid gold letters under the temple
// scene's moonlit sky, the demo's name in a small cut of the same letters
// beneath it, and the temple's steps with a brazier burning at each end.

#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/colour.h"
#include "tools/scene_pictures/quorvane_palette.h"
#include "tools/scene_pictures/shapes.h"

Canvas drawQuorvanePicture();

// The dark outline around the gold letters of the name: its width in
// pixels and its colour.
inline constexpr double logoOutlineWidth = 2.0;
inline constexpr Colour logoOutlineColour = quorvane::colourOf(quorvane::Ink::gold0);

// Signed distance in picture pixels from `p` to the gold face of the name's
// capital Q (negative inside); its outline reaches out to logoOutlineWidth.
// The application icon cuts the Q out of the picture along it.
double logoCapitalDistance(Point p);
