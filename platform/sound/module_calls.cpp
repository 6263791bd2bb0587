// The calls that load, play, stop and free modules.

#include "platform/sound/internal/audio_device.h"
#include "platform/sound/internal/loaded_module.h"
#include "platform/sound/internal/module_file.h"
#include "platform/sound/internal/module_playback.h"
#include "platform/sound/internal/sound_call.h"
#include "platform/sound/internal/sound_error.h"
#include "platform/sound/internal/sound_layer.h"
#include "platform/sound/midas.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a call that returns a handle gives on failure, so that it can end
// with `return noHandle(soundFailure(...))`.
std::uint32_t noHandle(int /*failed*/) {
    return 0;
}

// Looks module up and, when it is missing, records the failure itself, so a caller that gets null
// only has to return 0. The pointer is borrowed: the map's unique_ptr keeps ownership, and erasing
// the entry ends it.
LoadedModule* findModule(SoundLayer& layer, MIDASmodule module) {
    auto found = layer.modules.find(module);
    if (found == layer.modules.end()) {
        soundFailure(
            MIDAS_ERROR_UNKNOWN_MODULE,
            std::string(currentSoundCall()) + " was given " +
                (module == 0 ? std::string("no module (handle 0)")
                             : "handle " + std::to_string(module) + ", which is no loaded module"));
        return nullptr;
    }
    return found->second.get();
}

// The test against 0 is needed because currentPlay is itself 0 while nothing plays; without it
// handle 0 would pass as a current play.
bool isCurrentPlay(const SoundLayer& layer, MIDASplayHandle play) {
    return play != 0 && play == layer.currentPlay;
}

// Fails the current call, and returns false, unless play is the current play.
bool currentPlay(const SoundLayer& layer, MIDASplayHandle play) {
    if (isCurrentPlay(layer, play)) {
        return true;
    }
    soundFailure(MIDAS_ERROR_UNKNOWN_PLAY, std::string(currentSoundCall()) + " was given handle " +
                                               std::to_string(play) + ", which is not playing");
    return false;
}

// Runs body on the playback, with the device locked, as the public call name
// on play, which must be the current play.
template <typename Body>
int onCurrentPlay(const char* name, MIDASplayHandle play, Body body) {
    return soundCall(name, [play, &body] {
        SoundLayer& layer = soundLayer();
        // The handle is checked before locking, since currentPlay belongs to the caller's thread
        // and the callback does not use it.
        if (!currentPlay(layer, play)) {
            return 0;
        }
        // The lock is held until body returns and is handed to it, because the playback's methods
        // ask for one.
        DeviceLock lock(layer.device);
        return body(layer.playback, lock);
    });
}

}  // namespace

MIDASmodule MIDASloadModule(const char* fileName) {
    // The return type is spelled out because the plain 0 is an int and noHandle gives an unsigned
    // value, and a lambda cannot deduce one type from both.
    return soundCall("MIDASloadModule", [fileName]() -> MIDASmodule {
        SoundLayer& layer = soundLayer();
        if (!layerStarted(layer)) {
            return 0;
        }
        if (fileName == nullptr) {
            return noHandle(
                soundFailure(MIDAS_ERROR_BAD_ARGUMENT, "MIDASloadModule was given no file name"));
        }
        std::vector<std::uint8_t> bytes;
        SoundProblem problem;
        if (!readModuleFile(fileName, bytes, problem)) {
            return noHandle(soundFailure(problem));
        }
        // Loading needs no device lock: the playback cannot reach the new module before
        // MIDASplayModule hands it over.
        std::unique_ptr<LoadedModule> module = LoadedModule::load(bytes, fileName, problem);
        if (!module) {
            return noHandle(soundFailure(problem));
        }
        MIDASmodule handle = layer.newHandle();
        layer.modules.emplace(handle, std::move(module));
        return handle;
    });
}

