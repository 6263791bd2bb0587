#pragma once

// What FFmpeg's decoders read back from a video file, independent of the
// recorder's own code: each picture as red, green, blue bytes, the sound as
// 16-bit stereo when it decodes to that (FLAC), and the streams' facts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;

struct InputClose {
    void operator()(AVFormatContext* format) const;
};
using InputFile = std::unique_ptr<AVFormatContext, InputClose>;

// The file at path as FFmpeg's demuxers open it, its streams found; throws
// where it cannot.
InputFile openInput(const std::string& path);

struct DecodedVideo {
    std::string videoCodec;
    std::string audioCodec;
    std::string pixelFormat;
    int width = 0;
    int height = 0;
    double frameRate = 0;
    long frames = 0;
    double videoSeconds = 0;  // the last frame's end
    double audioSeconds = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;  // interleaved stereo; empty unless 16-bit
};

// Decodes the file at path; picture is called with each frame's index, its
// time in seconds, and its pixels (width x height x 3 bytes, rows top first).
DecodedVideo decodeVideo(const std::string& path,
                         const std::function<void(long index, double seconds,
                                                  const std::vector<std::uint8_t>& rgb)>& picture);
