#include "platform/recorder/recording.h"

#include "platform/graphics/recording/recording_script.h"
#include "platform/recorder/video_file.h"
#include "platform/sound/recorded_audio.h"

#include <cstddef>
#include <string>

Recording::Recording(int fps, VideoFile& file, long expectedFrames)
    : fps_(fps), file_(file), progress_(expectedFrames, fps) {}

void Recording::frameShown(const RecordedFrame& frame) {
    if (frame.number == 1) {
        begin(frame.width, frame.height);
    }
    file_.addFrame(frame.pixels);
    addSoundUpTo(frame.number);
    frames_ = frame.number;
    progress_.frameDone(frames_);
}

void Recording::begin(int width, int height) {
    // The music started before the window opened; without a device the
    // video still gets its sound track, silent.
    int deviceRate = recordedAudioRate();
    rate_ = deviceRate != 0 ? deviceRate : recordedAudioFallbackRate();
    file_.begin(width, height, fps_, rate_);
}

// After frame n, exactly floor(n * rate / fps) stereo frames in all: the
// sound never drifts from the picture, whatever the rate and frame rate.
void Recording::addSoundUpTo(long frame) {
    int deviceRate = recordedAudioRate();
    if (deviceRate != 0 && deviceRate != rate_) {
        throw RecordingError("the sound device changed its rate from " + std::to_string(rate_) +
                             " to " + std::to_string(deviceRate));
    }
    std::int64_t total = static_cast<std::int64_t>(frame) * rate_ / fps_;
    auto count = static_cast<std::size_t>(total - soundFrames_);
    sound_.resize(2 * count);
    renderRecordedAudio(sound_.data(), count);
    file_.addAudio(sound_.data(), count);
    soundFrames_ = total;
}
