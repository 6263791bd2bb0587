// mirravel-record: the demo's own code on a window that records every frame,
// a clock that steps one video frame at a time, keys at given times, and the
// sound layer rendering into the recording. The video goes to OUTPUT.part
// and becomes OUTPUT only once it is complete.

#include "gfx/screen.h"
#include "gfx/timeline.h"
#include "platform/entry/win_api.h"
#include "platform/graphics/recording/recording_script.h"
#include "platform/recorder/progress.h"
#include "platform/recorder/recorder_options.h"
#include "platform/recorder/recording.h"
#include "platform/recorder/video_file.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The demo's two scenes end to end: the progress line's estimate only.
constexpr auto demoSeconds = static_cast<double>(backgroundSceneSeconds + logoSceneSeconds);
constexpr int uploadWidth = 1920;
constexpr int uploadHeight = 1080;

volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void onSignal(int signal) {
    caughtSignal = signal;
    recordingScript().interrupted = 1;
}

// Ctrl+C: the demo ends as at a key press, then the part file goes.
void endAtAnInterrupt() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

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

// The frames the recording likely gets: up to the key press, or the whole demo.
long expectedFrames(const RecorderOptions& options) {
    return options.keyAt.value_or(static_cast<long>(std::ceil(demoSeconds * options.fps)) + 1);
}

// The window's and the clock's script: every shown frame goes to recording.
void setScript(const RecorderOptions& options, VideoSize video, Recording& recording) {
    RecordingScript& script = recordingScript();
    script.fps = options.fps;
    script.keyAt = options.keyAt;
    script.videoWidth = video.width;
    script.videoHeight = video.height;
    // What it throws goes through the window to the demo's own failure path.
    script.frameShown = [&recording](const RecordedFrame& frame) { recording.frameShown(frame); };
}

int runDemo() {
    char commandLine[] = "";
    return WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
}

// A bad command line, or --help (error empty).
int usage(const std::string& error) {
    if (!error.empty()) {
        std::fprintf(stderr, "mirravel-record: %s\n", error.c_str());
    }
    std::fputs(recorderUsage, stderr);
    return error.empty() ? 0 : 2;
}

int fail(const std::string& partPath, const std::string& cause) {
    std::fprintf(stderr, "Mirravel: %s\n", cause.c_str());
    std::error_code ignored;
    std::filesystem::remove(partPath, ignored);
    return exitFailure;
}

// Ends the process by the signal that interrupted it, as a shell expects.
int endByTheSignal(const std::string& partPath) {
    fail(partPath, "interrupted: no video written");
    std::signal(caughtSignal, SIG_DFL);
    std::raise(caughtSignal);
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
        return usage(error);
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

    long frames = 0;
    double speed = 0.0;
    try {
        VideoFile file(partPath, options->preset);
        Recording recording(options->fps, file, expectedFrames(*options));
        endAtAnInterrupt();
        setScript(*options, video, recording);
        int exitCode = runDemo();
        recording.progress().end();
        if (caughtSignal != 0) {
            return endByTheSignal(partPath);
        }
        // The demo's failure path: its own failure, or the recording's,
        // which it has reported.
        if (exitCode != exitSuccess) {
            return fail(partPath, "the demo failed (exit code " + std::to_string(exitCode) +
                                      "): no video written");
        }
        if (recording.frames() == 0) {
            return fail(partPath, "the demo showed no frame: no video written");
        }
        file.finish();
        frames = recording.frames();
        speed = recording.progress().speed(frames);
    } catch (const RecordingError& failure) {
        return fail(partPath, failure.message());
    }

    std::error_code renamed;
    std::filesystem::rename(partPath, output, renamed);
    if (renamed) {
        return fail(partPath,
                    "cannot rename " + partPath + " to " + output + ": " + renamed.message());
    }
    std::printf("Recorded %s: %ld frames, %.2f s, %s, %.1fx real time\n", output.c_str(), frames,
                static_cast<double>(frames) / options->fps, megabytes(output).c_str(), speed);
    return 0;
}
