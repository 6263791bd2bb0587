/*
 * Owns the single state object the sound calls share, and takes its play and device down in step
 * with the stage and the handles that record them.
 */
#include "platform/sound/internal/sound_layer.h"

#include "platform/sound/internal/sound_call.h"
#include "platform/sound/internal/sound_error.h"

#include <string>

SoundLayer& soundLayer() {
    static SoundLayer layer;
    return layer;
}

void endCurrentPlay(SoundLayer& layer) {
    if (layer.currentPlay == 0) {
        return;
    }
    {
        // The lock covers only the playback, which the callback reads; the handles below are the
        // caller's side.
        DeviceLock lock(layer.device);
        layer.playback.stop(lock);
    }
    layer.currentPlay = 0;
    layer.currentPlayModule = 0;
}

void endBackgroundPlay(SoundLayer& layer) {
    if (layer.stage != LayerStage::backgroundPlaying) {
        return;
    }
    // The play ends while the device is still open, since endCurrentPlay locks that device.
    endCurrentPlay(layer);
    layer.device.close();
    layer.stage = LayerStage::driverRunning;
}

bool layerStarted(const SoundLayer& layer) {
    if (layer.stage == LayerStage::down) {
        soundFailure(MIDAS_ERROR_NOT_STARTED,
                     std::string(currentSoundCall()) + " was called before MIDASstartup");
        return false;
    }
    return true;
}
