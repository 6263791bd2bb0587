/*
 * Keeps one status line redrawn in place, at most every 250 ms, with the time left judged from the
 * average pace so far.
 */
#include "platform/recorder/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {
constexpr auto redrawEvery = std::chrono::milliseconds(250);
}

Progress::Progress(long expectedFrames, int fps)
    : expectedFrames_(std::max(expectedFrames, 1L)),
      fps_(fps),
      onTerminal_(isatty(STDERR_FILENO) == 1) {}

// 300 frames at 60 fps are 5 s of video; made in 2 s, that gives 2.5.
double Progress::speed(long frames) const {
    double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    return seconds > 0.0 ? static_cast<double>(frames) / fps_ / seconds : 0.0;
}

void Progress::frameDone(long frames) {
    Clock::time_point now = Clock::now();
    if (!onTerminal_ || now - lastDrawn_ < redrawEvery) {
        return;
    }
    lastDrawn_ = now;
    // A key may end the demo early, and the estimate may be short by a frame.
    long expected = std::max(expectedFrames_, frames);
    double elapsed = std::chrono::duration<double>(now - start_).count();
    // 100 of 400 frames after 10 s leave 10 * 300 / 100 = 30 s. frames must be at least 1.
    double left = elapsed * static_cast<double>(expected - frames) / static_cast<double>(frames);
    std::fprintf(stderr, "\r%3ld%%  %ld/%ld frames  %.1fx real time  %.0f s left  ",
                 100 * frames / expected, frames, expected, speed(frames), left);
    std::fflush(stderr);
    lineShown_ = true;
}

void Progress::end() {
    if (lineShown_) {
        // Returns to the line's start and erases to its end.
        std::fputs("\r\033[K", stderr);
        lineShown_ = false;
    }
}
