// Where nobody outside destroys the window behind SDL's back and the
// connection to the display cannot break under it (Windows, a Linux without
// X, a web page): SDL alone knows the window, and there is nothing to watch.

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
