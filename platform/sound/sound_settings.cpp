/*
 * Builds the sound settings from environment variables, starting from the defaults. A bad rate
 * gives no settings at all and a message in problem, so the caller never gets a half-read set.
 */
#include "platform/sound/internal/sound_settings.h"

#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* deviceVariable = "MIRRAVEL_AUDIO_DEVICE";
constexpr const char* rateVariable = "MIRRAVEL_AUDIO_RATE";

std::optional<int> sampleRateFrom(const char* text) {
    const char* end = text + std::strlen(text);
    long rate = 0;
    auto [stop, error] = std::from_chars(text, end, rate);
    // The whole text must be the number: "48000Hz" stops at the H, short of end, and is refused.
    // So are a leading space or plus sign, which from_chars does not accept.
    if (error != std::errc() || stop != end || rate < lowestSampleRate ||
        rate > highestSampleRate) {
        return std::nullopt;
    }
    return static_cast<int>(rate);
}

}  // namespace

std::optional<SoundSettings> soundSettingsFromEnvironment(std::string& problem) {
    SoundSettings settings;
    if (const char* device = std::getenv(deviceVariable)) {
        settings.deviceName = device;
    }
    // An empty value counts as unset and leaves the default rate.
    if (const char* rate = std::getenv(rateVariable); rate != nullptr && *rate != '\0') {
        std::optional<int> parsed = sampleRateFrom(rate);
        if (!parsed) {
            problem = std::string(rateVariable) + " is \"" + shownSetting(rate) +
                      "\": give samples per second as a whole number from " +
                      std::to_string(lowestSampleRate) + " to " + std::to_string(highestSampleRate);
            return std::nullopt;
        }
        settings.sampleRate = *parsed;
    }
    return settings;
}

std::string shownSetting(std::string_view value) {
    constexpr std::size_t longest = 40;
    // A value of 40 bytes is shown whole; one of 41 loses its last byte and gains the dots, which
    // keeps messages short.
    if (value.size() <= longest) {
        return std::string(value);
    }
    return std::string(value.substr(0, longest)) + "...";
}