MIDASplayHandle MIDASplayModule(MIDASmodule module, int playOnce) {
    return soundCall("MIDASplayModule", [module, playOnce]() -> MIDASplayHandle {
        SoundLayer& layer = soundLayer();
        if (!layerStarted(layer)) {
            return 0;
        }
        LoadedModule* loaded = findModule(layer, module);
        if (loaded == nullptr) {
            return 0;
        }
        // This comes after the lookup, so an unknown handle given before background play is
        // reported as MIDAS_ERROR_UNKNOWN_MODULE, not as a call out of order.
        if (layer.stage != LayerStage::backgroundPlaying) {
            return noHandle(soundFailure(MIDAS_ERROR_CALL_ORDER,
                                         "MIDASplayModule before MIDASstartBackgroundPlay"));
        }
        MIDASplayHandle play = layer.newHandle();
        {
            // Rewinding and switching share one lock. The module may be the one now sounding, so
            // the callback must neither render it during the rewind nor run between the two steps.
            // An earlier play needs no separate stop, as play() replaces its module and clears its
            // flags.
            DeviceLock lock(layer.device);
            loaded->rewind(playOnce == 0);
            layer.playback.play(lock, *loaded);
        }
        // Overwriting the handle is what ends the earlier play for the caller: if play 7 gives way
        // to play 8, MIDASstopModule(7) now fails with MIDAS_ERROR_UNKNOWN_PLAY.
        layer.currentPlay = play;
        layer.currentPlayModule = module;
        return play;
    });
}

int MIDASisPlaying(MIDASplayHandle play) {
    return soundCall("MIDASisPlaying", [play] {
        SoundLayer& layer = soundLayer();
        // Uses isCurrentPlay and not currentPlay, so an old handle gives 0 without touching the
        // last error.
        if (!isCurrentPlay(layer, play)) {
            return 0;
        }
        // The callback sets the end-of-song flag on the audio thread, so reading it takes the
        // lock.
        DeviceLock lock(layer.device);
        return layer.playback.sounding(lock) ? 1 : 0;
    });
}

int MIDASstopModule(MIDASplayHandle play) {
    return soundCall("MIDASstopModule", [play] {
        SoundLayer& layer = soundLayer();
        if (!currentPlay(layer, play)) {
            return 0;
        }
        endCurrentPlay(layer);
        return 1;
    });
}

int MIDASfreeModule(MIDASmodule module) {
    return soundCall("MIDASfreeModule", [module] {
        SoundLayer& layer = soundLayer();
        if (findModule(layer, module) == nullptr) {
            return 0;
        }
        // The play must end before the erase: the playback holds a plain pointer to the module,
        // and the callback would otherwise go on rendering a destroyed object.
        if (layer.currentPlayModule == module) {
            endCurrentPlay(layer);
        }
        layer.modules.erase(module);
        return 1;
    });
}

int MIDASgetModuleInfo(MIDASmodule module, MIDASmoduleInfo* info) {
    return soundCall("MIDASgetModuleInfo", [module, info] {
        SoundLayer& layer = soundLayer();
        LoadedModule* loaded = findModule(layer, module);
        if (loaded == nullptr) {
            return 0;
        }
        if (info == nullptr) {
            return soundFailure(MIDAS_ERROR_BAD_ARGUMENT, "MIDASgetModuleInfo was given no info");
        }
        loaded->describe(*info);
        return 1;
    });
}

int MIDASgetPlayStatus(MIDASplayHandle play, MIDASplayStatus* status) {
    return onCurrentPlay("MIDASgetPlayStatus", play,
                         [status](ModulePlayback& playback, const DeviceLock& lock) {
                             // Checked inside body, so a stale handle is reported first even when
                             // status is null as well.
                             if (status == nullptr) {
                                 return soundFailure(MIDAS_ERROR_BAD_ARGUMENT,
                                                     "MIDASgetPlayStatus was given no status");
                             }
                             playback.status(lock, *status);
                             return 1;
                         });
}

int MIDASpauseModule(MIDASplayHandle play, int pause) {
    return onCurrentPlay("MIDASpauseModule", play,
                         [pause](ModulePlayback& playback, const DeviceLock& lock) {
                             playback.pause(lock, pause != 0);
                             return 1;
                         });
}

int MIDASsetPosition(MIDASplayHandle play, double seconds) {
    return onCurrentPlay("MIDASsetPosition", play,
                         [seconds](ModulePlayback& playback, const DeviceLock& lock) {
                             // NaN compares false with everything, so it cannot be placed before,
                             // within or after the song. Infinities pass this test.
                             if (std::isnan(seconds)) {
                                 return soundFailure(MIDAS_ERROR_BAD_ARGUMENT,
                                                     "MIDASsetPosition was given NaN seconds");
                             }
                             playback.seek(lock, seconds);
                             return 1;
                         });
}
