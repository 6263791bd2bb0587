#pragma once

// Which frame of a headless run shows what, worked out from the demo's
// timeline and its scroll text rather than typed in: a new text or a longer
// scene moves the frames the tests look at along with it.

#include "gfx/screen.h"
#include "gfx/scroll_text.h"
#include "gfx/timeline.h"

// The headless host's default step, 1/64 s a frame. A float holds every
// multiple of it up to the end of a scene, so frame k of a scene is drawn at
// scene time k/64 exactly.
inline constexpr int framesPerSecond = 64;

// The frames a scene of that length draws at step: the scene clock steps as
// the demo's does, and the scene's last frame is the one that reaches its end.
constexpr long sceneFrames(float seconds, double step = 1.0 / framesPerSecond) {
    float clock = 0.0f;
    long frames = 0;
    while (clock < seconds) {
        clock = static_cast<float>(static_cast<double>(clock) + step);
        ++frames;
    }
    return frames;
}

inline constexpr long backgroundFrames = sceneFrames(backgroundSceneSeconds);
inline constexpr long logoFrames = sceneFrames(logoSceneSeconds);

// Where the scroll text's left edge is in frame k of scene 1: the scroll
// speed times the scene time, truncated toward zero.
constexpr int textLeftIn(long frame) {
    return static_cast<int>(static_cast<double>(frame) / framesPerSecond *
                            static_cast<double>(scrollPixelsPerSecond));
}

inline constexpr int textWidth = static_cast<int>(scrollTextLength) * glyphWidth;

static_assert(scrollPixelsPerSecond < 0.0f, "the text moves left, out of the band");

// The first frame whose band shows none of the text: its right edge has come
// to column 0.
constexpr long firstFrameWithoutText() {
    long frame = 1;
    while (textLeftIn(frame) + textWidth > 0) {
        ++frame;
    }
    return frame;
}

inline constexpr long textGoneFrame = firstFrameWithoutText();

static_assert(textGoneFrame <= backgroundFrames, "the text leaves the band within scene 1");
