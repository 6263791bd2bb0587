// mirravel-record: the demo's own code on a window that records every frame,
// a clock that steps one video frame at a time, keys at given times, and the
// sound layer rendering into the recording. The video goes to a part file
// beside OUTPUT and becomes OUTPUT only once it is complete.

#include "gfx/screen.h"
#include "gfx/subtitles.h"
#include "gfx/timeline.h"
#include "platform/command_line/option_reader.h"
#include "platform/entry/win_api.h"
#include "platform/graphics/recording/recording_script.h"
#include "platform/recorder/output_file.h"
#include "platform/recorder/progress.h"
#include "platform/recorder/recorder_options.h"
#include "platform/recorder/recording.h"
#include "platform/recorder/subtitle_streams.h"
#include "platform/recorder/video_file.h"
#include "platform/sound/recorded_audio.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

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

// The frames the recording likely gets: up to the key press, or the whole
// demo, whichever comes first.
long expectedFrames(const RecorderOptions& options) {
    auto demoFrames = static_cast<long>(std::ceil(demoSeconds * options.fps));
    return std::min(options.keyAt.value_or(demoFrames), demoFrames);
}

// The files the demo reads from the working directory. It fails silently
// without one, and may find out only at its second scene: checked first.
constexpr const char* dataFiles[] = {"Mirravel.xm", "Tempel.raw", "Dividivor.raw", "Quorvane.raw"};

void checkDataFiles() {
    for (const char* name : dataFiles) {
        int file = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat status {};
        int error = file < 0 ? errno : 0;
        if (file >= 0 && (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode))) {
            error = EINVAL;
        }
        char byte = 0;
        if (error == 0 && ::read(file, &byte, 1) < 0) {
            error = errno;
        }
        if (file >= 0) {
            ::close(file);
        }
        if (error != 0) {
            std::error_code ignored;
            throw RecordingError(std::string("cannot read the demo's ") + name + " in " +
                                 shownValue(std::filesystem::current_path(ignored).string()) +
                                 ": " +
                                 (error == EINVAL ? "not a regular file" : std::strerror(error)) +
                                 " (run the recorder in the folder of the data files)");
        }
    }
}

// The rate the sound will have, as the sound layer reads it; one it
// refuses is its own to report.
int expectedRate() {
    const char* rate = std::getenv("MIRRAVEL_AUDIO_RATE");
    std::optional<long> read =
        rate != nullptr && *rate != '\0' ? wholeNumber(rate, 1, 1000000) : std::nullopt;
    return read ? static_cast<int>(*read) : recordedAudioFallbackRate();
}

// AAC takes a few rates only: found now rather than after the whole run.
void checkUploadRate(const RecorderOptions& options) {
    const AVCodec* aac = avcodec_find_encoder_by_name("aac");
    if (options.preset != Preset::upload || aac == nullptr ||
        aac->supported_samplerates == nullptr) {
        return;
    }
    int rate = expectedRate();
    std::string rates;
    for (const int* r = aac->supported_samplerates; *r != 0; ++r) {
        if (*r == rate) {
            return;
        }
        rates += (rates.empty() ? "" : ", ") + std::to_string(*r);
    }
    throw RecordingError("the upload preset's AAC takes no sound at " + std::to_string(rate) +
                         " samples per second (MIRRAVEL_AUDIO_RATE): it takes " + rates);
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

// A bad command line.
int usage(const std::string& error) {
    std::fprintf(stderr, "mirravel-record: %s\n", error.c_str());
    std::fputs(recorderUsage, stderr);
    return 2;
}

// The video and the WebVTT file, each while it is a part file.
struct Outputs {
    std::optional<OutputFile> video;
    std::optional<OutputFile> subtitles;
};

int fail(Outputs* files, const std::string& cause) {
    std::fprintf(stderr, "Mirravel: %s\n", cause.c_str());
    if (files != nullptr) {
        for (std::optional<OutputFile>* file : {&files->video, &files->subtitles}) {
            if (*file) {
                (*file)->discard();
            }
        }
    }
    return exitFailure;
}

// Ends the process by the signal that interrupted it, as a shell expects.
int endByTheSignal(Outputs& files) {
    fail(&files, "interrupted: no video written");
    std::signal(caughtSignal, SIG_DFL);
    std::raise(caughtSignal);
    return exitFailure;
}

// OUTPUT as the user gave it, from where the user stands: the recorder may
// run in another folder (make video runs it in data/).
std::string shownOutput(const std::string& output) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(output, error);
    return error ? output : absolute.lexically_normal().string();
}

