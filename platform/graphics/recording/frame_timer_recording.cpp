// The recording's frame timer: every delta is exactly one frame of the video,
// so that the picture's time and the video's are one.

#include "platform/graphics/frame_timer.h"

#include "platform/graphics/operation.h"
#include "platform/graphics/recording/recording_script.h"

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
    return running_ ? 1.0 / recordingScript().fps : 0.0;
}

void FrameTimer::stop() {
    beginGraphicsOperation("stop frame timer");
    running_ = false;
}
