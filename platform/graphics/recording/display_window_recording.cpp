// The recorder's display window: an in-memory drawing area whose every update
// goes to the recording, and scripted key presses.

#include "platform/graphics/display_window.h"

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/headless/fixed_frame_step.h"
#include "platform/graphics/operation.h"
#include "platform/graphics/pixel_format.h"
#include "platform/graphics/recording/recording_script.h"
#include "platform/graphics/sdl_native.h"
#include "platform/graphics/surface.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

RecordingScript& recordingScript() {
    static RecordingScript script;
    return script;
}

// Every delta is exactly one frame of the video, so that the picture's time
// and the video's are one.
double fixedFrameStep() {
    return 1.0 / recordingScript().fps;
}

struct DisplayWindow::Native {
    SDL_Surface* drawing = nullptr;
    std::vector<std::uint32_t> shown;  // the drawing area as the recording takes it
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
    native_->shown.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

bool DisplayWindow::key() {
    beginGraphicsOperation("key test");
    const RecordingScript& script = recordingScript();
    return script.interrupted ||
           (script.keyAt.has_value() && native_->framesShown >= *script.keyAt);
}

void DisplayWindow::update() {
    beginGraphicsOperation("update display window");
    Native& n = *native_;
    if (n.drawing == nullptr) {
        throw DynamicError("update: the display window is not open");
    }
    SDL_Surface* drawing = n.drawing;
    if (SDL_ConvertPixels(drawing->w, drawing->h, drawing->format->format, drawing->pixels,
                          drawing->pitch, SDL_PIXELFORMAT_RGB888, n.shown.data(),
                          drawing->w * 4) != 0) {
        throwSdlError("update display window");
    }
    ++n.framesShown;
    const RecordingScript& script = recordingScript();
    if (script.frameShown) {
        try {
            script.frameShown({n.shown.data(), drawing->w, drawing->h, n.framesShown});
        } catch (const std::exception& failure) {
            throw DynamicError(failure.what());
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
