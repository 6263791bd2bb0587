/*
 * Implements the MIDAS functions by writing each call as text into one shared RecordingMidas and
 * answering from the settings a test put there. Nearly all of them go through record(), which also
 * decides between success and failure; loading and playing answer with the handles set in the
 * recorder. A test sets those fields before it runs the code under test, then reads the calls
 * back.
 */
#include "tests/music/recording_midas.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Compares the bare name, without arguments, and appends the call first, so a failing call is
// listed as well.
int record(const std::string& call, const std::string& arguments = "") {
    RecordingMidas& midas = recordingMidas();
    midas.calls.push_back(call + "(" + arguments + ")");
    return midas.failingCall == call ? 0 : 1;
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

}  // namespace

// Built on first use and kept until the program ends, so calls pile up until a test clears or
// replaces them.
RecordingMidas& recordingMidas() {
    static RecordingMidas midas;
    return midas;
}

int MIDASstartup() {
    return record("MIDASstartup");
}
int MIDASconfig() {
    return record("MIDASconfig");
}
int MIDASinit() {
    return record("MIDASinit");
}
int MIDASstartBackgroundPlay(unsigned bufferFrames) {
    return record("MIDASstartBackgroundPlay", std::to_string(bufferFrames));
}
MIDASmodule MIDASloadModule(const char* fileName) {
    return record("MIDASloadModule", fileName) != 0 ? recordingMidas().loadedModule : 0;
}
MIDASplayHandle MIDASplayModule(MIDASmodule module, int playOnce) {
    // The result is dropped: naming this call in failingCall changes nothing, and a test makes a
    // play fail by setting playHandle to 0.
    record("MIDASplayModule", hex(module) + ", " + std::to_string(playOnce));
    return recordingMidas().playHandle;
}
int MIDASisPlaying(MIDASplayHandle play) {
    return record("MIDASisPlaying", hex(play));
}
int MIDASstopModule(MIDASplayHandle play) {
    return record("MIDASstopModule", hex(play));
}
int MIDASfreeModule(MIDASmodule module) {
    return record("MIDASfreeModule", hex(module));
}
int MIDASstopBackgroundPlay() {
    return record("MIDASstopBackgroundPlay");
}
int MIDASclose() {
    return record("MIDASclose");
}
int MIDASgetLastError() {
    return record("MIDASgetLastError");
}
const char* MIDASgetErrorMessage(int /*errorCode*/) {
    record("MIDASgetErrorMessage");
    return "recorded";
}
