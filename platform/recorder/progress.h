#pragma once

// The recorder's report on standard error while it records, on a terminal
// alone: percent, frames, speed as a multiple of real time, time left.

#include <chrono>

class Progress {
  public:
    // expectedFrames: the frames the recording will likely have, for the
    // percent and the time left.
    Progress(long expectedFrames, int fps);

    // After each frame; redraws the line a few times a second.
    void frameDone(long frames);
    // Clears the line before anything else is written.
    void end();

    // Seconds of video per second of recording so far.
    [[nodiscard]] double speed(long frames) const;

  private:
    using Clock = std::chrono::steady_clock;
    long expectedFrames_;
    int fps_;
    bool onTerminal_;
    bool lineShown_ = false;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDrawn_ = start_;
};
