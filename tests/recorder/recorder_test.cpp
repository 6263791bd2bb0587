// mirravel-record as a user runs it, in a folder of its own, its videos read
// back with FFmpeg's decoders and checked against the headless host's frames
// and libopenmpt's own rendering of the music.

#include "tests/recorder/decoded_video.h"
#include "tests/support/case_name.h"
#include "tests/support/headless_run.h"
#include "tests/support/module_render.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

ProcessResult record(const HeadlessRun& folder, const std::string& arguments,
                     const std::string& environment = "") {
    return runProcess(environment + " " + shellQuoted(MIRRAVEL_RECORD) + " " + arguments,
                      folder.path(""));
}

// libopenmpt's rendering of the demo's music from its start, as the demo
// plays it (repeating, no dither), for frames video frames at fps: each
// frame's stretch rendered on its own, as the recording does, since
// libopenmpt's last bit can differ between stretches of other lengths.
Samples musicAlone(int rate, int fps, long frames) {
    std::unique_ptr<ReferenceRender> music = ReferenceRender::load(dataFile("Mirravel.xm"), true);
    auto soundFrames = static_cast<std::size_t>(frames * rate / fps);
    Samples samples(2 * soundFrames, 0);
    if (music == nullptr) {
        ADD_FAILURE() << "libopenmpt cannot load the music";
        return samples;
    }
    std::size_t done = 0;
    for (long frame = 1; frame <= frames; ++frame) {
        auto end = static_cast<std::size_t>(frame * rate / fps);
        done += music->render(rate, samples.data() + 2 * done, end - done);
    }
    return samples;
}

std::size_t firstDifference(const Samples& a, const Samples& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        ++i;
    }
    return i;
}

}  // namespace

// One whole recording: the frames, the sound and the scene change all at once,
// since it is the costly part of the suite.
TEST(Recorder, RecordsTheWholeDemoExactly) {
    HeadlessRun folder;
    // Frames of the first scene, of its last second, and of the second scene.
    const std::vector<long> dumped = {1, 2345, 6060, 6100, 6660};
    std::string dumps;
    for (long frame : dumped) {
        dumps += " --dump " + std::to_string(frame) + ":f" + std::to_string(frame) + ".png";
    }
    ProcessResult live = folder.run("--step " + std::to_string(1.0 / 60) + dumps);
    ProcessResult recorded = record(folder, "video.mkv");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path("video.mkv.part")));
    EXPECT_NE(recorded.out.find("6660 frames"), std::string::npos) << recorded.out;
    const Bytes logo = folder.frame("f6660.png");

    std::map<long, Bytes> frames;
    double sceneTwoStarts = -1;
    DecodedVideo video =
        decodeVideo(folder.path("video.mkv"), [&](long index, double seconds, const Bytes& rgb) {
            for (long frame : dumped) {
                if (index == frame - 1) {
                    frames[frame] = rgb;
                }
            }
            if (sceneTwoStarts < 0 && rgb == logo) {
                sceneTwoStarts = seconds;
            }
        });

    EXPECT_EQ(video.videoCodec, "ffv1");
    EXPECT_EQ(video.audioCodec, "flac");
    EXPECT_EQ(video.width, 320);
    EXPECT_EQ(video.height, 200);
    EXPECT_EQ(video.frames, framesOf(live));
    for (long frame : dumped) {
        EXPECT_TRUE(frames[frame] == folder.frame("f" + std::to_string(frame) + ".png"))
            << "frame " << frame;
    }
    EXPECT_NEAR(sceneTwoStarts, 101.0, 1.0 / 60);
    EXPECT_NEAR(video.audioSeconds, video.videoSeconds, 1.0 / 60);

    std::size_t soundFrames = static_cast<std::size_t>(video.frames) * 48000 / 60;
    ASSERT_EQ(video.samples.size(), 2 * soundFrames);
    Samples expected = musicAlone(48000, 60, video.frames);
    EXPECT_EQ(firstDifference(video.samples, expected), expected.size());
}

