// play-module FILE: plays a module (any format the sound layer loads) through
// the sound layer alone, until Enter is pressed or the song has played once.
// The layer's settings and SDL_AUDIODRIVER apply as in the demo.

#include "platform/sound/midas.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* usage =
    "usage: play-module FILE\n"
    "Plays the music module FILE (XM, MOD, S3M, IT or any other format libopenmpt\n"
    "reads) once through the demo's sound layer; Enter stops it. A FILE whose\n"
    "name starts with - is given as ./-name.\n"
    "MIRRAVEL_AUDIO_DEVICE, MIRRAVEL_AUDIO_RATE and SDL_AUDIODRIVER apply as in the demo.\n";

constexpr int exitUsage = 2;
constexpr int playOnce = 1;
constexpr int pollMilliseconds = 100;

int failure(const char* step) {
    std::fprintf(stderr, "play-module: %s: %s\n", step, MIDASgetErrorMessage(MIDASgetLastError()));
    MIDASclose();
    return 1;
}

// True once a line (or the end of input) has arrived on standard input;
// waits up to a poll interval for it.
bool enterPressed(bool& inputOpen) {
    if (!inputOpen) {
        poll(nullptr, 0, pollMilliseconds);
        return false;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, pollMilliseconds) <= 0) {
        return false;
    }
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) == 1) {
        if (byte == '\n') {
            return true;
        }
    }
    // No terminal to press Enter on: wait for the song's end instead.
    inputOpen = false;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(usage, stdout);
        return 0;
    }
    // Checked before the sound layer starts: a wrong command line touches no device.
    if (argc != 2 || argv[1][0] == '-') {
        if (argc == 2) {
            std::fprintf(stderr, "play-module: unknown option %s\n", argv[1]);
        } else {
            std::fputs("play-module: give one module file\n", stderr);
        }
        std::fputs(usage, stderr);
        return exitUsage;
    }
    if (!MIDASstartup()) {
        return failure("startup");
    }
    if (!MIDASconfig()) {
        return failure("settings");
    }
    if (!MIDASinit()) {
        return failure("audio driver");
    }
    if (!MIDASstartBackgroundPlay(0)) {
        return failure("audio device");
    }
    MIDASmodule module = MIDASloadModule(argv[1]);
    if (module == 0) {
        return failure("loading");
    }
    MIDASplayHandle play = MIDASplayModule(module, playOnce);
    if (play == 0) {
        return failure("playing");
    }
    std::printf("Playing %s; press Enter to stop.\n", argv[1]);
    std::fflush(stdout);

    bool inputOpen = true;
    while (MIDASisPlaying(play) && !enterPressed(inputOpen)) {
    }
    MIDASstopModule(play);
    MIDASfreeModule(module);
    MIDASstopBackgroundPlay();
    MIDASclose();
    return 0;
}
