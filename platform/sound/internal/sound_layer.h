#pragma once

// Layer-internal: the state of the one sound layer of the process.

#include "platform/sound/internal/audio_device.h"
#include "platform/sound/internal/loaded_module.h"
#include "platform/sound/internal/module_playback.h"
#include "platform/sound/internal/sound_settings.h"
#include "platform/sound/midas.h"

#include <cstdint>
#include <map>
#include <memory>

enum class LayerStage {
    down,               // before MIDASstartup, after MIDASclose
    started,            // MIDASstartup done; settings may change
    driverRunning,      // MIDASinit done: SDL's audio subsystem is up
    backgroundPlaying,  // the device is open and its callback runs
};

struct SoundLayer {
    LayerStage stage = LayerStage::down;
    SoundSettings settings;
    std::map<MIDASmodule, std::unique_ptr<LoadedModule>> modules;
    MIDASplayHandle currentPlay = 0;
    MIDASmodule currentPlayModule = 0;
    std::uint32_t lastHandle = 0;
    ModulePlayback playback;
    // Last, so that it goes first: the callback stops before what it reads
    // is destroyed, also at process exit without MIDASclose.
    AudioDevice device;

    // A handle of either kind that no earlier handle had.
    std::uint32_t newHandle() { return ++lastHandle; }
};

SoundLayer& soundLayer();

// Ends the current play, if any; the device plays silence from then on.
void endCurrentPlay(SoundLayer& layer);

// Ends any play and closes the device, if it is open.
void endBackgroundPlay(SoundLayer& layer);

// Fails the current call, and returns false, when the layer is down.
bool layerStarted(const SoundLayer& layer);