struct KeyCase : NamedCase {
    int fps;
    int rate;
    std::string keyAt;
    long frames;  // ceil(keyAt * fps)
};

class RecorderKey : public ::testing::TestWithParam<KeyCase> {};

// A key ends the recording where it ends the live demo, and the sound holds
// exactly floor(frames * rate / fps) stereo frames, the music's own.
TEST_P(RecorderKey, EndsWhereTheLiveDemoEnds) {
    const KeyCase& c = GetParam();
    HeadlessRun folder;
    ProcessResult live = folder.run("--step " + std::to_string(1.0 / c.fps) + " --key-at " +
                                    std::to_string(c.frames));
    ProcessResult recorded =
        record(folder, "--fps " + std::to_string(c.fps) + " --key-at " + c.keyAt + " out.mkv",
               "MIRRAVEL_AUDIO_RATE=" + std::to_string(c.rate));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    DecodedVideo video = decodeVideo(folder.path("out.mkv"), [](long, double, const Bytes&) {});
    EXPECT_EQ(video.frames, c.frames);
    EXPECT_EQ(video.frames, framesOf(live));
    EXPECT_DOUBLE_EQ(video.frameRate, c.fps);
    EXPECT_EQ(video.sampleRate, c.rate);
    auto soundFrames = static_cast<std::size_t>(c.frames * c.rate / c.fps);
    ASSERT_EQ(video.samples.size(), 2 * soundFrames);
    Samples expected = musicAlone(c.rate, c.fps, c.frames);
    EXPECT_EQ(firstDifference(video.samples, expected), expected.size());
}

INSTANTIATE_TEST_SUITE_P(
    Recorder, RecorderKey,
    ::testing::Values(KeyCase{"scene_one", 60, 48000, "2.5", 150},
                      KeyCase{"scene_one_at_a_rate_fps_does_not_divide", 7, 44100, "3.3", 24},
                      KeyCase{"a_decimal_a_double_misses", 60, 48000, "1.1", 66},
                      KeyCase{"scene_two", 10, 48000, "103.55", 1036}),
    CaseName());

// The upload preset: H.264 at 1080p whose picture, scaled back to the
// demo's pixels, is the lossless one with little loss.
TEST(Recorder, UploadPresetIsCloseToTheLosslessPicture) {
    HeadlessRun folder;
    ProcessResult lossless = record(folder, "--fps 30 --key-at 3 exact.mkv");
    ProcessResult upload = record(folder, "--preset upload --fps 30 --key-at 3 upload.mp4");
    ASSERT_EQ(lossless.exitCode, 0) << lossless.err;
    ASSERT_EQ(upload.exitCode, 0) << upload.err;
    std::vector<Bytes> exact;
    decodeVideo(folder.path("exact.mkv"),
                [&](long, double, const Bytes& rgb) { exact.push_back(rgb); });

    // 320x200 at 5x is 1600x1000, centred: 160 pixels left, 40 above. Each
    // block's middle pixel shares its colour samples with its own block alone.
    constexpr std::size_t factor = 5;
    constexpr std::size_t left = 160;
    constexpr std::size_t top = 40;
    double squaredError = 0;
    long compared = 0;
    bool barsBlack = true;
    DecodedVideo video =
        decodeVideo(folder.path("upload.mp4"), [&](long index, double, const Bytes& rgb) {
            if (index >= static_cast<long>(exact.size())) {
                return;
            }
            const Bytes& original = exact[static_cast<std::size_t>(index)];
            for (std::size_t y = 0; y < 200; ++y) {
                for (std::size_t x = 0; x < 320; ++x) {
                    std::size_t at = 3 * ((top + y * factor + 2) * 1920 + left + x * factor + 2);
                    for (std::size_t c = 0; c < 3; ++c) {
                        double d = rgb[at + c] - original[3 * (y * 320 + x) + c];
                        squaredError += d * d;
                    }
                }
            }
            compared += 320 * 200 * 3;
            barsBlack =
                barsBlack && rgb[3 * (540 * 1920 + 20)] < 20 && rgb[3 * (10 * 1920 + 960)] < 20;
        });
    EXPECT_EQ(video.videoCodec, "h264");
    EXPECT_EQ(video.audioCodec, "aac");
    EXPECT_EQ(video.pixelFormat, "yuv420p");
    EXPECT_EQ(video.width, 1920);
    EXPECT_EQ(video.height, 1080);
    EXPECT_DOUBLE_EQ(video.frameRate, 30);
    EXPECT_EQ(video.frames, 90);
    EXPECT_NEAR(video.videoSeconds, 3.0, 1.0 / 30);
    EXPECT_NEAR(video.audioSeconds, 3.0, 0.05);
    ASSERT_EQ(compared, 90L * 320 * 200 * 3);
    double psnr = 10 * std::log10(255.0 * 255.0 / (squaredError / static_cast<double>(compared)));
    EXPECT_GE(psnr, 40.0);
    EXPECT_TRUE(barsBlack);
}

