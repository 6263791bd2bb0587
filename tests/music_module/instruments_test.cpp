#include "tools/music_module/instruments.h"
#include "tools/xm_writer/xm_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/module_render.h"

namespace {

const std::vector<XmInstrument>& instruments() {
    static const std::vector<XmInstrument> made = makeInstruments();
    return made;
}

// No sample is pushed off centre: its mean is below 0.05% of full scale.
TEST(Instruments, SamplesHaveNoDcOffset) {
    for (const XmInstrument& instrument : instruments()) {
        const XmSample& sample = instrument.samples[0];
        double sum = 0.0;
        for (std::int16_t frame : sample.frames) {
            sum += frame;
        }
        EXPECT_LT(std::abs(sum / static_cast<double>(sample.frames.size())), 0.0005 * 32768)
            << instrument.name;
    }
}

// Where a loop jumps back, the step is no bigger than the steps inside it
// (give or take rounding): the wave lines up and the loop does not click.
TEST(Instruments, LoopsJoinWithoutAStep) {
    for (const XmInstrument& instrument : instruments()) {
        const XmSample& sample = instrument.samples[0];
        if (sample.loop == XmLoop::none) {
            continue;
        }
        const std::size_t first = sample.loopStart;
        const std::size_t last = first + sample.loopLength - 1;
        int largestStep = 0;
        for (std::size_t i = first; i < last; ++i) {
            largestStep = std::max(largestStep, std::abs(sample.frames[i + 1] - sample.frames[i]));
        }
        EXPECT_LE(std::abs(sample.frames[first] - sample.frames[last]),
                  largestStep + largestStep / 50)
            << instrument.name;
    }
}

// A sample that plays once starts and ends at silence, so it does not click.
TEST(Instruments, OneShotsStartAndEndAtSilence) {
    for (const XmInstrument& instrument : instruments()) {
        const XmSample& sample = instrument.samples[0];
        if (sample.loop != XmLoop::none) {
            continue;
        }
        EXPECT_LT(std::abs(sample.frames.front()), 200) << instrument.name;
        EXPECT_LT(std::abs(sample.frames.back()), 200) << instrument.name;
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
    XmSong song;
    song.instruments = instruments();
    XmPattern& pattern = song.patterns.emplace_back(32, song.channels);
    pattern.at(0, 0) = {GetParam().note, static_cast<std::uint8_t>(GetParam().instrument)};
    song.orders = {0};
    OpenmptModule loaded(writeXm(song));
    const std::vector<float> mono = mixToMono(renderStereo(loaded.module(), 1.2));
    const std::vector<float> held(mono.begin() + renderRate / 10, mono.end());
    // The centroid, since detuned layers spread the peak.
    const double measured = centroidFrequencyNear(held, GetParam().hertz);
    EXPECT_NEAR(centsBetween(measured, GetParam().hertz), 0.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Instruments, InstrumentPitch,
                         ::testing::Values(PitchCase{"bass_a2", bass, xmNote(2, 9), 110.0},
                                           PitchCase{"lead_a4", lead, xmNote(4, 9), 440.0},
                                           PitchCase{"lead_c6", lead, xmNote(6, 0), 1046.502},
                                           PitchCase{"pad_a3", pad, xmNote(3, 9), 220.0},
                                           PitchCase{"pluck_a5", pluck, xmNote(5, 9), 880.0},
                                           PitchCase{"bell_e5", bell, xmNote(5, 4), 659.255}),
                         CaseName());

}  // namespace
