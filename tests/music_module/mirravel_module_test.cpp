#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/music_module/loudness.h"
#include "tests/support/case_name.h"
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

// In a recording, whose time 0 is the music's first sample, the logo appears
// at arrivalSeconds and the demo ends 10 s later; a live run shows both later
// by its start-up time.
constexpr double demoEndEarliest = arrivalSeconds + 10.0;
// The final chord has faded out by then.
constexpr double endingFaded = 110.65;

// The demo runs 101 + 10 seconds after the music starts, repeating the song
// until it stops it: the song lasts that long, and a repeat, however late the
// demo stops, plays only silence.
TEST(MirravelModule, PlaysAtLeast111SecondsAndRepeatsOnlySilence) {
    OpenmptModule loaded(moduleBytes());
    EXPECT_GE(loaded.module().get_duration_seconds(), 111.0);
    loaded.module().set_repeat_count(-1);
    const double seconds = 130.0;
    const std::vector<float> stereo = renderStereo(loaded.module(), seconds);
    const std::size_t faded = 2 * static_cast<std::size_t>(endingFaded * renderRate);
    ASSERT_GE(stereo.size(), 2 * static_cast<std::size_t>((seconds - 0.1) * renderRate));
    EXPECT_LT(rmsDecibels(stereo, faded, stereo.size() - faded), -80.0);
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

// The WAV file's 16-bit samples, both channels.
std::vector<std::int16_t> wavSamples(const std::vector<std::uint8_t>& wav) {
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::uint32_t size = static_cast<std::uint32_t>(
            wav.at(at + 4) | wav.at(at + 5) << 8 | wav.at(at + 6) << 16 | wav.at(at + 7) << 24);
        if (std::string(wav.begin() + static_cast<std::ptrdiff_t>(at),
                        wav.begin() + static_cast<std::ptrdiff_t>(at + 4)) == "data") {
            std::vector<std::int16_t> samples(std::min<std::size_t>(size, wav.size() - at - 8) / 2);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                samples[i] =
                    static_cast<std::int16_t>(wav[at + 8 + 2 * i] | wav[at + 9 + 2 * i] << 8);
            }
            return samples;
        }
        at += 8 + size;
    }
    return {};
}

// Two other players, at their default settings, each rendering the song once
// through to a WAV file.
struct OtherPlayer : NamedCase {
    const char* program;
    const char* command;  // run in a folder holding Mirravel.xm, writes song.wav
};

const OtherPlayer otherPlayers[] = {
    {"xmp", "xmp", "xmp --nocmd --norc --quiet --driver=wav --output-file=song.wav Mirravel.xm"},
    {"mikmod", "mikmod", "mikmod -norc -q -d wav,file=song.wav -p 0 -nol Mirravel.xm"},
};

class OtherPlayers : public ::testing::TestWithParam<OtherPlayer> {
  protected:
    void SetUp() override {
        if (runProcess(std::string("command -v ") + GetParam().program, ".").exitCode != 0) {
            GTEST_SKIP() << GetParam().program << " is not installed";
        }
    }

    static const std::vector<std::uint8_t>& rendered() {
        static std::map<std::string, std::vector<std::uint8_t>> wavs;
        auto found = wavs.find(GetParam().program);
        if (found == wavs.end()) {
            TemporaryFolder folder;
            folder.write("Mirravel.xm", moduleBytes());
            const ProcessResult result = runProcess(GetParam().command, folder.path().string());
            EXPECT_EQ(result.exitCode, 0) << result.err;
            found = wavs.emplace(GetParam().program, readFile(folder.file("song.wav"))).first;
        }
        return found->second;
    }
};

TEST_P(OtherPlayers, PlayItForTheSameTime) {
    const double seconds = wavSeconds(rendered());
    OpenmptModule loaded(moduleBytes());
    const double openmptSeconds = loaded.module().get_duration_seconds();
    EXPECT_NEAR(seconds, openmptSeconds, 0.01 * openmptSeconds);
}