struct FailureCase : NamedCase {
    std::string arguments;
    std::string prepare;  // a shell command run in the folder first
    int exitCode;
    std::string message;
};

class RecorderFailure : public ::testing::TestWithParam<FailureCase> {};

// Every failure says why, exits with its code and leaves no file behind.
TEST_P(RecorderFailure, SaysWhyAndLeavesNoFile) {
    const FailureCase& c = GetParam();
    HeadlessRun folder;
    if (!c.prepare.empty()) {
        ASSERT_EQ(runProcess(c.prepare, folder.path("")).exitCode, 0);
    }
    ProcessResult result = record(folder, c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    if (c.exitCode == 2) {
        EXPECT_NE(result.err.find("usage: mirravel-record"), std::string::npos) << result.err;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path(""))) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find(".mkv") == std::string::npos) << name << " left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recorder, RecorderFailure,
    ::testing::Values(
        FailureCase{"missing_folder", "nowhere/out.mkv", "", 42,
                    "Mirravel: cannot write nowhere/out.mkv.part: No such file or directory"},
        FailureCase{"full_disk", "--key-at 2 out.mkv", "ln -s /dev/full out.mkv.part", 42,
                    "No space left on device"},
        FailureCase{"missing_picture", "--key-at 1 out.mkv", "rm Quorvane.raw", 42,
                    "Mirravel: the demo failed (exit code 42): no video written"},
        FailureCase{"unknown_preset", "--preset tiny out.mkv", "", 2,
                    "--preset wants lossless or upload, not tiny"},
        FailureCase{"bad_frame_rate", "--fps 241 out.mkv", "", 2,
                    "--fps wants a whole number from 1 to 240, not 241"},
        FailureCase{"key_at_zero", "--key-at 0 out.mkv", "", 2, "--key-at wants seconds above 0"},
        FailureCase{"no_output", "--fps 30", "", 2, "no OUTPUT file given"}),
    CaseName());

// Ctrl+C ends the recording at once: the part file goes, no video is left,
// and the recorder ends by the signal, as a shell expects.
TEST(Recorder, InterruptLeavesNoFile) {
    HeadlessRun folder;
    // Once the recording has begun (its first bytes are out), for at most 10 s.
    ProcessResult result =
        runProcess("(" + shellQuoted(MIRRAVEL_RECORD) +
                       " --fps 240 out.mkv & recorder=$!; tries=0; "
                       "while [ ! -s out.mkv.part ] && [ $tries -lt 200 ]; do sleep 0.05; "
                       "tries=$((tries + 1)); done; "
                       "kill -INT $recorder; wait $recorder; echo \"status $?\")",
                   folder.path(""));
    EXPECT_NE(result.out.find("status 130"), std::string::npos) << result.out << result.err;
    EXPECT_NE(result.err.find("Mirravel: interrupted: no video written"), std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path("out.mkv")));
    EXPECT_FALSE(std::filesystem::exists(folder.path("out.mkv.part")));
}
