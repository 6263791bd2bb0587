#pragma once

// The demo's background music: "Mirravel.xm" sounds from startMusic until
// stopMusic, driven by the sound layer alone in between.

#include "platform/sound/midas.h"

// The two handles the music keeps for as long as it sounds: the loaded module
// and its play, zero when there are none. They live in music.cpp, where only
// startMusic and stopMusic write them, on the program's one thread; this is
// what they hold now.
struct MusicHandles {
    MIDASmodule module;
    MIDASplayHandle playHandle;
};
[[nodiscard]] MusicHandles musicHandles();

// Brings the sound layer up, starts its background play, loads "Mirravel.xm"
// from the working directory and sets it playing, repeating. False at the
// first step that fails, with the layer's last error telling why; the steps
// done before it stay done until stopMusic.
[[nodiscard]] bool startMusic();

// Stops and frees what startMusic left behind, then shuts the sound layer
// down. Valid whatever startMusic reached, also when it failed at once.
void stopMusic();
