#pragma once

// Layer-internal: the layer's settings and where they come from.

#include <optional>
#include <string>
#include <string_view>

inline constexpr int defaultSampleRate = 48000;
// The rates libopenmpt renders at.
inline constexpr int lowestSampleRate = 8000;
inline constexpr int highestSampleRate = 192000;

struct SoundSettings {
    std::string deviceName;  // empty: the driver's default device
    int sampleRate = defaultSampleRate;
};

// The settings that MIRRAVEL_AUDIO_DEVICE and MIRRAVEL_AUDIO_RATE give, with
// defaults for those unset or empty. A value that cannot be used gives no
// settings and says why in problem.
std::optional<SoundSettings> soundSettingsFromEnvironment(std::string& problem);

// A setting's value as a message quotes it: at most 40 characters, then
// "...", so that a stray paste does not fill the screen.
std::string shownSetting(std::string_view value);
