#pragma once

// Layer-internal: the SDL objects behind our types. Only the layer's .cpp
// files include this.

#include "platform/graphics/display_window.h"
#include "platform/graphics/pixel_format.h"
#include "platform/graphics/surface.h"

#include <SDL.h>

struct Surface::Native {
    SDL_Surface* surface = nullptr;  // owned
};

// Throws DynamicError with "<what>: <SDL's message>".
[[noreturn]] void throwSdlError(const char* what);

// A surface of width x height pixels in format, for a picture or a window's
// drawing area. Throws DynamicError with "<what>: <SDL's message>" when SDL
// cannot make it.
SDL_Surface* createSdlSurface(int width, int height, const PixelFormat& format, const char* what);

// Copies source whole onto a window's drawing area, which a closed window
// does not have (null).
void copyOntoDrawingArea(const Surface& source, SDL_Surface* drawing);
