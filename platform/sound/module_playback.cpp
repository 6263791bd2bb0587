/*
 * Renders the current module, or silence, into an interleaved 16-bit stereo buffer. The sound
 * calls change the module pointer and the flags through methods that demand a DeviceLock as a sign
 * that the callback is held off, while fillAudio is the untyped entry that passes a buffer on to
 * fill.
 */
#include "platform/sound/internal/module_playback.h"

#include "platform/sound/internal/loaded_module.h"
#include "platform/sound/midas.h"

#include <algorithm>

void ModulePlayback::setRate(const DeviceLock& /*lock*/, int rate) {
    rate_ = rate;
}

void ModulePlayback::play(const DeviceLock& /*lock*/, LoadedModule& module) {
    module_ = &module;
    songEnded_ = false;
    paused_ = false;
}

void ModulePlayback::pause(const DeviceLock& /*lock*/, bool paused) {
    paused_ = paused;
}

bool ModulePlayback::paused(const DeviceLock& /*lock*/) const {
    return paused_;
}

void ModulePlayback::seek(const DeviceLock& /*lock*/, double seconds) {
    if (module_ != nullptr) {
        module_->seek(seconds);
        // Without this a song that had ended would stay silent after a seek back, as fill skips
        // rendering while the flag is set.
        songEnded_ = false;
    }
}

void ModulePlayback::status(const DeviceLock& /*lock*/, MIDASplayStatus& status) const {
    status = MIDASplayStatus{};
    if (module_ != nullptr) {
        module_->position(status);
    }
    status.paused = paused_ ? 1 : 0;
}

void ModulePlayback::stop(const DeviceLock& /*lock*/) {
    module_ = nullptr;
    songEnded_ = false;
    paused_ = false;
}

bool ModulePlayback::sounding(const DeviceLock& /*lock*/) const {
    return module_ != nullptr && !songEnded_;
}

void ModulePlayback::fill(std::int16_t* out, std::size_t frames) {
    std::size_t done = 0;
    if (module_ != nullptr && !paused_) {
        while (done < frames && !songEnded_) {
            std::size_t got = module_->render(rate_, out + 2 * done, frames - done);
            // Only a result of zero ends the song, not a short one: if 1024 frames are wanted and
            // 700 come, the loop asks for 324 more at out + 1400.
            songEnded_ = got == 0;
            done += got;
        }
    }
    std::fill(out + 2 * done, out + 2 * frames, std::int16_t{0});
}

void ModulePlayback::fillAudio(void* playback, std::int16_t* out, std::size_t frames) {
    static_cast<ModulePlayback*>(playback)->fill(out, frames);
}
