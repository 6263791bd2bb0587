#pragma once

// What the recording backend does in place of a screen, a clock and a user:
// the recorder sets it before the program runs.
//
//   recordingScript().fps = 30;
//   recordingScript().keyAt = 90;  // frames
//   recordingScript().videoWidth = 1920;  // and videoHeight: the picture scaled into it
//   recordingScript().frameShown = [](const RecordedFrame& frame) { ... };

#include <cstdint>
#include <functional>
#include <optional>

// A shown frame at the video's size: width x height pixels of 0x00RRGGBB,
// rows top first and packed. Valid during the call that receives it.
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
    // The video's frame size; 0 for the window's own. A larger frame shows the
    // window's picture scaled by the largest whole factor that fits, centred
    // on black; a smaller one is a failure of the first update.
    int videoWidth = 0;
    int videoHeight = 0;
    // Called by every update with what it shows. A failure throws
    // DynamicError, which the update passes on as its own.
    std::function<void(const RecordedFrame&)> frameShown;
};

// The script the recording display window and frame timer follow.
RecordingScript& recordingScript();
