#pragma once

#include <optional>
#include <string>

enum class Preset {
    lossless,  // Matroska: FFV1 in RGB and FLAC, bit-exact
    upload,    // MP4: H.264 in yuv420p and AAC, scaled up first
};

// The scroll text's subtitle streams in the video.
enum class Subtitles {
    none,
    swedish,  // sv
    english,  // en
    both,
};

enum class Request {
    record,
    help,     // -h, --help: the usage on standard output
    version,  // --version
};

struct RecorderOptions {
    Request request = Request::record;
    int fps = 60;
    Preset preset = Preset::lossless;
    int scale = 0;     // 0: not given; otherwise every picture pixel becomes scale x scale
    int fitWidth = 0;  // 0: not given; otherwise the picture is letterboxed in this area
    int fitHeight = 0;
    std::optional<long> keyAt;  // frames shown before a key press waits
    std::string output;
    bool overwrite = false;          // -y: an existing regular file OUTPUT is replaced
    const char* muxer = "matroska";  // FFmpeg's name of OUTPUT's container, by its extension
    Subtitles subtitles = Subtitles::both;
    std::string subtitlesFile;  // empty: none; else a WebVTT file, Swedish for sv, else English
};

// Parses the recorder's command line; on a bad one, returns nothing and sets
// error.
std::optional<RecorderOptions> parseRecorderOptions(int argc, char** argv, std::string& error);

extern const char* const recorderUsage;
