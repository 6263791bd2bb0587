// The in-memory display window of the headless host and the recorder: a
// drawing area of the window's size and format, no screen, no events. What a
// shown frame becomes and when a key press waits is the backend's
// (memory_window.h).

#include "platform/graphics/display_window.h"

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/internal/memory_window.h"
#include "platform/graphics/internal/operation.h"
#include "platform/graphics/internal/sdl_native.h"
#include "platform/graphics/pixel_format.h"
#include "platform/graphics/surface.h"

#include <cstdio>
#include <memory>
#include <string>

struct DisplayWindow::Native {
    SDL_Surface* drawing = nullptr;
    long framesShown = 0;

    void destroy() {
        SDL_FreeSurface(drawing);
        drawing = nullptr;
    }

    ~Native() { destroy(); }
};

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
    return memoryWindowKey(native_->framesShown);
}

void DisplayWindow::update() {
    beginGraphicsOperation("update display window");
    Native& n = *native_;
    if (n.drawing == nullptr) {
        throw DynamicError("update: the display window is not open");
    }
    memoryWindowShown(n.drawing, ++n.framesShown);
}

void DisplayWindow::close() {
    beginGraphicsOperation("close display window");
    native_->destroy();
}

// Defined with the window backend, which alone knows where the drawing area lives.
void Surface::copy(DisplayWindow& destination) const {
    copyOntoDrawingArea(*this, destination.native().drawing);
}

// Nobody may be there to dismiss a box: the report goes to standard error alone.
void DynamicError::report() const {
    std::fprintf(stderr, "Mirravel: %s\n", message_.c_str());
}
