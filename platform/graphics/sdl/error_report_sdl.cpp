#include "platform/graphics/dynamic_error.h"

#include "platform/graphics/sdl/internal/window_system.h"
#include "platform/graphics/sdl/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {

// Whether SDL's video finds a display to show a box on. Without one a box
// cannot be seen or dismissed: on Windows with no monitor, or a screen that
// shows nothing (a null graphics driver), it would wait for ever. After the
// demo lost its display, a box would come up on whatever server took its
// place, or on the one that cut the demo off.
bool displayAvailable() {
    if (displayLost() || !displayShowsWindows() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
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
        static_cast<void>(showMessageBox(true, "Mirravel", message_.c_str()));
    }
}
