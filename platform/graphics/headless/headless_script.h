#pragma once

#include <optional>
#include <string>
#include <vector>

// What the headless backend does in place of a screen, a clock and a user:
// set it before the program runs, read the frame count after.
struct HeadlessScript {
    struct Dump {
        long frame;  // counted from 1: the window's content after this update
        std::string path;
    };

    double step = 1.0 / 64.0;   // every frame timer delta, in seconds
    std::optional<long> keyAt;  // a key press waits once this many frames are shown
    std::vector<Dump> dumps;    // PNG files to write
};

// The script the headless display window and frame timer follow.
HeadlessScript& headlessScript();

// Updates of the headless display window so far.
long headlessFramesShown();

// From now on SIGINT and SIGTERM are a key press that stays waiting, as on
// the desktop, however early or late in the run they come.
void countSignalsAsKeys();
