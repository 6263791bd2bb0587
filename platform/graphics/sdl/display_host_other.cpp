#include "platform/graphics/sdl/display_host.h"

// Without a display SDL's video does not start, or starts a driver that says
// so by its name (display_window_sdl.cpp): what it makes is always shown.
bool displayShowsWindows() {
    return true;
}

const char* preferredRenderDriver() {
    return nullptr;
}
