#pragma once

#include <cstdint>

// Measures the time between frames. A steady high-resolution clock in the
// demo; a clock that steps by a fixed amount in the headless host.
class FrameTimer {
  public:
    FrameTimer();  // not running yet
    ~FrameTimer();
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    void start();
    // Seconds since the previous delta, or since start() for the first one;
    // 0 while the timer does not run.
    double delta();
    void stop();

  private:
    bool running_ = false;
    std::int64_t last_ = 0;  // time of the previous delta, in the backend's ticks
};