// The languages of the subtitle streams, Swedish first.
std::vector<CueLanguage> subtitleLanguages(Subtitles subtitles) {
    switch (subtitles) {
        case Subtitles::none:
            return {};
        case Subtitles::swedish:
            return {CueLanguage::swedish};
        case Subtitles::english:
            return {CueLanguage::english};
        case Subtitles::both:
            break;
    }
    return {CueLanguage::swedish, CueLanguage::english};
}

void writeAll(const OutputFile& file, const std::string& text, const std::string& name) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t wrote = ::write(file.descriptor(), text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            throw RecordingError("write " + shownValue(name) + ": " +
                                 std::strerror(wrote < 0 ? errno : EIO));
        }
        done += static_cast<std::size_t>(wrote);
    }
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
    if (options->request != Request::record) {
        std::fputs(options->request == Request::help ? recorderUsage
                                                     : versionLine("mirravel-record").c_str(),
                   stdout);
        return 0;
    }
    const std::string& output = options->output;
    VideoSize video = videoSize(*options);
    if (video.width != 0 && (video.width < screenWidth || video.height < screenHeight)) {
        return fail(nullptr, "--fit " + std::to_string(video.width) + "x" +
                                 std::to_string(video.height) + " is smaller than the " +
                                 std::to_string(screenWidth) + "x" + std::to_string(screenHeight) +
                                 " picture");
    }

    // Ctrl+C from here on ends the demo as a key press would, and no video is left.
    endAtAnInterrupt();
    // Known before the run: the frames follow from the frame rate and the key alone.
    std::vector<CueFrames> cues = cueFrames(1.0 / options->fps, options->keyAt);
    CueLanguage fileLanguage =
        options->subtitles == Subtitles::swedish ? CueLanguage::swedish : CueLanguage::english;
    std::optional<SubtitleStreams> subtitles;
    if (options->subtitles != Subtitles::none) {
        subtitles.emplace(subtitleLanguages(options->subtitles), cues, options->fps,
                          options->muxer);
    }
    Outputs files;
    std::optional<OutputFile>& part = files.video;
    long frames = 0;
    double speed = 0.0;
    try {
        checkDataFiles();
        checkUploadRate(*options);
        part.emplace(output, options->overwrite);
        if (!options->subtitlesFile.empty()) {
            files.subtitles.emplace(options->subtitlesFile, options->overwrite);
        }
        VideoFile file(part->descriptor(), part->partPath(), options->preset, options->muxer);
        file.setSubtitles(subtitles ? &*subtitles : nullptr);
        Recording recording(options->fps, file, expectedFrames(*options));
        setScript(*options, video, recording);
        int exitCode = runDemo();
        recording.progress().end();
        if (caughtSignal != 0) {
            return endByTheSignal(files);
        }
        // The demo's failure path: its own failure, or the recording's,
        // which it has reported.
        if (exitCode != exitSuccess) {
            return fail(&files, "the demo failed (exit code " + std::to_string(exitCode) +
                                    "): no video written");
        }
        if (recording.frames() == 0) {
            return fail(&files, "the demo showed no frame: no video written");
        }
        file.finish();
        if (subtitles) {
            subtitles->finish(part->descriptor());
        }
        frames = recording.frames();
        speed = recording.progress().speed(frames);
        if (files.subtitles) {
            writeAll(*files.subtitles, webVtt(cues, fileLanguage, options->fps),
                     options->subtitlesFile);
        }
        // A signal while the encoders finished still ends the run.
        if (caughtSignal != 0) {
            return endByTheSignal(files);
        }
        if (files.subtitles) {
            files.subtitles->publish();
        }
        part->publish();
    } catch (const RecordingError& failure) {
        return fail(&files, failure.message());
    }
    std::printf("Recorded %s: %ld frames, %.2f s, %s, %.1fx real time\n",
                shownOutput(output).c_str(), frames, static_cast<double>(frames) / options->fps,
                megabytes(output).c_str(), speed);
    return 0;
}
