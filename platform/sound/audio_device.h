#pragma once

// Layer-internal: SDL's audio driver and one output device, 16-bit stereo.

#include <cstddef>
#include <cstdint>
#include <string>

// Fills all of frames stereo frames at out, interleaved left and right. Runs
// on SDL's audio thread with the device locked.
using AudioFill = void (*)(void* user, std::int16_t* out, std::size_t frames);

// Starts and stops SDL's audio subsystem alone, with the driver that
// SDL_AUDIODRIVER names. A failed start says why in problem.
bool startAudioDriver(std::string& problem);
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
    bool open(const std::string& deviceName, int rate, unsigned bufferFrames, AudioFill fill,
              void* user, std::string& problem);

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
