#pragma once

// Layer-internal: the surface presenter's scaling.

#include <SDL.h>

// Copies source whole onto the rectangle `to` of destination, nearest
// neighbour, as SDL_BlitScaled does. Where `to` is the source's size times a
// whole number, lies inside destination and both surfaces share one 32-bit
// format (the window surface on most displays), the layer's own loop does it:
// each source row is widened once and then copied down its block, several
// times faster than SDL_BlitScaled (make bench). Returns 0, or SDL's negative
// error code.
int scaledBlit(SDL_Surface* source, SDL_Surface* destination, const SDL_Rect& to);
