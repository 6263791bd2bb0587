#pragma once

// Layer-internal: what the device callback plays. Its state is touched only
// with the device locked, so the calls that change it take the lock as proof;
// fill runs inside the callback, where SDL holds the lock.

#include "platform/sound/internal/audio_device.h"
#include "platform/sound/midas.h"

#include <cstddef>
#include <cstdint>

class LoadedModule;

class ModulePlayback {
  public:
    // The rate the device plays at; the playing module is rendered at it.
    void setRate(const DeviceLock& lock, int rate);

    // module plays from its position now, until stop (or its song ends, if
    // it does not repeat). The module must outlive the play.
    void play(const DeviceLock& lock, LoadedModule& module);
    void stop(const DeviceLock& lock);

    // A module plays and its song has not ended.
    bool sounding(const DeviceLock& lock) const;

    // Paused, fill gives silence and the module stays where it is.
    void pause(const DeviceLock& lock, bool paused);
    bool paused(const DeviceLock& lock) const;

    // Moves the playing module to seconds from its start; a song that had
    // ended sounds again.
    void seek(const DeviceLock& lock, double seconds);

    // The playing module's position, with the pause.
    void status(const DeviceLock& lock, MIDASplayStatus& status) const;

    // Fills all of frames stereo frames at out: the playing module, and
    // zeros for whatever it does not give.
    void fill(std::int16_t* out, std::size_t frames);

    // fill as an AudioFill, with the playback as its user.
    static void fillAudio(void* playback, std::int16_t* out, std::size_t frames);

  private:
    LoadedModule* module_ = nullptr;
    bool songEnded_ = false;
    bool paused_ = false;
    int rate_ = 0;
};
