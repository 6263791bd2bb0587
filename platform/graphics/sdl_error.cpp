/*
 * Throws SDL's current error text as a DynamicError, after `what`.
 */
#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/internal/sdl_native.h"

#include <string>

void throwSdlError(const char* what) {
    throw DynamicError(std::string(what) + ": " + SDL_GetError());
}
