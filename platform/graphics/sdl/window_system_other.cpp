// Where the window is not on X11: SDL alone knows the window, and nobody
// outside destroys it behind SDL's back.

#include "platform/graphics/sdl/window_system.h"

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

void stopWatchingWindow() {}
