#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/module_render.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tools/music_module/arrangement.h"
#include "tools/music_module/instruments.h"
#include "tools/music_module/song.h"
#include "tools/xm_writer/note_text.h"
#include "tools/xm_writer/xm_writer.h"

namespace {

const std::vector<std::uint8_t>& moduleBytes() {
    static const std::vector<std::uint8_t> bytes = readFile(MIRRAVEL_DATA_DIR "/Mirravel.xm");
    return bytes;
}

// The whole song once through, as libopenmpt plays it with its defaults.
const std::vector<float>& rendering() {
    static const std::vector<float> stereo = [] {
        OpenmptModule loaded(moduleBytes());
        return renderStereo(loaded.module(), 200.0);
    }();
    return stereo;
}

TEST(MirravelModule, LoadsAsXmWithoutAWarning) {
    ASSERT_FALSE(moduleBytes().empty()) << "no Mirravel.xm in the data folder";
    OpenmptModule loaded(moduleBytes());
    EXPECT_EQ(loaded.log(), "");
    EXPECT_EQ(loaded.module().get_metadata("warnings"), "");
    EXPECT_EQ(loaded.module().get_metadata("type"), "xm");
}

TEST(MirravelModule, HoldsWhatTheGeneratorWrote) {
    const XmSong song = composeMirravel();
    int samples = 0;
    for (const XmInstrument& instrument : song.instruments) {
        samples += static_cast<int>(instrument.samples.size());
    }
    OpenmptModule loaded(moduleBytes());
    openmpt::module& module = loaded.module();
    EXPECT_GE(song.channels, 8);
    EXPECT_EQ(module.get_num_channels(), song.channels);
    EXPECT_EQ(module.get_num_patterns(), static_cast<int>(song.patterns.size()));
    EXPECT_EQ(module.get_num_orders(), static_cast<int>(song.orders.size()));
    EXPECT_EQ(module.get_num_instruments(), static_cast<int>(song.instruments.size()));
    EXPECT_EQ(module.get_num_samples(), samples);
}

// The demo runs 101 + 10 seconds after the music starts.
TEST(MirravelModule, PlaysAtLeast111SecondsBeforeItLoops) {
    OpenmptModule loaded(moduleBytes());
    EXPECT_GE(loaded.module().get_duration_seconds(), 111.0);
}

// Seconds of sound in a WAV file: its data chunk over its byte rate.
double wavSeconds(const std::vector<std::uint8_t>& wav) {
    const auto dword = [&](std::size_t at) {
        return static_cast<std::uint32_t>(wav.at(at) | wav.at(at + 1) << 8 | wav.at(at + 2) << 16 |
                                          wav.at(at + 3) << 24);
    };
    std::uint32_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= wav.size(); at += 8 + dword(at + 4)) {
        const std::string id(wav.begin() + static_cast<std::ptrdiff_t>(at),
                             wav.begin() + static_cast<std::ptrdiff_t>(at + 4));
        if (id == "fmt ") {
            byteRate = dword(at + 16);
        } else if (id == "data" && byteRate != 0) {
            return static_cast<double>(dword(at + 4)) / byteRate;
        }
    }
    return 0.0;
}

// A second, independent player: xmp renders the song once through to a WAV file.
TEST(MirravelModule, XmpPlaysItForTheSameTime) {
    if (runProcess("command -v xmp", ".").exitCode != 0) {
        GTEST_SKIP() << "xmp is not installed";
    }
    TemporaryFolder folder;
    folder.write("Mirravel.xm", moduleBytes());
    const ProcessResult result =
        runProcess("xmp --nocmd --norc --quiet --driver=wav --output-file=song.wav Mirravel.xm",
                   folder.path().string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const double xmpSeconds = wavSeconds(readFile(folder.file("song.wav")));
    OpenmptModule loaded(moduleBytes());
    const double openmptSeconds = loaded.module().get_duration_seconds();
    EXPECT_NEAR(xmpSeconds, openmptSeconds, 0.01 * openmptSeconds);
}

TEST(MirravelModule, RenderPeaksBelowFullScale) {
    EXPECT_LT(peakDecibels(rendering()), -1.0);
}

TEST(MirravelModule, RenderIsAsLoudAsMusicUsuallyIs) {
    const double rms = rmsDecibels(rendering(), 0, rendering().size());
    EXPECT_GT(rms, -24.0);
    EXPECT_LT(rms, -10.0);
}

// The demo shows its logo 101 s after its first frame and ends 10 s later;
// the music starts up to 0.6 s before that first frame.
constexpr double logoEarliest = 101.1;
constexpr double logoLatest = 101.6;
constexpr double demoEndEarliest = 111.1;
// The final chord has faded out by then.
constexpr double endingFaded = 109.7;

std::size_t stereoIndex(double seconds) {
    return 2 * static_cast<std::size_t>(seconds * renderRate);
}

// No half second between the first one and the final chord's fade falls
// below -45 dBFS.
TEST(MirravelModule, RenderHasNoLongSilenceBeforeItsEnd) {
    const std::vector<float>& stereo = rendering();
    const std::size_t window = renderRate;  // half a second of stereo samples
    for (std::size_t start = 2 * renderRate; start + window <= stereoIndex(endingFaded);
         start += window) {
        EXPECT_GT(rmsDecibels(stereo, start, window), -45.0)
            << "at " << static_cast<double>(start) / (2 * renderRate) << " s";
    }
}

// The demo cuts the music off, so the song has ended by then, however early
// the music started.
TEST(MirravelModule, IsSilentWhenTheDemoEnds) {
    const std::vector<float>& stereo = rendering();
    ASSERT_GT(stereo.size(), stereoIndex(demoEndEarliest));
    EXPECT_LT(rmsDecibels(stereo, stereoIndex(endingFaded),
                          stereoIndex(demoEndEarliest) - stereoIndex(endingFaded)),
              -80.0);
    EXPECT_GT(rmsDecibels(stereo, stereoIndex(endingFaded - 5.0), stereoIndex(1.0)), -30.0)
        << "no final chord before the silence";
}

// A crash marks the arrival of the coda just as the logo appears.
TEST(MirravelModule, ACrashLandsAsTheLogoAppears) {
    const XmSong song = composeMirravel();
    const double secondsPerRow = song.speed * 2.5 / song.bpm;
    std::vector<double> crashes;
    double time = 0.0;
    for (const std::uint8_t order : song.orders) {
        const XmPattern& pattern = song.patterns.at(order);
        for (int row = 0; row < pattern.rows; ++row, time += secondsPerRow) {
            const XmCell& cell = pattern.at(row, effectsChannel);
            if (cell.instrument == noise && cell.note == parseNote("C-4")) {
                crashes.push_back(time);
            }
        }
    }
    const bool onTheLogo = std::any_of(crashes.begin(), crashes.end(), [](double at) {
        return at >= logoEarliest - 0.2 && at <= logoLatest;
    });
    EXPECT_TRUE(onTheLogo);
}

// Left and right differ: panned parts, a ping-pong echo and wide pads.
TEST(MirravelModule, RenderIsWideInStereo) {
    const std::vector<float>& stereo = rendering();
    double left = 0.0;
    double right = 0.0;
    double both = 0.0;
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const auto l = static_cast<double>(stereo[i]);
        const auto r = static_cast<double>(stereo[i + 1]);
        left += l * l;
        right += r * r;
        both += l * r;
    }
    EXPECT_LT(both / std::sqrt(left * right), 0.8);
}

}  // namespace
