/*
 * Turns the command line into a RecorderOptions, or into nothing plus an error text. One pass over
 * the arguments stores each value as it comes and stops at the first malformed one. Checks that
 * need more than one option, such as the container against the preset or key times against the
 * frame rate, wait until the pass is over, so options may come in any order. A help or version
 * request ends the parse early, before those checks.
 */
#include "platform/recorder/recorder_options.h"

#include "platform/command_line/option_reader.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// The limits and defaults are written out by hand here, while the error messages take theirs from
// maxFps, maxScale and maxSide, so a changed limit or a changed default in RecorderOptions needs
// an edit here too. A const at namespace scope is normally private to its file; the extern
// declaration in the header is what lets other files link to this one.
const char* const recorderUsage =
    "usage: mirravel-record [--fps N] [--preset lossless|upload] [--scale N | --fit WxH]\n"
    "                       [--key-at SECONDS]... [--subtitles none|sv|en|both]\n"
    "                       [--subtitles-file FILE.vtt] [-y | -n] [--] OUTPUT\n"
    "Records the demo in the working directory to the video file OUTPUT, a file\n"
    "path ending in .mkv for lossless, .mp4 or .mov for upload.\n"
    "  --fps N           frames per second, a whole number from 1 to 240 (default 60)\n"
    "  --preset lossless Matroska with FFV1 and FLAC, every pixel and sample exact (default;\n"
    "                    frames above 2560x1600 in lossless H.264, which needs less memory)\n"
    "  --preset upload   MP4 with H.264 and AAC, for video sites\n"
    "  --scale N         every pixel of the picture becomes N x N, N from 1 to 16\n"
    "                    (default: 1 for lossless; upload fits 1920x1080)\n"
    "  --fit WxH         the largest whole scale that fits WxH, with black bars around\n"
    "  --key-at SECONDS  a key press waits from this point of the demo's time on\n"
    "  --subtitles WHICH the scroll text as subtitle streams: none, sv (Swedish),\n"
    "                    en (English) or both (default)\n"
    "  --subtitles-file FILE.vtt\n"
    "                    also a WebVTT file of the subtitles, in Swedish with\n"
    "                    --subtitles sv, otherwise in English\n"
    "  -y, --overwrite   replace OUTPUT if it is an existing file\n"
    "  -n                never replace an existing OUTPUT (default)\n"
    "  -h, --help        this text;  --version: the version\n";

