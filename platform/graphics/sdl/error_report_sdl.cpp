#include "platform/graphics/dynamic_error.h"

#include <SDL.h>

#include <cstdio>
#include <string>

void DynamicError::report() const {
    std::fprintf(stderr, "Mirravel: %s\n", message_.c_str());
    // Fails at once, and harmlessly, where there is no display to show it on.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Mirravel", message_.c_str(), nullptr);
}
