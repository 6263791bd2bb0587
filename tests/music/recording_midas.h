#pragma once

// A stand-in for the sound layer that records every call made on it and
// gives the results a test asks for.

#include "platform/sound/midas.h"

#include <string>
#include <vector>

struct RecordingMidas {
    // The call, by name, that fails (returns zero); empty: none does.
    std::string failingCall;
    MIDASmodule loadedModule = 0x11;
    MIDASplayHandle playHandle = 0x22;  // what MIDASplayModule returns
    // The calls made, in order, with their arguments: "MIDASloadModule(Mirravel.xm)".
    std::vector<std::string> calls;
};

// The stand-in that the MIDAS calls of this test program use.
RecordingMidas& recordingMidas();