namespace {

constexpr int maxFps = 240;
constexpr int maxScale = 16;
constexpr int maxSide = 7680;  // 8K is video's largest common size
constexpr int maxFractionDigits = 6;
// With maxFractionDigits this bounds the arithmetic in parseKeyAt: seconds times scale stays near
// 10^12, and times 240 fps near 2.4 * 10^14, well within 64 bits. The result, about 240 million
// frames at most, fits even a 32-bit long.
constexpr std::int64_t maxWholeSeconds = 1000000;

// Splits at the first lowercase x, so "1920x1080" gives 1920 and 1080 while "1920X1080" fails.
// Width and height are written only once both sides are good, so they are set together or not at
// all.
bool parseSize(const char* text, int& width, int& height) {
    const char* x = std::strchr(text, 'x');
    if (x == nullptr) {
        return false;
    }
    // This string_view is built from two iterators, the start and the end, not from a pointer and
    // a length: it covers the characters before the x.
    std::optional<long> w = wholeNumber(std::string_view(text, x), 1, maxSide);
    std::optional<long> h = wholeNumber(x + 1, 1, maxSide);
    if (!w || !h) {
        return false;
    }
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// "--fps wants a whole number from 1 to 240, not 241"
std::string wantsWholeNumber(const std::string& option, long maximum, const char* value) {
    return option + " wants a whole number from 1 to " + std::to_string(maximum) + ", not " +
           shownValue(value);
}

// The options that take a value.
bool takesValue(const std::string& option) {
    // A name listed here also needs its own branch in parseRecorderOptions: the last else there
    // takes whatever is left as a --key-at time.
    return option == "--fps" || option == "--preset" || option == "--scale" || option == "--fit" ||
           option == "--key-at" || option == "--subtitles" || option == "--subtitles-file";
}

// Only text is folded to lowercase, so end must be given in lowercase: "DEMO.MKV" matches ".mkv".
// The size test keeps the iterator below from starting before the text, and the cast is needed
// because tolower is undefined for negative char values.
bool endsWith(const std::string& text, std::string_view end) {
    if (text.size() < end.size()) {
        return false;
    }
    return std::equal(
        end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The container OUTPUT's extension names, if it fits the preset: a player
// goes by the extension, so FFV1 in a .mp4 or MP4 in a .mkv would mislead it.
const char* muxerFor(const std::string& output, Preset preset) {
    // The names are string literals, so RecorderOptions can keep the bare pointer. Null means that
    // the extension does not fit the preset.
    if (preset == Preset::lossless) {
        return endsWith(output, ".mkv") ? "matroska" : nullptr;
    }
    if (endsWith(output, ".mp4")) {
        return "mp4";
    }
    return endsWith(output, ".mov") ? "mov" : nullptr;
}

// The match is exact, so "SV" is refused. An unknown name gives an empty optional, which is not
// the same as Subtitles::none, a valid choice.
std::optional<Subtitles> subtitlesNamed(std::string_view name) {
    if (name == "none") {
        return Subtitles::none;
    }
    if (name == "sv") {
        return Subtitles::swedish;
    }
    if (name == "en") {
        return Subtitles::english;
    }
    if (name == "both") {
        return Subtitles::both;
    }
    return std::nullopt;
}

// The frames shown before a key press waits at seconds, a decimal such as
// "2.5": the first n with n / fps >= seconds, counted exactly, since a binary
// double would put 1.1 s at 60 fps a frame late.
bool parseKeyAt(const char* text, int fps, long& frames) {
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    std::int64_t scale = 1;
    const char* p = text;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        whole = whole * 10 + (*p - '0');
        // Tested after each digit, so whole never gets past 10,000,009 and cannot overflow,
        // however long the argument is.
        if (whole > maxWholeSeconds) {
            return false;
        }
    }
    if (*p == '.') {
        ++p;
        for (int fractionDigits = 0; *p >= '0' && *p <= '9'; ++p, ++digits) {
            // Zeros count as well: "2.5000000" has seven decimals and is refused.
            if (++fractionDigits > maxFractionDigits) {
                return false;
            }
            fraction = fraction * 10 + (*p - '0');
            scale *= 10;
        }
    }
    std::int64_t exact = whole * scale + fraction;  // seconds times scale
    // Refuses trailing text or a sign ("2s", "-1"), input without a digit ("" and ".") and zero in
    // any spelling ("0.00"). Since digits counts both sides of the point, "5." and ".5" pass.
    if (*p != '\0' || digits == 0 || exact == 0) {
        return false;
    }
    // Adding scale - 1 makes the division round up. "1.1" at 60 fps is 11 with scale 10: (660 + 9)
    // / 10 = 66. "2.51" is 251 with scale 100: (15060 + 99) / 100 = 151, as 150.6 frames are not
    // enough. The result is at least 1, because exact is.
    frames = static_cast<long>((exact * fps + scale - 1) / scale);
    return true;
}

}  // namespace

// When an option is repeated the last one wins, also between -y and -n. The exceptions are OUTPUT,
// which may be given once, and --key-at, whose times are collected.
std::optional<RecorderOptions> parseRecorderOptions(int argc, char** argv, std::string& error) {
    RecorderOptions options;
    std::vector<const char*> keyTimes;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // After "--" even -h is taken as OUTPUT.
        InfoRequest info = optionsEnded ? InfoRequest::none : infoRequest(option);
        if (info != InfoRequest::none) {
            // The options come back as far as they were read, perhaps without an output or a
            // checked muxer, so the caller must look at request first. A bad argument further left
            // has already ended the parse with its error.
            options.request = info == InfoRequest::help ? Request::help : Request::version;
            return options;
        }
        // A file name that begins with a dash has to follow "--" or be written like "./-a.mkv".
        if (optionsEnded || option.empty() || option[0] != '-') {
            if (!options.output.empty()) {
                error = "one OUTPUT only, not also " + shownValue(option);
                return std::nullopt;
            }
            options.output = option;
            continue;
        }
        if (option == "--") {
            optionsEnded = true;
            continue;
        }
        if (option == "-y" || option == "--overwrite") {
            options.overwrite = true;
            continue;
        }
        if (option == "-n") {
            options.overwrite = false;
            continue;
        }
        if (!takesValue(option)) {
            error = unknownOption(shownValue(option));
            return std::nullopt;
        }
        const char* value = optionValue(argc, argv, i, error);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (option == "--fps") {
            // The lower bound of 1 matters later: Recording divides by the frame rate.
            std::optional<long> fps = wholeNumber(value, 1, maxFps);
            if (!fps) {
                error = wantsWholeNumber(option, maxFps, value);
                return std::nullopt;
            }
            options.fps = static_cast<int>(*fps);
        } else if (option == "--preset") {
            if (std::strcmp(value, "lossless") == 0) {
                options.preset = Preset::lossless;
            } else if (std::strcmp(value, "upload") == 0) {
                options.preset = Preset::upload;
            } else {
                error = "--preset wants lossless or upload, not " + shownValue(value);
                return std::nullopt;
            }
        } else if (option == "--subtitles") {
            std::optional<Subtitles> subtitles = subtitlesNamed(value);
            if (!subtitles) {
                error = "--subtitles wants none, sv, en or both, not " + shownValue(value);
                return std::nullopt;
            }
            options.subtitles = *subtitles;
        } else if (option == "--subtitles-file") {
            options.subtitlesFile = value;
            // An empty FILE fails this test too, so an empty subtitlesFile in the result means
            // that the option was not given.
            if (!endsWith(options.subtitlesFile, ".vtt")) {
                error =
                    "--subtitles-file writes WebVTT: FILE ends in .vtt, not " + shownValue(value);
                return std::nullopt;
            }
        } else if (option == "--scale") {
            // Starting at 1 leaves 0 free to mean "not given", which the check of --scale against
            // --fit relies on.
            std::optional<long> scale = wholeNumber(value, 1, maxScale);
            if (!scale) {
                error = wantsWholeNumber(option, maxScale, value);
                return std::nullopt;
            }
            options.scale = static_cast<int>(*scale);
        } else if (option == "--fit") {
            if (!parseSize(value, options.fitWidth, options.fitHeight)) {
                error = "--fit wants WIDTHxHEIGHT, each from 1 to " + std::to_string(maxSide) +
                        ", not " + shownValue(value);
                return std::nullopt;
            }
        } else {
            keyTimes.push_back(value);
        }
    }
    if (options.output.empty()) {
        error = "no OUTPUT file given";
        return std::nullopt;
    }
    options.muxer = muxerFor(options.output, options.preset);
    if (options.muxer == nullptr) {
        error = options.preset == Preset::lossless
                    ? "--preset lossless writes Matroska: OUTPUT ends in .mkv, not "
                    : "--preset upload writes MP4: OUTPUT ends in .mp4 or .mov, not ";
        error += shownValue(options.output);
        return std::nullopt;
    }
    // Testing fitWidth alone is enough, since parseSize sets both sides or neither, and neither
    // can be 0.
    if (options.scale != 0 && options.fitWidth != 0) {
        error = "--scale and --fit both given: choose one";
        return std::nullopt;
    }
    // H.264 in yuv420p keeps colour for 2 x 2 pixels: the sides must be even.
    if (options.preset == Preset::upload && options.fitWidth != 0 &&
        (options.fitWidth % 2 != 0 || options.fitHeight % 2 != 0)) {
        error = "--fit wants an even width and height for upload, not " +
                std::to_string(options.fitWidth) + "x" + std::to_string(options.fitHeight);
        return std::nullopt;
    }
    // The fps is known only now; a key press stays waiting, so the first counts.
    for (const char* time : keyTimes) {
        long frames = 0;
        if (!parseKeyAt(time, options.fps, frames)) {
            error = "--key-at wants seconds above 0 such as 2.5, with at most " +
                    std::to_string(maxFractionDigits) + " decimals, not " + shownValue(time);
            return std::nullopt;
        }
        // The first time is compared with itself through value_or, later ones with the smallest so
        // far: 2.5 and then 1 at 60 fps give 150, then 60. Each time is still parsed, so a bad one
        // is an error even if it would not have counted.
        options.keyAt = std::min(options.keyAt.value_or(frames), frames);
    }
    return options;
}
