// Where the window is neither on X11 nor on Windows (a Linux without X, a web
// page): without a display SDL's video does not start, or starts a driver
// that says so by its name (display_window_sdl.cpp): what it makes is shown.

#include "platform/graphics/sdl/internal/window_system.h"

bool displayShowsWindows() {
    return true;
}

const char* preferredRenderDriver() {
    return nullptr;
}
