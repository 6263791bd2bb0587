#pragma once

// Layer-internal: a picture shown whole in a larger area, pixel-sharp. The SDL
// window presents its drawing area this way, and the recording window makes
// its larger video frames this way.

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

// Copies source whole onto the rectangle `to` of destination, nearest
// neighbour, as SDL_BlitScaled does. Where `to` is the source's size times a
// whole number, lies inside destination and both surfaces share one 32-bit
// format (the window surface on most displays), the layer's own loop does it:
// each source row is widened once and then copied down its block, several
// times faster than SDL_BlitScaled (make bench). Returns 0, or SDL's negative
// error code.
int scaledBlit(SDL_Surface* source, SDL_Surface* destination, const SDL_Rect& to);
