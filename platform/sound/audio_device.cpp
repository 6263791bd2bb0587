#include "platform/sound/internal/audio_device.h"

#include "platform/sound/internal/sound_settings.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#if defined(__linux__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#endif

namespace {

constexpr int channels = 2;
constexpr std::size_t bytesPerFrame = channels * sizeof(std::int16_t);

// In a web page SDL calls the callback on the page's own thread, between
// frames; a buffer smaller than this (93 ms at 44100 Hz) runs dry, with a
// gap in the sound, whenever a frame or the page is slow.
#ifdef __EMSCRIPTEN__
constexpr unsigned leastBufferFrames = 4096;
#else
constexpr unsigned leastBufferFrames = 0;
#endif

void SDLCALL deviceCallback(void* userdata, Uint8* stream, int length) {
    auto* client = static_cast<AudioDevice::Client*>(userdata);
    std::size_t bytes = length > 0 ? static_cast<std::size_t>(length) : 0;
    std::size_t frames = bytes / bytesPerFrame;
    client->fill(client->user, reinterpret_cast<std::int16_t*>(stream), frames);
    std::memset(stream + frames * bytesPerFrame, 0, bytes - frames * bytesPerFrame);
}

std::string deviceLabel(const std::string& deviceName) {
    if (deviceName.empty()) {
        return "the default device";
    }
    // Appended piece by piece: GCC 12 takes "\"" + std::string&& for an
    // overlapping copy (-Wrestrict) where it inlines it.
    std::string label = "\"";
    label += shownSetting(deviceName);
    label += '"';
    return label;
}

#if defined(__linux__)

// libasound prints every error of SDL's probing to standard error, eight
// lines on a machine without a sound card, ahead of the demo's own message.
// Its errors go to a handler here instead while the driver is up; the first
// one, the cause the others follow from, goes into our message when the
// device fails. The library is the one SDL loads (the same name, so the same
// copy); where it is not installed, nothing is done.
class AlsaErrors {
  public:
    void start() {
        library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library_ == nullptr) {
            return;
        }
        setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_ == nullptr) {
            stop();
            return;
        }
        clear();
        setHandler_(onError);
    }

    void stop() {
        if (setHandler_ != nullptr) {
            setHandler_(nullptr);
            setHandler_ = nullptr;
        }
        if (library_ != nullptr) {
            dlclose(library_);
            library_ = nullptr;
        }
    }

    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        first_.clear();
    }

    // " (ALSA: <its first error>)", or "" when it said nothing.
    std::string said() {
        std::lock_guard<std::mutex> lock(mutex_);
        return first_.empty() ? std::string() : " (ALSA: " + first_ + ")";
    }

  private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);

    // libasound's printf-style report: its format and the arguments after it.
    static void onError(const char* file, int line, const char* function, int error,
                        const char* format, ...) __attribute__((format(printf, 5, 6)));

    void keep(const char* message) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (first_.empty()) {
            first_ = message;
        }
    }

    void* library_ = nullptr;
    SetHandler setHandler_ = nullptr;
    std::mutex mutex_;
    std::string first_;
};

AlsaErrors alsaErrors;

void AlsaErrors::onError(const char* /*file*/, int /*line*/, const char* /*function*/,
                         int /*error*/, const char* format, ...) {
    char message[256];
    std::va_list arguments;
    va_start(arguments, format);
    int length = std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    if (length >= 0) {
        alsaErrors.keep(message);
    }
}

#else

// Elsewhere no library prints on SDL's behalf.
struct AlsaErrors {
    void start() {}
    void stop() {}
    void clear() {}
    std::string said() { return {}; }
};

AlsaErrors alsaErrors;

#endif

}  // namespace

bool startAudioDriver(std::string& problem) {
    // Audio alone: starting video with it would take video down too on a
    // machine with no audio driver. The process entered at WinMain, not at
    // SDL's main (SDL_MAIN_HANDLED).
    SDL_SetMainReady();
    alsaErrors.start();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = SDL_GetError() + alsaErrors.said();
        alsaErrors.stop();
        return false;
    }
    return true;
}

void stopAudioDriver() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    alsaErrors.stop();
}

bool AudioDevice::open(const std::string& deviceName, int rate, unsigned bufferFrames,
                       AudioFill fill, void* user, std::string& problem) {
    close();
    client_ = Client{fill, user};

    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = channels;
    wanted.samples = static_cast<Uint16>(std::max(bufferFrames, leastBufferFrames));
    wanted.callback = deviceCallback;
    wanted.userdata = &client_;
    SDL_AudioSpec obtained{};
    alsaErrors.clear();
    // Format and channels stay as asked (SDL converts if it must); only the
    // rate and the buffer size may differ.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        deviceName.empty() ? nullptr : deviceName.c_str(), 0, &wanted, &obtained,
        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        problem = deviceLabel(deviceName) + ": " + SDL_GetError() + alsaErrors.said();
        return false;
    }
    // A rate outside this range would make libopenmpt fail or divide by zero.
    if (obtained.freq < lowestSampleRate || obtained.freq > highestSampleRate) {
        SDL_CloseAudioDevice(id);
        problem = deviceLabel(deviceName) + " offers " + std::to_string(obtained.freq) +
                  " samples per second, outside " + std::to_string(lowestSampleRate) + " to " +
                  std::to_string(highestSampleRate);
        return false;
    }
    id_ = id;
    rate_ = obtained.freq;
    return true;
}

void AudioDevice::start() {
    if (id_ != 0) {
        SDL_PauseAudioDevice(id_, 0);
    }
}

void AudioDevice::close() {
    if (id_ != 0) {
        SDL_CloseAudioDevice(id_);
        id_ = 0;
        rate_ = 0;
    }
}

void AudioDevice::lock() {
    if (id_ != 0) {
        SDL_LockAudioDevice(id_);
    }
}

void AudioDevice::unlock() {
    if (id_ != 0) {
        SDL_UnlockAudioDevice(id_);
    }
}
