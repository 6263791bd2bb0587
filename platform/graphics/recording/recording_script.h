#pragma once

// What the recording backend does in place of a screen, a clock and a user:
// the recorder sets it before the program runs.
//
//   recordingScript().fps = 30;
//   recordingScript().keyAt = 90;  // frames
//   recordingScript().frameShown = [](const RecordedFrame& frame) { ... };

#include <cstdint>
#include <functional>
#include <optional>

// A shown frame: width x height pixels of 0x00RRGGBB, rows top first and
// packed. Valid during the call that receives it.
struct RecordedFrame {
    const std::uint32_t* pixels;
    int width;
    int height;
    long number;  // counted from 1
};

struct RecordingScript {
    int fps = 60;               // every frame timer delta is exactly 1/fps s
    std::optional<long> keyAt;  // a key press waits once this many frames are shown
    bool interrupted = false;   // set from a signal handler: a key press waits
    // Called by every update with what it shows. What it throws, the update
    // throws as DynamicError with the same message.
    std::function<void(const RecordedFrame&)> frameShown;
};

// The script the recording display window and frame timer follow.
RecordingScript& recordingScript();
