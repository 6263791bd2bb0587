// The headless host's frame timer: every delta is exactly the scripted step,
// so a run is the same frame for frame however fast the machine is.

#include "platform/graphics/frame_timer.h"

#include "platform/graphics/headless/headless_script.h"
#include "platform/graphics/operation.h"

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
    return running_ ? headlessScript().step : 0.0;
}

void FrameTimer::stop() {
    beginGraphicsOperation("stop frame timer");
    running_ = false;
}
