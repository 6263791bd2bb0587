#pragma once

// The layers of the temple picture, painted back to front by
// drawTempelPicture(), and the layout they share: where the water line, the
// moon and the set sun are, so that light and reflections agree.

#include "gfx/screen.h"
#include "tools/scene_pictures/canvas.h"
#include "tools/scene_pictures/shapes.h"

namespace tempel {

inline constexpr int pictureWidth = screenWidth;
inline constexpr int pictureHeight = screenHeight;

// Rows above this are land and sky; from it down is the lake.
inline constexpr int waterLine = 150;
// Rows 0 to 9 carry the scroll text's band.
inline constexpr int textBandHeight = glyphHeight;

inline constexpr Point moonCentre = {62.0, 44.0};
inline constexpr double moonRadius = 14.5;
// The sun has just set behind the right-hand mountains.
inline constexpr Point sunCentre = {252.0, 158.0};

// The temple stands centred on the flat top of a rock; a stairway runs from
// its steps down the rock to a landing at the water.
inline constexpr double templeCentreX = 160.0;
inline constexpr double plateauY = 122.0;
inline constexpr double stairTopHalfWidth = 18.0;
inline constexpr double stairBottomHalfWidth = 26.0;
// Two braziers burn at the sides of the stairway; their light falls on the rock.
inline constexpr Point leftBrazier = {templeCentreX - 33.0, 137.0};
inline constexpr Point rightBrazier = {templeCentreX + 33.0, 137.0};

// How much warm afterglow reaches column x (1 under the sun, towards 0 far away).
double afterglowAt(double x);

void paintSky(Canvas& canvas);
void paintStars(Canvas& canvas);
void paintMoon(Canvas& canvas);
void paintClouds(Canvas& canvas);
void paintMountains(Canvas& canvas);
void paintPromontory(Canvas& canvas);
void paintTemple(Canvas& canvas);
void paintTrees(Canvas& canvas);
// Mirrors everything above the water line into the lake, with ripples.
void paintLake(Canvas& canvas);
// The near shore: reeds on the left, a stone pine framing the right.
void paintForeground(Canvas& canvas);
// The scroll text's band, in the colours of the font's cells, and the soft
// shade it casts on the sky below it.
void paintTextBand(Canvas& canvas);

}  // namespace tempel
