#include "platform/headless/host_options.h"

#include "gfx/timeline.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

const char* const hostUsage =
    "usage: mirravel-headless [--step SECONDS] [--key-at FRAMES] [--dump FRAME:FILE]...\n"
    "                         [--fail-at N] [--fail-sound-at N] [--trace-sound]\n"
    "Runs the demo in the working directory with no window and no sound device.\n"
    "  --step SECONDS    every frame timer delta, from about 3.8e-06 s up to a day\n"
    "                    (default 1/64 s)\n"
    "  --key-at FRAMES   a key press waits once FRAMES frames are shown (0: at once)\n"
    "  --dump N:FILE     writes the frame shown by the N-th update as a PNG file\n"
    "  --fail-at N       the N-th graphics operation fails\n"
    "  --fail-sound-at N the N-th sound call that can fail does\n"
    "  --trace-sound     names every sound call on standard error\n";

namespace {

// A day a frame is plenty; it keeps every sum of steps well inside a float.
constexpr double maxStep = 86400.0;

// The demo's scene clock is a float that each frame sets to
// float(double(clock) + step), and the first scene lasts until the clock
// reaches 101 s. Just below 101 floats lie 2^-17 apart, so the clock moves
// only if the sum comes out more than half of that, 2^-18, above it: a sum
// exactly halfway rounds to the even neighbour, which stays put the next
// time. The double sum rounds first, to multiples of 2^-46 there, so any step
// up to 2^-18 + 2^-47 comes out at most 2^-18 above the clock (ties go to
// even there too). The smallest step that moves the clock every frame all the
// way to 101 s is the next double above that; the second scene, 10 s long,
// needs less.
constexpr double smallestStep = 0x1p-18 + 0x1p-47 + 0x1p-70;
constexpr int longestScene = static_cast<int>(backgroundSceneSeconds);
static_assert(backgroundSceneSeconds > 64.0f && backgroundSceneSeconds <= 128.0f &&
                  logoSceneSeconds <= backgroundSceneSeconds,
              "smallestStep holds for a longest scene ending where floats lie 2^-17 apart");

bool parseCount(const char* text, long minimum, long& value) {
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || parsed < minimum) {
        return false;
    }
    value = parsed;
    return true;
}

// Refuses zero, negative, NaN and infinite steps along with those too small
// or too large.
bool parseStep(const char* text, double& value) {
    errno = 0;
    char* end = nullptr;
    double parsed = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' ||
        !(parsed >= smallestStep && parsed <= maxStep)) {
        return false;
    }
    value = parsed;
    return true;
}

// The shortest text that reads back as the same double.
std::string exactly(double value) {
    char text[32];
    std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

}  // namespace

std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error) {
    HostOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--help") {
            error.clear();
            return std::nullopt;
        }
        if (option == "--trace-sound") {
            options.traceSound = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + option;
            return std::nullopt;
        }
        const char* value = argv[++i];
        if (option == "--step") {
            if (!parseStep(value, options.script.step)) {
                error = "--step wants seconds from " + exactly(smallestStep) +
                        " (the smallest step that carries the scene clock to " +
                        std::to_string(longestScene) + " s) to " + exactly(maxStep) + ", not " +
                        value;
                return std::nullopt;
            }
        } else if (option == "--key-at") {
            long frames = 0;
            if (!parseCount(value, 0, frames)) {
                error = "--key-at wants a frame count, not " + std::string(value);
                return std::nullopt;
            }
            options.script.keyAt = frames;
        } else if (option == "--dump") {
            const char* colon = std::strchr(value, ':');
            long frame = 0;
            if (colon == nullptr || colon[1] == '\0' ||
                !parseCount(std::string(value, colon).c_str(), 1, frame)) {
                error = "--dump wants FRAME:FILE, not " + std::string(value);
                return std::nullopt;
            }
            options.script.dumps.push_back({frame, colon + 1});
        } else if (option == "--fail-at") {
            if (!parseCount(value, 1, options.failGraphicsAt)) {
                error = "--fail-at wants an operation number from 1, not " + std::string(value);
                return std::nullopt;
            }
        } else if (option == "--fail-sound-at") {
            if (!parseCount(value, 1, options.failSoundAt)) {
                error = "--fail-sound-at wants a call number from 1, not " + std::string(value);
                return std::nullopt;
            }
        } else {
            error = "unknown option " + option;
            return std::nullopt;
        }
    }
    return options;
}
