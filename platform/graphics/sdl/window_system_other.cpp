// Where the window is neither on X11 nor on Windows (a Linux without X, a web
// page): SDL alone knows the window, nobody outside destroys it behind SDL's
// back, and without a display SDL's video does not start, or starts a driver
// that says so by its name (display_window_sdl.cpp): what it makes is shown.

#include "platform/graphics/sdl/internal/window_system.h"

bool displayHasNoGraphicsCard(SDL_Window* /*window*/) {
    return false;
}

bool windowManagerRuns(SDL_Window* /*window*/) {
    return true;
}

void watchWindow(SDL_Window* /*window*/) {}

void noticeWindowSystemEvent(const SDL_SysWMmsg* /*message*/) {}

bool windowDestroyedElsewhere() {
    return false;
}

void prepareVanishedWindowForDestruction(SDL_Window* /*window*/) {}

void stopWatchingWindow() {}

bool displayLost() {
    return false;
}

bool displayShowsWindows() {
    return true;
}

const char* preferredRenderDriver() {
    return nullptr;
}
