// mirravel-record as a user runs it, in a folder of its own, its videos read
// back with FFmpeg's decoders and checked against the headless host's frames
// and libopenmpt's own rendering of the music.

#include "tests/recorder/decoded_subtitles.h"
#include "tests/recorder/decoded_video.h"
#include "tests/support/case_name.h"
#include "tests/support/headless_run.h"
#include "tests/support/module_render.h"
#include "tests/support/process.h"

#include "gfx/subtitles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// The part files left anywhere in the folder.
int partFiles(const HeadlessRun& folder) {
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path(""))) {
        std::string name = entry.path().filename().string();
        found += name.size() > 5 && name.substr(name.size() - 5) == ".part" ? 1 : 0;
    }
    return found;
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
    // On a terminal, for the progress line; a key press long after the end
    // changes nothing but the estimate it must not show.
    ProcessResult recorded = runProcess(
        "script -qec " + shellQuoted(shellQuoted(MIRRAVEL_RECORD) + " --key-at 5000 video.mkv") +
            " /dev/null",
        folder.path(""));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
    EXPECT_EQ(partFiles(folder), 0);
    EXPECT_NE(recorded.out.find("/6660 frames"), std::string::npos) << recorded.out;
    EXPECT_EQ(recorded.out.find("/6661 frames"), std::string::npos) << recorded.out;
    EXPECT_EQ(recorded.out.find("/300000 frames"), std::string::npos) << recorded.out;
    // The summary names the file from anywhere, whichever folder it ran in.
    std::string whole = std::filesystem::absolute(folder.path("video.mkv")).lexically_normal();
    EXPECT_NE(recorded.out.find("Recorded " + whole + ": 6660 frames"), std::string::npos)
        << recorded.out;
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

struct LargeCase : NamedCase {
    std::string size;  // the recorder's option
    const char* codec;
    int width;
    int height;
    int scale;  // of the picture, centred in the frame with black bars
};

class RecorderLarge : public ::testing::TestWithParam<LargeCase> {};

