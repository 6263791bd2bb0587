// The device backend of a recording: no sound hardware and no thread of its
// own. The recorder renders the samples when the picture needs them, through
// recorded_audio.h, so the music follows the recording's clock and not the
// machine's.

#include "platform/sound/internal/audio_device.h"
#include "platform/sound/internal/sound_settings.h"
#include "platform/sound/recorded_audio.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The one device the layer opens, while it is open; and whether its callback
// runs.
AudioDevice* openDevice = nullptr;
AudioDevice::Client openClient;
bool callbackRuns = false;

}  // namespace

bool startAudioDriver(std::string& /*problem*/) {
    return true;
}

void stopAudioDriver() {}

// The recording is the only device: a device name is for live runs and does
// not matter here. The rate is taken as asked, the layer having checked it.
bool AudioDevice::open(const std::string& /*deviceName*/, int rate, unsigned /*bufferFrames*/,
                       AudioFill fill, void* user, std::string& /*problem*/) {
    close();
    client_ = Client{fill, user};
    id_ = 1;
    rate_ = rate;
    openDevice = this;
    openClient = client_;
    callbackRuns = false;
    return true;
}

void AudioDevice::start() {
    if (id_ != 0) {
        callbackRuns = true;
    }
}

void AudioDevice::close() {
    if (id_ != 0) {
        id_ = 0;
        rate_ = 0;
        if (openDevice == this) {
            openDevice = nullptr;
            callbackRuns = false;
        }
    }
}

// The callback only runs when the recorder asks, between sound calls: there
// is nothing to hold off.
void AudioDevice::lock() {}
void AudioDevice::unlock() {}

int recordedAudioRate() {
    return openDevice != nullptr ? openDevice->rate() : 0;
}

int recordedAudioFallbackRate() {
    return defaultSampleRate;
}

void renderRecordedAudio(std::int16_t* out, std::size_t frames) {
    if (openDevice != nullptr && callbackRuns) {
        openClient.fill(openClient.user, out, frames);
    } else {
        std::fill(out, out + 2 * frames, std::int16_t{0});
    }
}
