#include "platform/graphics/sdl/internal/frame_pacer.h"

#include <thread>

FramePacer::FramePacer(double refreshRate, bool presentingMayWait)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / refreshRate))),
      presentingMayWait_(presentingMayWait) {}

void FramePacer::beforePresent() {
    presentStarted_ = Clock::now();
}

void FramePacer::afterPresent() {
    Clock::time_point now = Clock::now();
    if (presentingMayWait_ && now - presentStarted_ >= period_ / 2) {
        // Presenting waited for the display: it sets the pace.
        nextFrame_ = now + period_;
        return;
    }
    if (nextFrame_ + period_ < now) {
        // Far behind (a slow frame, a load): start afresh rather than rush.
        nextFrame_ = now;
    }
    if (now < nextFrame_) {
        std::this_thread::sleep_until(nextFrame_);
    }
    nextFrame_ += period_;
}
