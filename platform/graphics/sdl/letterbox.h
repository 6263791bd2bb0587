#pragma once

// Layer-internal: where the picture goes in the window.

#include <SDL.h>

// The rectangle of an area width x height (the window's drawing area, in
// pixels) that shows a picture of pictureWidth x pictureHeight: scaled by the
// largest whole factor that fits, so that every picture pixel becomes the
// same square of screen pixels, and centred, leaving black bars. Only an area
// too small for the picture at 1x scales it down, then as large as fits with
// its proportions kept. Empty where the area is.
SDL_Rect letterbox(int pictureWidth, int pictureHeight, int width, int height);

// The parts of the area around the picture, at most four: the bars to paint
// black. Returns their number.
int barsAround(const SDL_Rect& picture, int width, int height, SDL_Rect (&bars)[4]);
