#include "platform/graphics/dynamic_error.h"

#include "platform/graphics/sdl/internal/window_system.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {

// Whether SDL's video finds a display to show a box on. Without one a box
// cannot be seen or dismissed: on Windows with no monitor, or a screen that
// shows nothing (a null graphics driver), it would wait for ever.
bool displayAvailable() {
    if (!displayShowsWindows() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    bool available = SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

}  // namespace

void DynamicError::report() const {
    std::fprintf(stderr, "Mirravel: %s\n", message_.c_str());
    if (displayAvailable()) {
        // Fails at once, and harmlessly, where the display shows no boxes.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Mirravel", message_.c_str(), nullptr);
    }
}
