#pragma once

#include <cstdint>

// Measures the time between frames. A steady high-resolution clock in the
// demo; a clock that steps by a fixed amount in the headless host.
//
// The backend contract: each display window backend (display_window.h) also
// defines the members below, the constructor, start(), delta() and stop()
// each counted as one graphics operation under the name given (see
// fault_injection.h). The layer's own timer never fails, but an injected
// failure throws DynamicError from any of the four. The clock's time is kept
// in running_ and last_, in whatever ticks the backend counts.
class FrameTimer {
  public:
    FrameTimer();  // not running yet. Failable: "create frame timer"
    // Defined by the backend too, which may have a clock to release.
    ~FrameTimer();  // NOLINT(performance-trivially-destructible)
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    // Failable: "start frame timer"
    void start();
    // Seconds since the previous delta, or since start() for the first one;
    // 0 while the timer does not run. Failable: "frame timer delta"
    [[nodiscard]] double delta();
    // Failable: "stop frame timer"
    void stop();

  private:
    bool running_ = false;
    // Time of the previous delta, in the backend's ticks; a backend that steps
    // by a fixed amount has no use for it.
    [[maybe_unused]] std::int64_t last_ = 0;
};
