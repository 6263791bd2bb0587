#pragma once

// Layer-internal: the demo's icon on its window, the gold Q of the Windows
// program's icon. On Windows the program's own icon is the window's already.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>

// Gives the window the icon; leaves it as it is where the icon cannot be read.
void setWindowIcon(SDL_Window* window);

// The image of size x size pixels in an icon file (.ico, with 32-bit images
// as tools/windows_icon writes them), as an ARGB surface; null where the file
// has no such image or is not one. The caller frees it.
SDL_Surface* iconImage(std::span<const std::uint8_t> icoFile, int size);
