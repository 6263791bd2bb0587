#include "platform/headless/host_options.h"

#include "gfx/timeline.h"
#include "platform/command_line/option_reader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

const char* const hostUsage =
    "usage: mirravel-headless [--step SECONDS] [--key-at FRAMES]... [--dump FRAME:FILE]...\n"
    "                         [--fail-at N] [--fail-sound-at N] [--trace-sound]\n"
    "Runs the demo in the working directory with no window and no sound device.\n"
    "  --step SECONDS    every frame timer delta, from about 3.8e-06 s up to a day\n"
    "                    (default 1/64 s)\n"
    "  --key-at FRAMES   a key press waits once FRAMES frames are shown (0: at once);\n"
    "                    the earliest counts\n"
    "  --dump N:FILE     writes the frame shown by the N-th update as a PNG file; a\n"
    "                    file not written whole, or a frame the run never shows, is\n"
    "                    a failure (exit code 42)\n"
    "  --fail-at N       the N-th graphics operation fails\n"
    "  --fail-sound-at N the N-th sound call that can fail does\n"
    "  --trace-sound     names every sound call on standard error\n"
    "  -h, --help        this text; --version: the version\n"
    "SIGINT and SIGTERM count as a key press. Prints the frames shown and the graphics\n"
    "operations made, and exits with the demo's exit code: 0, or 42 after a failure.\n";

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

bool takesValue(const std::string& option) {
    for (const char* name : {"--step", "--key-at", "--dump", "--fail-at", "--fail-sound-at"}) {
        if (option == name) {
            return true;
        }
    }
    return false;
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
        if (option == "--trace-sound") {
            options.traceSound = true;
            continue;
        }
        // Named before its value is looked for, so that a wrong name is
        // called that and not a missing value.
        if (!takesValue(option)) {
            error = unknownOption(option);
            return std::nullopt;
        }
        const char* value = optionValue(argc, argv, i, error);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (option == "--step") {
            // Refuses zero, negative, NaN and infinite steps with those too
            // small or too large.
            std::optional<double> step = decimalNumber(value, smallestStep, maxStep);
            if (!step) {
                error = "--step wants seconds from " + exactly(smallestStep) +
                        " (the smallest step that carries the scene clock to " +
                        std::to_string(longestScene) + " s) to " + exactly(maxStep) + ", not " +
                        value;
                return std::nullopt;
            }
            options.script.step = *step;
        } else if (option == "--key-at") {
            std::optional<long> frames = wholeNumber(value, 0, LONG_MAX);
            if (!frames) {
                error = "--key-at wants a frame count, not " + std::string(value);
                return std::nullopt;
            }
            // A key press stays waiting, so the earliest one counts.
            options.script.keyAt = std::min(*frames, options.script.keyAt.value_or(LONG_MAX));
        } else if (option == "--dump") {
            const char* colon = std::strchr(value, ':');
            std::optional<long> frame;
            if (colon != nullptr && colon[1] != '\0') {
                frame = wholeNumber(std::string_view(value, colon), 1, LONG_MAX);
            }
            if (!frame) {
                error = "--dump wants FRAME:FILE, not " + std::string(value);
                return std::nullopt;
            }
            options.script.dumps.push_back({*frame, colon + 1});
        } else if (option == "--fail-at") {
            std::optional<long> operation = wholeNumber(value, 1, LONG_MAX);
            if (!operation) {
                error = "--fail-at wants an operation number from 1, not " + std::string(value);
                return std::nullopt;
            }
            options.failGraphicsAt = *operation;
        } else {
            std::optional<long> call = wholeNumber(value, 1, LONG_MAX);
            if (!call) {
                error = "--fail-sound-at wants a call number from 1, not " + std::string(value);
                return std::nullopt;
            }
            options.failSoundAt = *call;
        }
    }
    return options;
}
