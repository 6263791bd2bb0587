#pragma once

#include <chrono>

// Keeps an unthrottled frame loop to the display's refresh rate where
// presenting does not wait for the vertical blank (no vsync, or a driver that
// ignores it), so that it never spins a core. Where presenting does wait, it
// adds nothing.
class FramePacer {
  public:
    FramePacer() = default;
    // presentingMayWait: false for a presenter that never waits for the
    // display (the window surface), whose slow presents (a large window under
    // Wine, where the copy goes through GDI to X) must not be taken for a
    // wait for the vertical blank, which would leave the loop unthrottled.
    FramePacer(double refreshRate, bool presentingMayWait);

    void beforePresent();
    // Sleeps out the rest of the refresh period if presenting returned at once.
    void afterPresent();

  private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_{};
    Clock::time_point presentStarted_{};
    Clock::time_point nextFrame_{};
    bool presentingMayWait_ = true;
};
