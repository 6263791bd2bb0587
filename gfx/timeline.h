#pragma once

// The demo's timeline, in one place: how long each scene lasts on the scene
// clock, how fast the scroll text moves, and the exit codes it ends with. The
// demo runs by these; the hosts that drive its clock and the tests that count
// its frames take them from here, so that a change to one scene is a change
// to one line.

#include <algorithm>
#include <climits>

// Seconds on the scene clock, which starts again at 0 for the second scene.
inline constexpr float backgroundSceneSeconds = 101.0f;
inline constexpr float logoSceneSeconds = 10.0f;

// The scroll text's left edge moves this many pixels a second: negative, to
// the left.
inline constexpr float scrollPixelsPerSecond = -100.0f;

// The scene clock after a frame timer delta of seconds: the sum formed in
// double precision, kept in single, as the demo's clock is a float.
constexpr float advancedSceneTime(float sceneTime, double seconds) {
    return static_cast<float>(static_cast<double>(sceneTime) + seconds);
}

// The scroll text's left edge at sceneTime: the scroll speed times the clock,
// truncated toward zero. A clock that jumped far ahead (a machine woken from
// sleep) stops at the lowest int, far left of the screen, instead of
// overflowing.
constexpr int scrollPosition(float sceneTime) {
    double position = static_cast<double>(sceneTime) * static_cast<double>(scrollPixelsPerSecond);
    return static_cast<int>(std::max(position, static_cast<double>(INT_MIN)));
}

// A run to its end or to a key press; any failure, of a picture, of the
// graphics or of the music.
inline constexpr int exitSuccess = 0;
inline constexpr int exitFailure = 42;
