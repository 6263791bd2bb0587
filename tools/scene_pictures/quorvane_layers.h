#pragma once

// The layers of the logo picture, painted back to front by
// drawQuorvanePicture(), and the layout they share: where the horizon, the
// moon, the name and the braziers are, so that light and shadow agree.

#include "gfx/screen.h"
#include "tools/scene_pictures/letter_shapes.h"
#include "tools/scene_pictures/quorvane_canvas.h"
#include "tools/scene_pictures/quorvane_palette.h"
#include "tools/scene_pictures/shapes.h"

namespace quorvane {

inline constexpr int pictureWidth = screenWidth;
inline constexpr int pictureHeight = screenHeight;

// The top row of the temple's platform, where its stairway begins; the sky
// and the far hills lie above it.
inline constexpr int platformY = 154;

inline constexpr Point moonCentre = {282.5, 27.5};
inline constexpr double moonRadius = 11.5;

// A brazier stands on the court at each side of the stairway; x is the
// middle of its bowl, and its feet stand on row brazierFootY.
inline constexpr int brazierX[] = {46, 274};
inline constexpr int brazierFootY = 187;

// The name leans right by one pixel every four rows.
inline constexpr double logoSlant = 0.25;
inline constexpr double logoBaseline = 104.0;

Lettering logoLettering();

// True inside the closed counters of the name's Q, o, a and e.
bool inLogoCounter(const Lettering& logo, Point p);

// The zone of the night ramp that fills the sky at (x, y).
Ink skyInkAt(int x, int y);

// The sky in wide zones, lighter towards the moon and the horizon; the
// moon, clouds, the stars and the far hills.
void paintSky(InkCanvas& canvas);
// "Quorvane" in solid gold.
void paintLogo(InkCanvas& canvas);
// "mirravel" and the rules beside it.
void paintSubtitle(InkCanvas& canvas);
// The front of the temple's platform: its wall, the court before it and the
// stairway, lit by the moon and the braziers.
void paintSteps(InkCanvas& canvas);
// The braziers and their flames.
void paintBraziers(InkCanvas& canvas);

}  // namespace quorvane
