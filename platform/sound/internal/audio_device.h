#pragma once

// Layer-internal: the sound layer's device side, the one place where its
// rendered samples leave it. The rest of the layer (midas.h's calls, module
// loading and playback) is the same for every way the demo runs.
//
// The device contract. A device backend is one .cpp file linked in with the
// layer (today audio_device.cpp, on SDL's audio); a host that plays the music
// elsewhere, into a recording say, provides its own. It must define:
//   - startAudioDriver and stopAudioDriver: bring up and take down whatever
//     the devices need; MIDASinit and MIDASclose call them once each;
//   - every member of AudioDevice declared below but not defined here (open,
//     start, close, lock, unlock), keeping their promises: open() leaves the
//     callback paused and sets rate_ to the rate it will be called at; after
//     start() the fill callback is called on the device's own thread with
//     whole stereo frames, never while a lock() has not been undone by its
//     unlock(), and never after close() has returned.
// Failures are results with the reason in problem, never exceptions: the
// layer turns them into its last error. The device runs 16-bit stereo.

#include <cstddef>
#include <cstdint>
#include <string>

// Fills all of frames stereo frames at out, interleaved left and right. Runs
// on the device's thread (SDL's audio thread), holding the device's lock.
using AudioFill = void (*)(void* user, std::int16_t* out, std::size_t frames);

// Starts and stops SDL's audio subsystem alone, with the driver that
// SDL_AUDIODRIVER names. A failed start says why in problem.
[[nodiscard]] bool startAudioDriver(std::string& problem);
void stopAudioDriver();

class AudioDevice {
  public:
    AudioDevice() = default;
    ~AudioDevice() { close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens deviceName (empty: the default device), paused, asking for rate
    // and a buffer of bufferFrames. It takes the rate the device offers if
    // that is one the layer can render at. False, with why in problem, when
    // it cannot open.
    [[nodiscard]] bool open(const std::string& deviceName, int rate, unsigned bufferFrames,
                            AudioFill fill, void* user, std::string& problem);

    // The callback runs from here on until close.
    void start();

    // Waits for a running callback to return, then closes the device. Does
    // nothing when it is not open.
    void close();

    bool isOpen() const { return id_ != 0; }
    int rate() const { return rate_; }

    // While the device is locked its callback does not run. Locking a device
    // that is not open does nothing.
    void lock();
    void unlock();

    struct Client {
        AudioFill fill = nullptr;
        void* user = nullptr;
    };

  private:
    std::uint32_t id_ = 0;
    int rate_ = 0;
    Client client_;
};

// Holds the device's lock for its lifetime; functions that touch what the
// callback reads take one as proof that the caller holds the lock.
class DeviceLock {
  public:
    explicit DeviceLock(AudioDevice& device) : device_(device) { device_.lock(); }
    ~DeviceLock() { device_.unlock(); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    AudioDevice& device_;
};
