#pragma once

// Layer-internal: how big the display window opens and how fast it presents.

#include <SDL.h>

// The largest whole multiple of width x height that fits the usable part of
// the first display, leaving room for the window's frame; 1 where none fits.
int windowScale(int width, int height);

// The refresh rate of the window's display in Hz; 60 where it reports none.
double refreshRate(SDL_Window* window);
