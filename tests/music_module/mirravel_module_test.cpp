#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/module_render.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tools/music_module/song.h"
#include "tools/xm_writer/xm_writer.h"

namespace {

const std::vector<std::uint8_t>& moduleBytes() {
    static const std::vector<std::uint8_t> bytes = readFile(MIRRAVEL_DATA_DIR "/Mirravel.xm");
    return bytes;
}

// The whole song once through, as libopenmpt plays it with its defaults.
const std::vector<float>& rendering() {
    static const std::vector<float> stereo = [] {
        LoadedModule loaded(moduleBytes());
        return renderStereo(loaded.module(), 200.0);
    }();
    return stereo;
}

TEST(MirravelModule, LoadsAsXmWithoutAWarning) {
    ASSERT_FALSE(moduleBytes().empty()) << "no Mirravel.xm in the data folder";
    LoadedModule loaded(moduleBytes());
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
    LoadedModule loaded(moduleBytes());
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
    LoadedModule loaded(moduleBytes());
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
    LoadedModule loaded(moduleBytes());
    const double openmptSeconds = loaded.module().get_duration_seconds();
    EXPECT_NEAR(xmpSeconds, openmptSeconds, 0.01 * openmptSeconds);
}

TEST(MirravelModule, RenderPeaksBelowFullScale) {
    EXPECT_LT(peakDecibels(rendering()), -0.5);
}

TEST(MirravelModule, RenderIsAsLoudAsMusicUsuallyIs) {
    const double rms = rmsDecibels(rendering(), 0, rendering().size());
    EXPECT_GT(rms, -24.0);
    EXPECT_LT(rms, -10.0);
}

// No half second after the first one falls below -45 dBFS.
TEST(MirravelModule, RenderHasNoLongSilence) {
    const std::vector<float>& stereo = rendering();
    const std::size_t window = renderRate;  // half a second of stereo samples
    for (std::size_t start = 2 * renderRate; start + window <= stereo.size(); start += window) {
        EXPECT_GT(rmsDecibels(stereo, start, window), -45.0)
            << "at " << static_cast<double>(start) / (2 * renderRate) << " s";
    }
}

}  // namespace
