// A frame timer that steps by a fixed amount: every delta is exactly
// fixedFrameStep(), so a run is the same frame for frame however fast the
// machine is. The headless host and the recorder share it.

#include "platform/graphics/frame_timer.h"

#include "platform/graphics/internal/memory_window.h"
#include "platform/graphics/internal/operation.h"

FrameTimer::FrameTimer() {
    beginGraphicsOperation("create frame timer");
}

FrameTimer::~FrameTimer() = default;

void FrameTimer::start() {
    beginGraphicsOperation("start frame timer");
    running_ = true;
}

double FrameTimer::delta() {
    beginGraphicsOperation("frame timer delta");
    return running_ ? fixedFrameStep() : 0.0;
}

void FrameTimer::stop() {
    beginGraphicsOperation("stop frame timer");
    running_ = false;
}
