// The calls that bring the layer up and take it down.

#include "platform/sound/internal/audio_device.h"
#include "platform/sound/internal/loaded_module.h"
#include "platform/sound/internal/module_playback.h"
#include "platform/sound/internal/sound_call.h"
#include "platform/sound/internal/sound_error.h"
#include "platform/sound/internal/sound_layer.h"
#include "platform/sound/internal/sound_settings.h"
#include "platform/sound/midas.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Ends the message of a failure to reach the sound hardware: what to do. On
// Windows that is the device itself; elsewhere also the way to run without
// it, unless that way is already taken (the dummy driver is what failed).
std::string withoutSound() {
#ifdef _WIN32
    return " (connect a sound device, or enable one in the Windows sound settings)";
#else
    // Read at the moment of failure, not stored at startup. Only the exact value "dummy"
    // suppresses the hint, and the empty string then leaves the caller's message as it was.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver != nullptr && std::string_view(driver) == "dummy") {
        return {};
    }
    return " (set SDL_AUDIODRIVER=dummy to run without sound)";
#endif
}

constexpr unsigned defaultBufferFrames = 1024;
constexpr unsigned smallestBufferFrames = 256;
constexpr unsigned largestBufferFrames = 16384;

// A power of two has a single bit set, so clearing its lowest bit leaves zero: 1024 & 1023 is 0,
// while 1000 & 999 is 992 and fails. Zero passes the bit test as well, and it is the lower bound
// that turns it away.
bool usableBufferFrames(unsigned frames) {
    bool powerOfTwo = (frames & (frames - 1)) == 0;
    return powerOfTwo && frames >= smallestBufferFrames && frames <= largestBufferFrames;
}

// Puts the public call's own name before detail, so detail has to read on from it: "MIDASinit a
// second time: the layer is initialised". Gives back soundFailure's zero for the caller to return.
int callOrderFailure(const std::string& detail) {
    return soundFailure(MIDAS_ERROR_CALL_ORDER, std::string(currentSoundCall()) + " " + detail);
}

}  // namespace

int MIDASstartup() {
    return soundCall("MIDASstartup", [] {
        SoundLayer& layer = soundLayer();
        if (layer.stage != LayerStage::down) {
            return callOrderFailure("while the layer is up: MIDASclose it first");
        }
        // A new start drops whatever settings an earlier run left, so MIDASconfig may be skipped
        // and the defaults then apply.
        layer.settings = SoundSettings{};
        layer.stage = LayerStage::started;
        return 1;
    });
}

int MIDASconfig() {
    return soundCall("MIDASconfig", [] {
        SoundLayer& layer = soundLayer();
        // layerStarted has already recorded the error, so a plain zero is enough here.
        if (!layerStarted(layer)) {
            return 0;
        }
        if (layer.stage != LayerStage::started) {
            return callOrderFailure("after MIDASinit: settings are read before it");
        }
        std::string problem;
        std::optional<SoundSettings> settings = soundSettingsFromEnvironment(problem);
        if (!settings) {
            return soundFailure(MIDAS_ERROR_BAD_SETTING, problem);
        }
        // Replaced only once the whole environment has been read successfully; a bad value leaves
        // the earlier settings in force.
        layer.settings = *settings;
        return 1;
    });
}

int MIDASinit() {
    return soundCall("MIDASinit", [] {
        SoundLayer& layer = soundLayer();
        if (!layerStarted(layer)) {
            return 0;
        }
        if (layer.stage != LayerStage::started) {
            return callOrderFailure("a second time: the layer is initialised");
        }
        std::string problem;
        // On failure the stage stays at started, so the settings can still be changed and
        // MIDASinit tried again.
        if (!startAudioDriver(problem)) {
            return soundFailure(MIDAS_ERROR_AUDIO_DRIVER, problem + withoutSound());
        }
        layer.stage = LayerStage::driverRunning;
        return 1;
    });
}

int MIDASstartBackgroundPlay(unsigned bufferFrames) {
    return soundCall("MIDASstartBackgroundPlay", [bufferFrames] {
        SoundLayer& layer = soundLayer();
        if (!layerStarted(layer)) {
            return 0;
        }
        if (layer.stage == LayerStage::started) {
            return callOrderFailure("before MIDASinit");
        }
        if (layer.stage == LayerStage::backgroundPlaying) {
            return callOrderFailure("while background play runs");
        }
        // Zero asks for the default and becomes 1024 before the check, so a value refused below is
        // one the caller really gave.
        unsigned frames = bufferFrames == 0 ? defaultBufferFrames : bufferFrames;
        if (!usableBufferFrames(frames)) {
            return soundFailure(MIDAS_ERROR_BAD_ARGUMENT,
                                "a buffer of " + std::to_string(bufferFrames) +
                                    " frames: give 0, or a power of two from " +
                                    std::to_string(smallestBufferFrames) + " to " +
                                    std::to_string(largestBufferFrames));
        }
        std::string problem;
        // The playback is handed over as the callback's user pointer, so it must stay in place
        // while the device is open; both live in the same SoundLayer. If opening fails, the stage
        // remains driverRunning and the call can be repeated.
        if (!layer.device.open(layer.settings.deviceName, layer.settings.sampleRate, frames,
                               &ModulePlayback::fillAudio, &layer.playback, problem)) {
            return soundFailure(MIDAS_ERROR_AUDIO_DEVICE, problem + withoutSound());
        }
        {
            // The device may run at another rate than the settings asked for, say 44100 instead of
            // 48000, so the playback takes the rate the device reports. This has to happen before
            // start(), or the first callback could render at a stale rate. The inner block
            // releases the lock before the device is started.
            DeviceLock lock(layer.device);
            layer.playback.setRate(lock, layer.device.rate());
        }
        layer.device.start();
        layer.stage = LayerStage::backgroundPlaying;
        return 1;
    });
}

int MIDASstopBackgroundPlay() {
    return soundCall("MIDASstopBackgroundPlay", [] {
        // No stage is checked: stopping when nothing plays counts as success.
        endBackgroundPlay(soundLayer());
        return 1;
    });
}

int MIDASclose() {
    return soundCall("MIDASclose", [] {
        SoundLayer& layer = soundLayer();
        // The order matters: the device closes first, because its callback may be reading a module
        // that the next line destroys.
        endBackgroundPlay(layer);
        layer.modules.clear();
        // Tested after endBackgroundPlay, on the stage that call leaves behind. A layer that never
        // got past started has no driver to stop, and one already down passes through unharmed.
        if (layer.stage == LayerStage::driverRunning) {
            stopAudioDriver();
        }
        layer.stage = LayerStage::down;
        return 1;
    });
}