// A large frame goes to one FFV1 encoder whose slices run on several
// threads, and one whose worst case FFV1 cannot hold to lossless H.264 in
// RGB: still every pixel exact, the bars black.
TEST_P(RecorderLarge, FramesAreExact) {
    const LargeCase& c = GetParam();
    HeadlessRun folder;
    folder.run("--step " + std::to_string(1.0 / 60) + " --dump 30:f30.png");
    ProcessResult recorded = record(folder, c.size + " --key-at 0.5 big.mkv");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const Bytes live = folder.frame("f30.png");
    Bytes last;
    DecodedVideo video =
        decodeVideo(folder.path("big.mkv"), [&](long index, double, const Bytes& rgb) {
            if (index == 29) {
                last = rgb;
            }
        });
    EXPECT_EQ(video.videoCodec, c.codec);
    EXPECT_EQ(video.width, c.width);
    EXPECT_EQ(video.height, c.height);
    EXPECT_EQ(video.frames, 30);
    const auto width = static_cast<std::size_t>(c.width);
    const auto height = static_cast<std::size_t>(c.height);
    const auto scale = static_cast<std::size_t>(c.scale);
    const std::size_t left = (width - 320 * scale) / 2;
    const std::size_t top = (height - 200 * scale) / 2;
    Bytes expected(width * height * 3, 0);
    for (std::size_t y = 0; y < 200 * scale; ++y) {
        for (std::size_t x = 0; x < 320 * scale; ++x) {
            std::size_t from = 3 * (y / scale * 320 + x / scale);
            std::size_t to = 3 * ((top + y) * width + left + x);
            std::copy(live.begin() + static_cast<std::ptrdiff_t>(from),
                      live.begin() + static_cast<std::ptrdiff_t>(from + 3),
                      expected.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    EXPECT_TRUE(last == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Recorder, RecorderLarge,
    ::testing::Values(LargeCase{"ffv1_slices", "--scale 4", "ffv1", 1280, 800, 4},
                      LargeCase{"h264_rgb", "--fit 3840x2160", "h264", 3840, 2160, 10}),
    CaseName());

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

struct SubtitleCase : NamedCase {
    std::string arguments;  // of the recording, with OUTPUT
    std::string output;
    int fps;
    long keyAt;                               // frames
    std::vector<const char*> languages;       // the streams', in order
    std::vector<bool> defaults;               // of each stream
    std::optional<CueLanguage> fileLanguage;  // the WebVTT file's, in subs.vtt
};

class RecorderSubtitles : public ::testing::TestWithParam<SubtitleCase> {};

namespace {

std::string utf8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

// The lines shown at seconds.
std::string shownAt(const std::vector<SubtitleEvent>& events, double seconds) {
    std::string lines;
    for (const SubtitleEvent& event : events) {
        if (event.start <= seconds && seconds < event.end) {
            lines += event.text;
        }
    }
    return lines;
}

}  // namespace

// Each language's stream, tagged, with each cue on from the frame that shows
// its first character to the frame that shows its last, and off in the frames
// either side; the WebVTT file the same, to the millisecond.
TEST_P(RecorderSubtitles, CuesAreOnFromTheirFirstFrameToTheirLast) {
    const SubtitleCase& c = GetParam();
    HeadlessRun folder;
    ProcessResult result = record(folder, c.arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<CueFrames> cues = cueFrames(1.0 / c.fps, c.keyAt);
    ASSERT_GE(cues.size(), 3U);
    std::vector<SubtitleStream> streams = decodeSubtitles(folder.path(c.output));
    ASSERT_EQ(streams.size(), c.languages.size());
    bool matroska = c.output.ends_with(".mkv");
    double frame = 1.0 / c.fps;
    for (std::size_t s = 0; s < streams.size(); ++s) {
        const SubtitleStream& stream = streams[s];
        SCOPED_TRACE(stream.language);
        EXPECT_EQ(stream.codec, matroska ? "subrip" : "mov_text");
        EXPECT_EQ(stream.language, c.languages[s]);
        EXPECT_EQ(stream.isDefault, c.defaults[s]);
        EXPECT_FALSE(stream.forced);
        CueLanguage language =
            std::string(c.languages[s]) == "swe" ? CueLanguage::swedish : CueLanguage::english;
        if (matroska) {
            // One event a cue, overlapping its neighbours.
            ASSERT_EQ(stream.events.size(), cues.size());
        }
        for (const CueFrames& cue : cues) {
            std::string line = utf8(cueText(cue.cue, language)) + "\n";
            SCOPED_TRACE(line);
            // Frame n (from 1) is on screen from (n - 1) / fps for one frame.
            auto inFrame = [&](long n) {
                return shownAt(stream.events, (static_cast<double>(n) - 0.5) * frame);
            };
            EXPECT_NE(inFrame(cue.first).find(line), std::string::npos);
            EXPECT_NE(inFrame(cue.last).find(line), std::string::npos);
            EXPECT_EQ(inFrame(cue.first - 1).find(line), std::string::npos);
            EXPECT_EQ(inFrame(cue.last + 1).find(line), std::string::npos);
        }
    }
    if (c.fileLanguage) {
        std::string vtt = runProcess("cat subs.vtt", folder.path("")).out;
        std::string expected = "WEBVTT\n";
        auto clock = [&](long frames) {
            long ms = (frames * 2000 + c.fps) / (2L * c.fps);  // to the nearest
            char text[32];
            std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld.%03ld", ms / 3600000,
                          ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
            return std::string(text);
        };
        for (const CueFrames& cue : cues) {
            expected += "\n" + clock(cue.first - 1) + " --> " + clock(cue.last) + "\n" +
                        utf8(cueText(cue.cue, *c.fileLanguage)) + "\n";
        }
        EXPECT_EQ(vtt, expected);
    } else {
        EXPECT_FALSE(std::filesystem::exists(folder.path("subs.vtt")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recorder, RecorderSubtitles,
    ::testing::Values(
        SubtitleCase{"matroska_both_by_default",
                     "--key-at 9 --subtitles-file subs.vtt out.mkv",
                     "out.mkv",
                     60,
                     540,
                     {"swe", "eng"},
                     {false, true},
                     CueLanguage::english},
        SubtitleCase{"mp4_both_neither_enabled",
                     "--preset upload --fit 320x200 --fps 50 --key-at 9 out.mp4",
                     "out.mp4",
                     50,
                     450,
                     {"swe", "eng"},
                     {false, false},
                     std::nullopt},
        SubtitleCase{"swedish_alone_and_its_file",
                     "--fps 25 --key-at 9 --subtitles sv --subtitles-file subs.vtt out.mkv",
                     "out.mkv",
                     25,
                     225,
                     {"swe"},
                     {false},
                     CueLanguage::swedish},
        SubtitleCase{"english_alone_in_mov",
                     "--preset upload --fit 320x200 --fps 7 --key-at 9 --subtitles en out.mov",
                     "out.mov",
                     7,
                     63,
                     {"eng"},
                     {false},
                     std::nullopt},
        SubtitleCase{"none_with_an_english_file",
                     "--key-at 9 --subtitles none --subtitles-file subs.vtt out.mkv",
                     "out.mkv",
                     60,
                     540,
                     {},
                     {},
                     CueLanguage::english}),
    CaseName());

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
        EXPECT_TRUE(name.find(".mkv") == std::string::npos &&
                    name.find(".mp4") == std::string::npos)
            << name << " left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Recorder, RecorderFailure,
    ::testing::Values(
        FailureCase{"missing_folder", "nowhere/out.mkv", "", 42,
                    "Mirravel: cannot write nowhere/out.mkv: its folder nowhere: No such file"},
        // Found before the run, not after its 101 s of the first scene.
        FailureCase{"missing_second_picture", "out.mkv", "rm Quorvane.raw", 42,
                    "Mirravel: cannot read the demo's Quorvane.raw in"},
        FailureCase{"missing_first_picture", "out.mkv", "chmod 000 Tempel.raw && mv Tempel.raw x",
                    42, "Mirravel: cannot read the demo's Tempel.raw in"},
        FailureCase{"unknown_option", "--foo out.mkv", "", 2, "unknown option --foo"},
        FailureCase{"unknown_short_option", "-x out.mkv", "", 2, "unknown option -x"},
        FailureCase{"long_value_cut", "--preset " + std::string(5000, 'a') + " out.mkv", "", 2,
                    "not " + std::string(40, 'a') + "...\n"},
        FailureCase{"lossless_into_mp4", "--key-at 1 out.mp4", "", 2,
                    "--preset lossless writes Matroska: OUTPUT ends in .mkv, not out.mp4"},
        FailureCase{"upload_into_mkv", "--preset upload out.mkv", "", 2,
                    "--preset upload writes MP4: OUTPUT ends in .mp4 or .mov, not out.mkv"},
        FailureCase{"no_extension", "out", "", 2, "OUTPUT ends in .mkv, not out"},
        FailureCase{"unknown_preset", "--preset tiny out.mkv", "", 2,
                    "--preset wants lossless or upload, not tiny"},
        FailureCase{"bad_frame_rate", "--fps 241 out.mkv", "", 2,
                    "--fps wants a whole number from 1 to 240, not 241"},
        FailureCase{"key_at_zero", "--key-at 0 out.mkv", "", 2, "--key-at wants seconds above 0"},
        FailureCase{"key_at_signed", "--key-at +5 out.mkv", "", 2, "not +5"},
        FailureCase{"no_output", "--fps 30", "", 2, "no OUTPUT file given"},
        FailureCase{"unknown_subtitles", "--subtitles fr out.mkv", "", 2,
                    "--subtitles wants none, sv, en or both, not fr"},
        FailureCase{"subtitles_file_not_vtt", "--subtitles-file subs.srt out.mkv", "", 2,
                    "--subtitles-file writes WebVTT: FILE ends in .vtt, not subs.srt"}),
    CaseName());

// Ctrl+C ends the recording at once: the part files go, no video or
// subtitle file is left, and the recorder ends by the signal, as a shell
// expects; so too while the
// encoders finish and the file's end is written (the signal raised there by
// a preloaded av_write_trailer).
TEST(Recorder, InterruptLeavesNoFile) {
    const std::string recorder = shellQuoted(MIRRAVEL_RECORD);
    const std::map<std::string, std::string> runs = {
        // Once the recording has begun (its first bytes are out), for at most 10 s.
        {"recording", "(" + recorder +
                          " --fps 240 --subtitles-file subs.vtt out.mkv & recorder=$!; tries=0; "
                          "while ! [ -s out.mkv.*.part ] && [ $tries -lt 200 ]; do sleep 0.05; "
                          "tries=$((tries + 1)); done; "
                          "kill -INT $recorder; wait $recorder; echo \"status $?\")"},
        {"finishing",
         "(ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 "
         "LD_PRELOAD=" +
             shellQuoted(MIRRAVEL_INTERRUPT_AT_TRAILER) + " " + recorder +
             " --key-at 0.5 --subtitles-file subs.vtt out.mkv; echo \"status $?\")"},
    };
    for (const auto& [when, command] : runs) {
        HeadlessRun folder;
        ProcessResult result = runProcess(command, folder.path(""));
        EXPECT_NE(result.out.find("status 130"), std::string::npos)
            << when << ": " << result.out << result.err;
        EXPECT_EQ(result.out.find("Recorded"), std::string::npos) << when << ": " << result.out;
        EXPECT_NE(result.err.find("Mirravel: interrupted: no video written"), std::string::npos)
            << when << ": " << result.err;
        EXPECT_FALSE(std::filesystem::exists(folder.path("out.mkv"))) << when;
        EXPECT_FALSE(std::filesystem::exists(folder.path("subs.vtt"))) << when;
        EXPECT_EQ(partFiles(folder), 0) << when;
    }
}

// -h and --help give the usage, --version the version, on standard output,
// and record nothing (not a file named -h).
TEST(Recorder, HelpAndVersionRecordNothing) {
    HeadlessRun folder;
    for (const char* asked : {"-h", "--help", "--version", "--fps 30 --help out.mkv"}) {
        ProcessResult result = record(folder, asked);
        EXPECT_EQ(result.exitCode, 0) << asked << ": " << result.err;
        EXPECT_EQ(result.err, "") << asked;
        const char* expected = std::string(asked) == "--version"
                                   ? "mirravel-record (Mirravel) " MIRRAVEL_VERSION "\n"
                                   : "usage: mirravel-record";
        EXPECT_EQ(result.out.rfind(expected, 0), 0U) << asked << ": " << result.out;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path("-h")));
    EXPECT_FALSE(std::filesystem::exists(folder.path("out.mkv")));
}

struct OutputCase : NamedCase {
    std::string prepare;  // a shell command run in the folder first
    std::string command;  // the shell command, $R the recorder, run in the folder
    int exitCode;
    std::string message;  // in what it prints
    std::string check;    // a shell command that holds afterwards
};

class RecorderOutput : public ::testing::TestWithParam<OutputCase> {};

// OUTPUT is a file path and nothing else: no name opens a connection or
// another stream, nothing but a regular file is replaced, and a regular
// file only when asked. The part file is the recording's own: never found
// through a name someone put there, never shared, never left behind.
TEST_P(RecorderOutput, GoesToAFileAndReplacesNothingElse) {
    const OutputCase& c = GetParam();
    if (c.command.find("unshare -m") != std::string::npos && !privateMountNamespaceAvailable()) {
        GTEST_SKIP() << "no private mount namespace here for the tmpfs";
    }
    HeadlessRun folder;
    if (!c.prepare.empty()) {
        ASSERT_EQ(runProcess("(" + c.prepare + ")", folder.path("")).exitCode, 0) << c.prepare;
    }
    ProcessResult result = runProcess(
        "(export R=" + shellQuoted(MIRRAVEL_RECORD) + "; " + c.command + ")", folder.path(""));
    EXPECT_EQ(result.exitCode, c.exitCode) << result.out << result.err;
    EXPECT_NE((result.out + result.err).find(c.message), std::string::npos)
        << result.out << result.err;
    ProcessResult check = runProcess("(" + c.check + ")", folder.path(""));
    EXPECT_EQ(check.exitCode, 0) << c.check << ": " << check.out << check.err;
    EXPECT_EQ(partFiles(folder), 0);
}

// Short runs; a namespace of its own gives the full disk and the read-only
// folder, which root's rights would otherwise ignore.
const std::string frames =
    "ffprobe -v error -count_packets -select_streams v -show_entries "
    "stream=nb_read_packets -of csv=p=0 ";

INSTANTIATE_TEST_SUITE_P(
    Recorder, RecorderOutput,
    ::testing::Values(
        OutputCase{"tcp_url", "", "$R --key-at 0.2 tcp://127.0.0.1:9/out.mkv", 42,
                   "cannot write tcp://127.0.0.1:9/out.mkv: its folder tcp:", "true"},
        OutputCase{"pipe_url_is_a_file_name", "", "$R --key-at 0.2 pipe:1.mkv | wc -c > size", 0,
                   "", "test $(cat size) -lt 200 && test $(" + frames + "file:pipe:1.mkv) = 12"},
        OutputCase{"fifo", "mkfifo out.mkv", "$R --key-at 0.2 -y out.mkv", 42,
                   "out.mkv exists and is not a regular file", "test -p out.mkv"},
        OutputCase{"device", "",
                   "unshare -m sh -c 'mount -t tmpfs tmpfs /mnt && mknod /mnt/null.mkv c 1 3 && "
                   "{ $R --key-at 0.2 -y /mnt/null.mkv; test $? = 42; } && test -c /mnt/null.mkv'",
                   0, "/mnt/null.mkv exists and is not a regular file", "true"},
        OutputCase{"folder", "mkdir out.mkv", "$R -y out.mkv", 42,
                   "out.mkv is a folder: give a file name in it", "test -d out.mkv"},
        OutputCase{"planted_part_symlink", "echo keep > victim && ln -s victim out.mkv.part",
                   "$R --key-at 0.2 out.mkv", 0, "12 frames",
                   "test \"$(cat victim)\" = keep && test -L out.mkv.part && "
                   "rm out.mkv.part && test $(" +
                       frames + "out.mkv) = 12"},
        OutputCase{"existing_file_kept", "echo old > out.mkv", "$R --key-at 0.2 out.mkv", 42,
                   "out.mkv exists: give -y (--overwrite) to replace it",
                   "test \"$(cat out.mkv)\" = old"},
        OutputCase{"existing_file_replaced_when_asked", "echo old > out.mkv",
                   "$R --key-at 0.2 --overwrite out.mkv", 0, "12 frames",
                   "test $(" + frames + "out.mkv) = 12"},
        OutputCase{"symlink_output_followed", "mkdir real && ln -s real/video.mkv link.mkv",
                   "$R --key-at 0.2 link.mkv", 0, "12 frames",
                   "test -L link.mkv && test $(" + frames + "real/video.mkv) = 12"},
        // The last to finish wins, and each reports only its own frames.
        OutputCase{"same_output_twice_at_once", "",
                   "$R -y --key-at 5 out.mkv > long & $R -y --key-at 0.2 out.mkv > short; wait $!",
                   0, "",
                   "grep -q ': 300 frames' long && grep -q ': 12 frames' short && "
                   "test $(" +
                       frames + "out.mkv) -eq 300"},
        OutputCase{"full_disk", "",
                   "unshare -m sh -c 'mount -t tmpfs -o size=1m tmpfs /mnt && "
                   "{ $R --key-at 2 /mnt/out.mkv; test $? = 42; } && test -z \"$(ls -A /mnt)\"'",
                   0, "No space left on device", "true"},
        OutputCase{"read_only_folder", "",
                   "unshare -m sh -c 'mount -t tmpfs -o ro tmpfs /mnt && "
                   "{ $R --key-at 0.2 /mnt/out.mkv; test $? = 42; }'",
                   0, "cannot create a file in /mnt: Read-only file system", "true"},
        OutputCase{"upload_into_mov", "", "$R --preset upload --key-at 0.2 out.mov", 0, "12 frames",
                   "ffprobe -v error -show_entries format=format_name -of csv=p=0 out.mov | "
                   "grep -q mov"},
        // The WebVTT file goes out as the video does.
        OutputCase{"existing_subtitles_file_kept", "echo old > subs.vtt",
                   "$R --key-at 0.2 --subtitles-file subs.vtt out.mkv", 42,
                   "subs.vtt exists: give -y (--overwrite) to replace it",
                   "test \"$(cat subs.vtt)\" = old && ! test -e out.mkv"},
        OutputCase{"subtitles_file_fifo", "mkfifo subs.vtt",
                   "$R -y --key-at 0.2 --subtitles-file subs.vtt out.mkv", 42,
                   "subs.vtt exists and is not a regular file", "test -p subs.vtt"},
        OutputCase{"subtitles_file_url_is_a_file_name",
                   "mkdir http:", "$R --key-at 0.2 --subtitles-file http://x.vtt out.mkv", 0,
                   "12 frames", "head -1 http:/x.vtt | grep -qx WEBVTT"},
        // AAC takes 96000 at most: found before the run, with the rates it takes.
        OutputCase{"upload_rate_aac_refuses", "",
                   "MIRRAVEL_AUDIO_RATE=192000 $R --preset upload out.mp4", 42,
                   "AAC takes no sound at 192000 samples per second (MIRRAVEL_AUDIO_RATE): it "
                   "takes 96000, 88200",
                   "! test -e out.mp4"}),
    CaseName());
