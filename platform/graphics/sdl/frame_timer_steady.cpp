// The demo's frame timer: the steady high-resolution clock.

#include "platform/graphics/frame_timer.h"

#include "platform/graphics/internal/operation.h"

#include <chrono>
#include <cstdint>

namespace {
std::int64_t nowInNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

FrameTimer::FrameTimer() {
    beginGraphicsOperation("create frame timer");
}

FrameTimer::~FrameTimer() = default;

void FrameTimer::start() {
    beginGraphicsOperation("start frame timer");
    running_ = true;
    // Time before this call, stopped or running, is dropped from the next delta().
    last_ = nowInNanoseconds();
}

double FrameTimer::delta() {
    beginGraphicsOperation("frame timer delta");
    if (!running_) {
        return 0.0;
    }
    std::int64_t now = nowInNanoseconds();
    // The subtraction is done in whole nanoseconds, so only the short interval is rounded to a
    // double: 16,000,000 ns gives 0.016 s.
    double seconds = static_cast<double>(now - last_) * 1e-9;
    // One reading ends this interval and begins the next, so successive deltas leave no gap.
    last_ = now;
    return seconds;
}

void FrameTimer::stop() {
    beginGraphicsOperation("stop frame timer");
    running_ = false;
}
