#include "tools/music_module/instruments.h"
#include "tools/xm_writer/xm_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/module_render.h"
#include "tools/music_module/arrangement.h"

namespace {

const std::vector<XmInstrument>& instruments() {
    static const std::vector<XmInstrument> made = makeInstruments();
    return made;
}

// No sample is pushed off centre: its mean is below 0.05% of full scale.
TEST(Instruments, SamplesHaveNoDcOffset) {
    for (const XmInstrument& instrument : instruments()) {
        for (const XmSample& sample : instrument.samples) {
            double sum = 0.0;
            for (std::int16_t frame : sample.frames) {
                sum += frame;
            }
            EXPECT_LT(std::abs(sum / static_cast<double>(sample.frames.size())), 0.0005 * 32768)
                << sample.name;
        }
    }
}

// Where a loop jumps back, the step is no bigger than the steps inside it
// (give or take rounding): the wave lines up and the loop does not click.
TEST(Instruments, LoopsJoinWithoutAStep) {
    for (const XmInstrument& instrument : instruments()) {
        for (const XmSample& sample : instrument.samples) {
            if (sample.loop == XmLoop::none) {
                continue;
            }
            const std::size_t first = sample.loopStart;
            const std::size_t last = first + sample.loopLength - 1;
            int largestStep = 0;
            for (std::size_t i = first; i < last; ++i) {
                largestStep =
                    std::max(largestStep, std::abs(sample.frames[i + 1] - sample.frames[i]));
            }
            EXPECT_LE(std::abs(sample.frames[first] - sample.frames[last]),
                      largestStep + largestStep / 50)
                << sample.name;
        }
    }
}

// A sample that plays once starts and ends at silence, so it does not click.
TEST(Instruments, OneShotsStartAndEndAtSilence) {
    for (const XmInstrument& instrument : instruments()) {
        for (const XmSample& sample : instrument.samples) {
            if (sample.loop != XmLoop::none) {
                continue;
            }
            EXPECT_LT(std::abs(sample.frames.front()), 200) << sample.name;
            EXPECT_LT(std::abs(sample.frames.back()), 200) << sample.name;
        }
    }
}

// One channel of held notes for libopenmpt to play: a note of `instrument`
// every 24 rows (2.88 s at the song's tempo), each released after 16.
std::vector<float> playedAlone(int instrument, const std::vector<std::uint8_t>& notes) {
    XmSong song;
    song.instruments = instruments();
    XmPattern& pattern = song.patterns.emplace_back(24 * static_cast<int>(notes.size()), 2);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        pattern.at(24 * static_cast<int>(i), 0) = {notes[i], static_cast<std::uint8_t>(instrument)};
        pattern.at(24 * static_cast<int>(i) + 16, 0) = {xmKeyOff};
    }
    song.orders = {0};
    OpenmptModule loaded(writeXm(song));
    return mixToMono(renderStereo(loaded.module(), 3.0 * static_cast<double>(notes.size())));
}

// Either side of each split between the samples of a multi-sampled
// instrument, the two neighbouring notes are played within 1.5 dB of each
// other: no step in level where one sample hands over to the next.
TEST(Instruments, RangesHandOverAtOneLevel) {
    for (std::size_t number = 1; number <= instruments().size(); ++number) {
        const XmInstrument& instrument = instruments()[number - 1];
        for (std::uint8_t note = 1; note < 96; ++note) {
            if (instrument.sampleOfNote[note - 1U] == instrument.sampleOfNote[note]) {
                continue;
            }
            const std::vector<float> mono =
                playedAlone(static_cast<int>(number), {note, static_cast<std::uint8_t>(note + 1)});
            // Half a second into each held note until its release.
            const double held = 2.88;
            const auto level = [&](double from) {
                return rmsDecibels(mono, static_cast<std::size_t>(from * renderRate),
                                   static_cast<std::size_t>(1.2 * renderRate));
            };
            EXPECT_NEAR(level(0.5), level(held + 0.5), 1.5)
                << instrument.name << " across note " << static_cast<int>(note);
        }
    }
}

// At a chord change the pads' moving voices cross over to their other
// channels: the old notes ring out while the new ones rise, so the chords run
// into each other with no dip between them.
TEST(Instruments, PadsRunFromChordToChordWithoutADip) {
    XmSong song;
    song.instruments = instruments();
    song.channels = songChannels;
    song.bpm = 125;
    PatternBuilder pattern;
    PadState state;
    pattern.pads(chart("Am F C G"), 40, state);
    song.patterns.push_back(pattern.take());
    song.orders = {0};
    OpenmptModule loaded(writeXm(song));
    const std::vector<float> mono = mixToMono(renderStereo(loaded.module(), 7.5));
    const auto level = [&](double from, double seconds) {
        return rmsDecibels(mono, static_cast<std::size_t>(from * renderRate),
                           static_cast<std::size_t>(seconds * renderRate));
    };
    const double bar = 1.92;
    for (int change = 1; change < 4; ++change) {
        const double before = level(change * bar - 0.6, 0.5);
        for (double at = change * bar - 0.1; at < change * bar + 0.3; at += 0.02) {
            EXPECT_GT(level(at, 0.05), before - 3.0)
                << "chord change " << change << ", at " << at << " s";
        }
    }
}

struct PitchCase : NamedCase {
    int instrument;
    std::uint8_t note;
    double hertz;  // with A-4 at 440 Hz
};

class InstrumentPitch : public ::testing::TestWithParam<PitchCase> {};

// Each tonal instrument, played by libopenmpt, sounds at its note's name.
TEST_P(InstrumentPitch, SoundsAtItsNoteName) {
    const std::vector<float> mono = playedAlone(GetParam().instrument, {GetParam().note});
    const std::vector<float> held(mono.begin() + renderRate / 10,
                                  mono.begin() + renderRate * 6 / 5);
    // The centroid, since detuned layers spread the peak.
    const double measured = centroidFrequencyNear(held, GetParam().hertz);
    EXPECT_NEAR(centsBetween(measured, GetParam().hertz), 0.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Instruments, InstrumentPitch,
                         // A note in each range of the multi-sampled instruments.
                         ::testing::Values(PitchCase{"bass_a1", bass, xmNote(1, 9), 55.0},
                                           PitchCase{"bass_a2", bass, xmNote(2, 9), 110.0},
                                           PitchCase{"lead_a4", lead, xmNote(4, 9), 440.0},
                                           PitchCase{"lead_e5", lead, xmNote(5, 4), 659.255},
                                           PitchCase{"lead_c6", lead, xmNote(6, 0), 1046.502},
                                           PitchCase{"pad_a3", pad, xmNote(3, 9), 220.0},
                                           PitchCase{"pluck_a4", pluck, xmNote(4, 9), 440.0},
                                           PitchCase{"pluck_a5", pluck, xmNote(5, 9), 880.0},
                                           PitchCase{"bell_e5", bell, xmNote(5, 4), 659.255},
                                           PitchCase{"koto_a4", koto, xmNote(4, 9), 440.0}),
                         CaseName());

}  // namespace
