#pragma once

// Takes the frames the recording window shows and the sound that goes with
// them into the video file: the file begins at the first frame, at the size
// the window gives and the sound device's rate.
//
//   Recording recording(60, file, 600);  // 60 fps, some 600 frames
//   recordingScript().frameShown = [&](const RecordedFrame& f) { recording.frameShown(f); };
//   ... the demo runs ...
//   recording.progress().end();
//
// Failures throw RecordingError.

#include "platform/graphics/recording/recording_script.h"
#include "platform/recorder/progress.h"
#include "platform/recorder/video_file.h"

#include <cstdint>
#include <vector>

class Recording {
  public:
    // expectedFrames: the estimate of the progress line.
    Recording(int fps, VideoFile& file, long expectedFrames);

    void frameShown(const RecordedFrame& frame);

    [[nodiscard]] long frames() const { return frames_; }
    Progress& progress() { return progress_; }

  private:
    void begin(int width, int height);
    void addSoundUpTo(long frame);

    int fps_;
    VideoFile& file_;
    Progress progress_;
    int rate_ = 0;
    std::int64_t soundFrames_ = 0;
    std::vector<std::int16_t> sound_;
    long frames_ = 0;
};
