// In a web page the frame loop follows the browser's painting: after each
// present it yields to the browser until its next animation frame
// (requestAnimationFrame), so every frame drawn is painted once, motion is
// as smooth as the display, and a hidden tab, which gets no animation
// frames, costs nothing. The loop is the same blocking loop as on the
// desktop; Asyncify suspends it at the wait and resumes it in the browser's
// callback. The page may count the frames (Module.onFramePresented).

#include "platform/graphics/sdl/internal/frame_pacer.h"

#include <emscripten.h>

// The desktop pacer's clock (frame_pacer.h) has nothing to keep here.
#pragma clang diagnostic ignored "-Wunused-private-field"

namespace {

EM_ASYNC_JS(void, waitForAnimationFrame, (), {
    if (Module["onFramePresented"]) {
        Module["onFramePresented"]();
    }
    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});

}  // namespace

// The browser sets the pace, whatever the display's rate.
FramePacer::FramePacer(double /*refreshRate*/, bool /*presentingMayWait*/) {}

void FramePacer::beforePresent() {}

void FramePacer::afterPresent() {
    waitForAnimationFrame();
}
