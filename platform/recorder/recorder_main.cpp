// mirravel-record: the demo's own code on a window that records every frame,
// a clock that steps one video frame at a time, keys at given times, and the
// sound layer rendering into the recording. The video goes to OUTPUT.part
// and becomes OUTPUT only once it is complete.

#include "gfx/screen.h"
#include "platform/entry/win_api.h"
#include "platform/graphics/recording/recording_script.h"
#include "platform/recorder/progress.h"
#include "platform/recorder/recorder_options.h"
#include "platform/recorder/video_file.h"
#include "platform/sound/recorded_audio.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int exitFailure = 42;
// The demo's two scenes, 101 s and 10 s: the progress line's estimate only.
constexpr double demoSeconds = 111.0;
constexpr int uploadWidth = 1920;
constexpr int uploadHeight = 1080;

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void onSignal(int signal) {
    caughtSignal = signal;
    recordingScript().interrupted = 1;
}

// Takes the frames the window shows and the sound that goes with them into
// the video file.
class Recording {
  public:
    Recording(const RecorderOptions& options, VideoFile& file)
        : options_(options),
          file_(file),
          progress_(
              options.keyAt.value_or(static_cast<long>(std::ceil(demoSeconds * options.fps)) + 1),
              options.fps) {}

    void frameShown(const RecordedFrame& frame) {
        if (frame.number == 1) {
            begin(frame.width, frame.height);
        }
        file_.addFrame(frame.pixels);
        addSoundUpTo(frame.number);
        frames_ = frame.number;
        progress_.frameDone(frames_);
    }

    long frames() const { return frames_; }
    Progress& progress() { return progress_; }

  private:
    void begin(int width, int height) {
        // The music started before the window opened; without a device the
        // video still gets its sound track, silent.
        int deviceRate = recordedAudioRate();
        rate_ = deviceRate != 0 ? deviceRate : recordedAudioFallbackRate();
        file_.begin(width, height, options_.fps, rate_);
    }

    // After frame n, exactly floor(n * rate / fps) stereo frames in all: the
    // sound never drifts from the picture, whatever the rate and frame rate.
    void addSoundUpTo(long frame) {
        int deviceRate = recordedAudioRate();
        if (deviceRate != 0 && deviceRate != rate_) {
            throw RecordingError("the sound device changed its rate from " + std::to_string(rate_) +
                                 " to " + std::to_string(deviceRate));
        }
        std::int64_t total = static_cast<std::int64_t>(frame) * rate_ / options_.fps;
        auto count = static_cast<std::size_t>(total - soundFrames_);
        sound_.resize(2 * count);
        renderRecordedAudio(sound_.data(), count);
        file_.addAudio(sound_.data(), count);
        soundFrames_ = total;
    }

    const RecorderOptions& options_;
    VideoFile& file_;
    Progress progress_;
    int rate_ = 0;
    std::int64_t soundFrames_ = 0;
    std::vector<std::int16_t> sound_;
    long frames_ = 0;
};

struct VideoSize {
    int width = 0;  // 0: the demo's screen, 1:1
    int height = 0;
};

// The video's frame: the screen times --scale, the --fit box, or for upload
// 1080p; the picture goes into it by the largest whole factor that fits.
VideoSize videoSize(const RecorderOptions& options) {
    if (options.scale != 0) {
        return {screenWidth * options.scale, screenHeight * options.scale};
    }
    if (options.fitWidth != 0) {
        return {options.fitWidth, options.fitHeight};
    }
    if (options.preset == Preset::upload) {
        return {uploadWidth, uploadHeight};
    }
    return {};
}

int fail(const std::string& partPath, const std::string& cause) {
    std::fprintf(stderr, "Mirravel: %s\n", cause.c_str());
    std::error_code ignored;
    std::filesystem::remove(partPath, ignored);
    return exitFailure;
}

std::string megabytes(const std::string& path) {
    std::error_code error;
    auto bytes = std::filesystem::file_size(path, error);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", error ? 0.0 : static_cast<double>(bytes) / 1e6);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<RecorderOptions> options = parseRecorderOptions(argc, argv, error);
    if (!options) {
        if (!error.empty()) {
            std::fprintf(stderr, "mirravel-record: %s\n", error.c_str());
        }
        std::fputs(recorderUsage, stderr);
        return error.empty() ? 0 : 2;
    }
    const std::string& output = options->output;
    std::string partPath = output + ".part";
    VideoSize video = videoSize(*options);
    if (video.width != 0 && (video.width < screenWidth || video.height < screenHeight)) {
        return fail(partPath, "--fit " + std::to_string(video.width) + "x" +
                                  std::to_string(video.height) + " is smaller than the " +
                                  std::to_string(screenWidth) + "x" + std::to_string(screenHeight) +
                                  " picture");
    }

    std::optional<VideoFile> file;
    try {
        file.emplace(partPath, options->preset);
    } catch (const RecordingError& failure) {
        return fail(partPath, failure.message());
    }
    // Ctrl+C: the demo ends as at a key press, then the part file goes.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    Recording recording(*options, *file);
    RecordingScript& script = recordingScript();
    script.fps = options->fps;
    script.keyAt = options->keyAt;
    script.videoWidth = video.width;
    script.videoHeight = video.height;
    // A failure here is the demo's own: it reports the cause and exits.
    script.frameShown = [&recording](const RecordedFrame& frame) { recording.frameShown(frame); };

    char commandLine[] = "";
    int exitCode = WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
    recording.progress().end();

    if (caughtSignal != 0) {
        fail(partPath, "interrupted: no video written");
        std::signal(caughtSignal, SIG_DFL);
        std::raise(caughtSignal);
        return exitFailure;
    }
    // The demo has reported why, its own failure or the recording's.
    if (exitCode != 0) {
        return fail(partPath, "the demo failed (exit code " + std::to_string(exitCode) +
                                  "): no video written");
    }
    if (recording.frames() == 0) {
        return fail(partPath, "the demo showed no frame: no video written");
    }
    try {
        file->finish();
    } catch (const RecordingError& failure) {
        return fail(partPath, failure.message());
    }
    file.reset();
    std::error_code renamed;
    std::filesystem::rename(partPath, output, renamed);
    if (renamed) {
        return fail(partPath,
                    "cannot rename " + partPath + " to " + output + ": " + renamed.message());
    }
    long frames = recording.frames();
    std::printf("Recorded %s: %ld frames, %.2f s, %s, %.1fx real time\n", output.c_str(), frames,
                static_cast<double>(frames) / options->fps, megabytes(output).c_str(),
                recording.progress().speed(frames));
    return 0;
}
