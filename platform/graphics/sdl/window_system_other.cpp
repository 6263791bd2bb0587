// Where the window is not on X11: SDL alone knows the window.

#include "platform/graphics/sdl/window_system.h"

bool displayHasNoGraphicsCard(SDL_Window* /*window*/) {
    return false;
}

bool windowManagerRuns(SDL_Window* /*window*/) {
    return true;
}
