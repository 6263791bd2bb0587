#pragma once

// The layers of the temple picture, painted back to front by
// drawTempelPicture(), and the layout they share: where the water line, the
// moon, the door and the braziers are, so that light and reflections agree.
// One light tells the story: the full moon high on the left; the only warm
// light is fire, in the braziers and inside the temple.

#include "gfx/screen.h"
#include "tools/scene_pictures/shapes.h"
#include "tools/scene_pictures/tempel_ink_picture.h"

namespace tempel {

inline constexpr int pictureWidth = screenWidth;
inline constexpr int pictureHeight = screenHeight;

// Rows above this are land and sky; from it down is the lake.
inline constexpr int waterLine = 150;
// Rows 0 to 9 carry the scroll text's band.
inline constexpr int textBandHeight = glyphHeight;

inline constexpr Point moonCentre = {60.0, 46.0};
inline constexpr double moonRadius = 15.8;

// The temple stands centred on the flat top of a rock; a stairway runs from
// its steps down the rock to the water.
inline constexpr int templeCentreX = 160;
inline constexpr int plateauY = 122;
// The doorway, lit from inside: columns doorLeft to doorRight - 1.
inline constexpr int doorLeft = 154;
inline constexpr int doorRight = 166;
inline constexpr int doorTop = 82;
inline constexpr int doorBottom = 113;
// The rock's outline: a flat top, flanks spreading towards the lake.
constexpr double rockLeft(double y) {
    return 66.0 - (y - plateauY) * 0.85;
}
constexpr double rockRight(double y) {
    return 254.0 + (y - plateauY) * 0.95;
}
// Two braziers burn beside the stairway; their light falls on the rock.
inline constexpr Point leftBrazier = {122.0, 136.0};
inline constexpr Point rightBrazier = {197.0, 136.0};

void paintSky(InkPicture& picture);
void paintStars(InkPicture& picture);
void paintMoon(InkPicture& picture);
void paintCloud(InkPicture& picture);
void paintMountains(InkPicture& picture);
void paintPromontory(InkPicture& picture);
void paintStairs(InkPicture& picture);
void paintTemple(InkPicture& picture);
void paintBraziers(InkPicture& picture);
void paintCypresses(InkPicture& picture);
// Mirrors everything above the water line into the lake in broken spans.
void paintLake(InkPicture& picture);
// The near shore: reeds on the left, a stone pine framing the right.
void paintForeground(InkPicture& picture);
// The scroll text's band, in the colours of the font's cells.
void paintTextBand(InkPicture& picture);

}  // namespace tempel
