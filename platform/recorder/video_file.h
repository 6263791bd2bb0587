#pragma once

// A video file written through FFmpeg's libraries: one picture stream and one
// stereo sound stream, encoded as the preset says.
//
//   VideoFile file(descriptor, "out.mkv.part", Preset::lossless, "matroska");
//   file.begin(320, 200, 60, 48000);
//   file.addFrame(pixels);              // and the sound up to its end:
//   file.addAudio(samples, 800);
//   file.finish();
//
// Every failure throws RecordingError naming its cause. Single-threaded.

#include "platform/graphics/dynamic_error.h"
#include "platform/recorder/recorder_options.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class SubtitleStreams;

// The graphics layer's own error: thrown while a frame is shown, it passes
// through the window to the demo, which reports it and fails as for any
// other failure of an update.
class RecordingError : public DynamicError {
  public:
    using DynamicError::DynamicError;
};

class VideoFile {
  public:
    // Writes to descriptor, a file opened for reading and writing, through
    // no protocol of FFmpeg's; name is the file's in messages. Finds the
    // preset's encoders.
    VideoFile(int descriptor, const std::string& name, Preset preset, const char* muxer);
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    // Subtitle streams beside the picture and the sound, if any: given
    // before begin, which adds them and their cues.
    void setSubtitles(SubtitleStreams* subtitles) { subtitles_ = subtitles; }

    // Sets up the streams: width x height pixels at fps frames per second,
    // sound at sampleRate. Once, before anything is added.
    void begin(int width, int height, int fps, int sampleRate);

    // The next frame: width x height pixels of 0x00RRGGBB, rows top first.
    void addFrame(const std::uint32_t* pixels);
    // The next frames stereo frames, interleaved.
    void addAudio(const std::int16_t* samples, std::size_t frames);

    // Writes what the encoders still hold and the file's end, and closes it.
    void finish();

  private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
    SubtitleStreams* subtitles_ = nullptr;
};