// They mix louder than libopenmpt; the song keeps a decibel of headroom there
// too, with no sample at full scale.
TEST_P(OtherPlayers, PeakBelowFullScale) {
    const std::vector<std::int16_t> samples = wavSamples(rendered());
    ASSERT_FALSE(samples.empty());
    int peak = 0;
    for (std::int16_t sample : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_LT(20.0 * std::log10(peak / 32768.0), -1.0);
}

INSTANTIATE_TEST_SUITE_P(MirravelModule, OtherPlayers, ::testing::ValuesIn(otherPlayers),
                         CaseName());

TEST(MirravelModule, RenderPeaksBelowFullScale) {
    EXPECT_LT(peakDecibels(rendering()), -1.0);
}

TEST(MirravelModule, RenderIsAsLoudAsMusicUsuallyIs) {
    const double rms = rmsDecibels(rendering(), 0, rendering().size());
    EXPECT_GT(rms, -24.0);
    EXPECT_LT(rms, -10.0);
}

std::size_t stereoIndex(double seconds) {
    return 2 * static_cast<std::size_t>(seconds * renderRate);
}

// No half second between the first one and the final chord's fade falls
// below -45 dBFS; the fade's last second may.
TEST(MirravelModule, RenderHasNoLongSilenceBeforeItsEnd) {
    const std::vector<float>& stereo = rendering();
    const std::size_t window = renderRate;  // half a second of stereo samples
    for (std::size_t start = 2 * renderRate; start + window <= stereoIndex(endingFaded - 1.0);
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

// Seconds from the song's start to each section's first row, by libopenmpt's
// own clock, and to the song's end after the last.
const std::vector<double>& sectionStarts() {
    static const std::vector<double> starts = [] {
        OpenmptModule loaded(moduleBytes());
        std::vector<double> seconds;
        seconds.reserve(sectionCount + 1);
        for (int section = 0; section < sectionCount; ++section) {
            seconds.push_back(loaded.module().set_position_order_row(section, 0));
        }
        seconds.push_back(loaded.module().get_duration_seconds());
        return seconds;
    }();
    return starts;
}

// The coda strikes as the logo appears, within 30 ms, after a stop of two
// beats under a cymbal swelling backwards: the first a breath of near
// silence, the second the swell, well under the bar before the stop, and
// spent before the arrival, which strikes out of silence. The crash by
// libopenmpt's clock, and the sound as it renders.
TEST(MirravelModule, TheArrivalLandsOnTheLogoAfterAStop) {
    const XmSong song = composeMirravel();
    const XmCell& crash = song.patterns.at(song.orders.at(codaSection)).at(0, effectsChannel);
    EXPECT_EQ(crash.instrument, noise) << "no crash on the coda's first row";
    EXPECT_NEAR(sectionStarts().at(codaSection), arrivalSeconds, 0.03);

    const std::vector<float>& stereo = rendering();
    const double beat = 60.0 / songBpm;
    const double bar = 4 * beat;
    const double before =
        rmsDecibels(stereo, stereoIndex(arrivalSeconds - 2 * beat - bar), stereoIndex(bar));
    const double breath = rmsDecibels(stereo, stereoIndex(arrivalSeconds - 2 * beat + 0.03),
                                      stereoIndex(beat - 0.03));
    EXPECT_LT(breath, before - 20.0) << "no breath at the start of the stop";
    const double stop =
        rmsDecibels(stereo, stereoIndex(arrivalSeconds - beat), stereoIndex(beat - 0.01));
    EXPECT_LT(stop, before - 6.0) << "the stop's swell rivals the bar before it";
    const double silence = 0.15;
    EXPECT_LT(
        rmsDecibels(stereo, stereoIndex(arrivalSeconds - silence - 0.005), stereoIndex(silence)),
        -60.0)
        << "the swell runs into the arrival: no silence before it";
    // The first 5 ms after the stop that stand 10 dB over it.
    const std::size_t window = stereoIndex(0.005);
    std::size_t at = stereoIndex(arrivalSeconds - 0.1);
    while (at < stereoIndex(arrivalSeconds + 0.1) &&
           rmsDecibels(stereo, at, window) < stop + 10.0) {
        at += 2;
    }
    EXPECT_NEAR(static_cast<double>(at) / (2 * renderRate), arrivalSeconds, 0.03);
}

// Integrated loudness of the sections from `first` to `last`, both included.
double sectionLoudness(const KWeighted& loudness, Section first, Section last) {
    return loudness.integrated(
        static_cast<std::size_t>(sectionStarts().at(static_cast<std::size_t>(first)) * renderRate),
        static_cast<std::size_t>(sectionStarts().at(static_cast<std::size_t>(last) + 1) *
                                 renderRate));
}

// An arc: the return and the coda stand at least 2 LU above the first hook,
// and the breakdown well below it; the approach grows through its first bars,
// above the return, rather than holding the return's level, then thins
// through the bar before its stop, so that the arrival's first bar outweighs
// the build by 4 LU and more than colour alone.
TEST(MirravelModule, LoudnessBuildsAnArc) {
    const KWeighted loudness(rendering());
    const double hook = sectionLoudness(loudness, hookSection, hookAnswerSection);
    const double theReturn = sectionLoudness(loudness, returnSection, returnAnswerSection);
    EXPECT_GE(theReturn, hook + 2.0);
    EXPECT_GE(sectionLoudness(loudness, codaSection, codaSection), hook + 2.0);
    EXPECT_LE(sectionLoudness(loudness, breakdownSection, breakdownRiseSection), hook - 4.0);

    const double beat = 60.0 / songBpm;
    const double bar = 4 * beat;
    const auto barFrom = [&](double start) {
        return loudness.integrated(static_cast<std::size_t>(start * renderRate),
                                   static_cast<std::size_t>((start + bar) * renderRate));
    };
    const double approach = sectionStarts().at(approachSection);
    const double arrival = sectionStarts().at(codaSection);
    // The bar before the last one, where the approach is at its fullest.
    const double fullest = barFrom(arrival - 2 * beat - 2 * bar);
    EXPECT_GE(fullest, barFrom(approach) + 2.0) << "the approach does not grow";
    EXPECT_GE(fullest, theReturn + 1.0) << "the approach stays at the return's level";
    EXPECT_GE(barFrom(arrival), barFrom(arrival - 2 * beat - bar) + 4.0)
        << "the arrival hardly outweighs the bar before the stop";
}

// Of every 400 ms of the song, the loudest comes in the arrival's first second.
TEST(MirravelModule, TheArrivalIsTheLoudestMoment) {
    const KWeighted loudness(rendering());
    const std::size_t block = renderRate * 4 / 10;
    double loudest = -1000.0;
    std::size_t loudestAt = 0;
    for (std::size_t at = 0; at + block <= rendering().size() / 2; at += renderRate / 20) {
        const double momentary = loudness.ungated(at, at + block);
        if (momentary > loudest) {
            loudest = momentary;
            loudestAt = at;
        }
    }
    const double seconds = static_cast<double>(loudestAt) / renderRate;
    EXPECT_GE(seconds, arrivalSeconds - 0.1);
    EXPECT_LE(seconds, arrivalSeconds + 1.0);
}

// Wide, but no 7.5 s of the song lose more than 1 LU when left and right are
// summed to mono.
TEST(MirravelModule, EveryStretchHoldsUpInMono) {
    const KWeighted stereo(rendering());
    const KWeighted mono(foldedToMono(rendering()));
    const std::size_t stretch = renderRate * 15 / 2;
    for (std::size_t at = 0; at + stretch <= rendering().size() / 2; at += renderRate / 2) {
        const double loudness = stereo.integrated(at, at + stretch);
        if (loudness > -70.0) {
            EXPECT_LE(loudness - mono.integrated(at, at + stretch), 1.0)
                << "from " << static_cast<double>(at) / renderRate << " s";
        }
    }
}

// Left and right differ: panned parts, a swaying echo and wide pads. The
// parts that move sway rather than split, so the two sides stay alike; a
// render that lost its panning would read 1.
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
    EXPECT_LT(both / std::sqrt(left * right), 0.9);
}

}  // namespace
