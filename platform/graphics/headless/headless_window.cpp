// The headless host's window and clock (memory_window.h): frames written as
// PNG files where the script asks, scripted key presses, its own step. SIGINT
// and SIGTERM count as a key press too, as they do for the desktop window.

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/headless/headless_script.h"
#include "platform/graphics/internal/memory_window.h"
#include "platform/graphics/internal/sdl_native.h"

#include <stb_image_write.h>

#include <optional>
#include <string>
#include <vector>

namespace {

long framesShown = 0;
bool quitRequested = false;

void dump(SDL_Surface* drawing, const std::string& path) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(drawing, SDL_PIXELFORMAT_RGB24, 0);
    if (rgb == nullptr) {
        throwSdlError("dump frame");
    }
    constexpr int channels = 3;
    int written = stbi_write_png(path.c_str(), rgb->w, rgb->h, channels, rgb->pixels, rgb->pitch);
    SDL_FreeSurface(rgb);
    if (written == 0) {
        throw DynamicError("dump frame: cannot write " + path);
    }
}

}  // namespace

HeadlessScript& headlessScript() {
    static HeadlessScript script;
    return script;
}

long headlessFramesShown() {
    return framesShown;
}

double fixedFrameStep() {
    return headlessScript().step;
}

void memoryWindowShown(SDL_Surface* drawing, long frame) {
    framesShown = frame;
    for (const HeadlessScript::Dump& request : headlessScript().dumps) {
        if (request.frame == frame) {
            dump(drawing, request.path);
        }
    }
}

bool memoryWindowKey(long shown) {
    // Once SDL is up (the sound layer starts it), it turns SIGINT and SIGTERM
    // into a quit event and leaves the process running; like the desktop
    // window, the host takes that event for a key press that stays waiting.
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) {
            quitRequested = true;
        }
    }
    const HeadlessScript& script = headlessScript();
    return quitRequested || (script.keyAt.has_value() && shown >= *script.keyAt);
}
