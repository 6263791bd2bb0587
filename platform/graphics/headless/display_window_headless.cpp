// The headless host's display window: an in-memory drawing area that counts
// its updates, writes requested frames as PNG files and presses scripted keys.
// SIGINT and SIGTERM count as a key press too, as they do for the desktop
// window.

#include "platform/graphics/display_window.h"

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/headless/fixed_frame_step.h"
#include "platform/graphics/headless/headless_script.h"
#include "platform/graphics/headless/png_writer.h"
#include "platform/graphics/operation.h"
#include "platform/graphics/pixel_format.h"
#include "platform/graphics/sdl_native.h"
#include "platform/graphics/surface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
long framesShown = 0;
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

struct DisplayWindow::Native {
    SDL_Surface* drawing = nullptr;
    bool quitRequested = false;

    void destroy() {
        SDL_FreeSurface(drawing);
        drawing = nullptr;
    }

    ~Native() { destroy(); }
};

namespace {

void dump(SDL_Surface* drawing, const std::string& path) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(drawing, SDL_PIXELFORMAT_RGB24, 0);
    if (rgb == nullptr) {
        throwSdlError("dump frame");
    }
    // Packed rows for the encoder; SDL pads a row to a multiple of 4 bytes.
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(rgb->w * rgb->h * 3));
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        std::copy(row, row + rgb->w * 3, packed.begin() + y * rgb->w * 3);
    }
    int width = rgb->w;
    int height = rgb->h;
    SDL_FreeSurface(rgb);
    if (!writePng(path, width, height, packed.data())) {
        throw DynamicError("dump frame: cannot write " + path);
    }
}

}  // namespace

DisplayWindow::DisplayWindow() : native_(std::make_unique<Native>()) {
    beginGraphicsOperation("create display window");
}

DisplayWindow::~DisplayWindow() = default;
DisplayWindow::DisplayWindow(DisplayWindow&& other) noexcept = default;
DisplayWindow& DisplayWindow::operator=(DisplayWindow&& other) noexcept = default;

void DisplayWindow::open(const char* /*title*/, int width, int height, const PixelFormat& format,
                         int /*mode*/) {
    beginGraphicsOperation("open display window");
    if (native_->drawing != nullptr) {
        throw DynamicError("the display window is already open");
    }
    native_->drawing = createSdlSurface(width, height, format, "open display window");
}

bool DisplayWindow::key() {
    beginGraphicsOperation("key test");
    Native& n = *native_;
    // Once SDL is up (the sound layer starts it), it turns SIGINT and SIGTERM
    // into a quit event and leaves the process running; like the desktop
    // window, the host takes that event for a key press that stays waiting.
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) {
            n.quitRequested = true;
        }
    }
    const HeadlessScript& script = headlessScript();
    return n.quitRequested || (script.keyAt.has_value() && framesShown >= *script.keyAt);
}

void DisplayWindow::update() {
    beginGraphicsOperation("update display window");
    if (native_->drawing == nullptr) {
        throw DynamicError("update: the display window is not open");
    }
    ++framesShown;
    for (const HeadlessScript::Dump& request : headlessScript().dumps) {
        if (request.frame == framesShown) {
            dump(native_->drawing, request.path);
        }
    }
}

void DisplayWindow::close() {
    beginGraphicsOperation("close display window");
    native_->destroy();
}

// Defined with the window backend, which alone knows where the drawing area lives.
void Surface::copy(DisplayWindow& destination) const {
    copyOntoDrawingArea(*this, destination.native().drawing);
}
