#include "tools/music_module/instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>

#include "tools/music_module/synthesis.h"
#include "tools/xm_writer/xm_writer.h"

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Where every sample peaks: well below full scale, so that the song's
// loudest moment keeps a decibel of headroom in players that mix louder than
// libopenmpt, and in those that ignore a global volume.
constexpr double samplePeak = 0.89;

std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * drumRate));
}

double secondsAt(std::size_t frame) {
    return static_cast<double>(frame) / drumRate;
}

XmSample oneShot(std::string name, std::vector<double> frames, int volume, int panning,
                 double rate = drumRate, double peak = samplePeak) {
    fadeIn(frames, static_cast<std::size_t>(0.001 * rate));
    fadeOut(frames, static_cast<std::size_t>(0.004 * rate));
    removeDcKeepingEnds(frames);
    normalise(frames, peak);
    XmSample sample;
    sample.name = std::move(name);
    sample.frames = toSixteenBit(frames);
    sample.volume = volume;
    sample.panning = panning;
    const Tuning tuning = tuningForRate(rate);
    sample.relativeNote = tuning.relativeNote;
    sample.finetune = tuning.finetune;
    return sample;
}

// One range of a multi-sampled instrument: the notes up to lastNote (from
// the range below), and the periodic sound made for them.
struct Range {
    std::uint8_t lastNote;
    PeriodicShape shape;
    double highestHarmonic;
};
using VoiceRecipe = std::function<Voice(const PeriodicShape& shape, double highestHarmonic)>;

// A looped tonal instrument with one sample per range, each tuned so that
// its notes sound at their names and all of them equally loud in their loops,
// the loudest frame at `peak`.
XmInstrument tonal(const std::string& name, const std::vector<Range>& ranges,
                   const VoiceRecipe& recipe, int volume, int panning, double peak = samplePeak) {
    std::vector<std::vector<double>> rendered;
    double largest = 0.0;
    for (const Range& range : ranges) {
        std::vector<double> frames =
            renderPeriodic(range.shape, recipe(range.shape, range.highestHarmonic));
        removeDc(frames);
        const auto loopStart =
            static_cast<std::size_t>(range.shape.attackCycles * range.shape.period);
        const double level = rms(frames, loopStart, frames.size());
        for (double& frame : frames) {
            frame /= level;
            largest = std::max(largest, std::abs(frame));
        }
        rendered.push_back(std::move(frames));
    }
    XmInstrument made;
    made.name = name;
    std::uint8_t firstNote = 1;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const PeriodicShape& shape = ranges[i].shape;
        for (double& frame : rendered[i]) {
            frame *= peak / largest;
        }
        XmSample& sample = made.samples.emplace_back();
        sample.name = name + " " + std::to_string(i + 1);
        sample.frames = toSixteenBit(rendered[i]);
        sample.loop = XmLoop::forward;
        sample.loopStart = static_cast<std::uint32_t>(shape.attackCycles * shape.period);
        sample.loopLength = static_cast<std::uint32_t>(shape.loopCycles * shape.period);
        sample.volume = volume;
        sample.panning = panning;
        const Tuning tuning = tuningForRate(middleCHertz * shape.period);
        sample.relativeNote = tuning.relativeNote;
        sample.finetune = tuning.finetune;
        const std::uint8_t lastNote = i + 1 == ranges.size() ? 96 : ranges[i].lastNote;
        for (std::uint8_t note = firstNote; note <= lastNote; ++note) {
            made.sampleOfNote[note - 1U] = static_cast<std::uint8_t>(i);
        }
        firstNote = static_cast<std::uint8_t>(lastNote + 1);
    }
    return made;
}

XmInstrument instrument(std::string name, XmSample sample) {
    XmInstrument made;
    made.name = std::move(name);
    made.samples.push_back(std::move(sample));
    return made;
}

XmEnvelope envelope(std::vector<XmEnvelopePoint> points, int sustainPoint = -1) {
    XmEnvelope made;
    made.points = std::move(points);
    made.sustainPoint = sustainPoint;
    return made;
}

// Falls lowpass-like above the harmonic `corner`.
double rollOff(int harmonic, double corner, double steepness) {
    return 1.0 / std::sqrt(1.0 + std::pow(harmonic / corner, steepness));
}

// A sine swept from a punchy start down to a low body that is gone within a
// fifth of a second, so that it leaves the bass its room, driven into a soft
// clip, under a bright click: the click and the clipped edge cut through a
// full mix where the body alone would sink, and the clip keeps its peak near
// its body's level.
XmInstrument makeKick() {
    std::vector<double> frames(framesFor(0.26));
    NoiseSource noise(101);
    Biquad clickFilter = Biquad::bandPass(3200.0, drumRate, 0.8);
    double phase = 0.0;
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const double t = secondsAt(n);
        const double hertz = 46.0 + 150.0 * std::exp(-t / 0.03) + 300.0 * std::exp(-t / 0.004);
        phase += twoPi * hertz / drumRate;
        const double body = t < 0.03 ? 1.0 : std::exp(-(t - 0.03) / 0.06);
        const double click = clickFilter.process(noise.next()) * std::exp(-t / 0.004) +
                             0.6 * std::sin(twoPi * 1250.0 * t) * std::exp(-t / 0.006);
        frames[n] = std::tanh(2.8 * std::sin(phase) * body + 2.2 * click);
    }
    return instrument("kick", oneShot("sine sweep", std::move(frames), 64, 128));
}

// A pitched body under a burst of band-limited noise.
XmInstrument makeSnare() {
    std::vector<double> frames(framesFor(0.3));
    NoiseSource noise(202);
    Biquad low = Biquad::lowPass(9000.0, drumRate);
    Biquad high = Biquad::highPass(1400.0, drumRate);
    double phase = 0.0;
    double overtone = 0.0;
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const double t = secondsAt(n);
        phase += twoPi * (188.0 + 40.0 * std::exp(-t / 0.01)) / drumRate;
        overtone += twoPi * 334.0 / drumRate;
        const double tone =
            std::sin(phase) * std::exp(-t / 0.07) + 0.4 * std::sin(overtone) * std::exp(-t / 0.03);
        const double rattle = high.process(low.process(noise.next())) *
                              (std::exp(-t / 0.09) + 0.8 * std::exp(-t / 0.012));
        frames[n] = std::tanh(1.4 * (1.1 * tone + 1.2 * rattle));
    }
    return instrument("snare", oneShot("noise and body", std::move(frames), 56, 128));
}

// Noise and a cluster of inharmonic partials, high-passed; `decay` in seconds.
std::vector<double> metal(double seconds, double decay, std::uint32_t seed) {
    static constexpr double partials[] = {3140.0, 4410.0, 5290.0, 6730.0, 8190.0, 9870.0, 11300.0};
    std::vector<double> frames(framesFor(seconds));
    NoiseSource noise(seed);
    Biquad first = Biquad::highPass(6500.0, drumRate);
    Biquad second = Biquad::highPass(6500.0, drumRate);
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const double t = secondsAt(n);
        double ring = 0.0;
        for (double hertz : partials) {
            ring += std::sin(twoPi * hertz * t);
        }
        const double raw = 0.8 * noise.next() + 0.06 * ring;
        frames[n] = second.process(first.process(raw)) * std::exp(-t / decay);
    }
    return frames;
}

// The hats drive the groove from the top, where the low parts leave room.
XmInstrument makeClosedHat() {
    return instrument("closed hat", oneShot("short metal", metal(0.09, 0.016, 303), 64, 0xb0));
}

XmInstrument makeOpenHat() {
    return instrument("open hat", oneShot("long metal", metal(0.42, 0.11, 404), 60, 0x50));
}

// The top of the harmonics a sample may hold when it plays notes up to
// topHertz: below the top of hearing, and below its own half rate.
double harmonicsBelowHearing(double topHertz, int period) {
    return std::min(19000.0 / topHertz, period / 2.0);
}

// A sawtooth over a strong fundamental whose brightness closes in over the
// first cycles: a plucked bass. Sustains on its last cycle. The upper range
// closes over as many cycles again, so that the pluck lasts as long.
XmInstrument makeBass() {
    const VoiceRecipe recipe = [](const PeriodicShape& shape, double highest) {
        const Spectrum spectrum = [](int h, double settle, double) {
            const double corner = 18.0 * (1.0 - settle) + 7.0 * settle;
            const double sub = h == 1 ? 1.25 : 1.0;
            return sub * rollOff(h, corner, 4.0) / h;
        };
        return additiveVoice(shape, {{0, 1.0}}, spectrum, highest);
    };
    XmInstrument made = tonal("bass",
                              {{xmNote(1, 11), {244, 12, 1}, harmonicsBelowHearing(61.7, 244)},
                               {0, {244, 24, 1}, harmonicsBelowHearing(196.0, 244)}},
                              recipe, 52, 128);
    made.volumeEnvelope = envelope({{0, 64}, {6, 52}, {24, 44}}, 2);
    made.fadeout = 0x2000;
    return made;
}

// Five detuned sawtooth layers, their even harmonics thinning and swelling
// once per loop as a pulse's width would. The layers drift against each other
// at unrelated rates (7 to 24 cents apart), so the beating only repeats with
// the loop, over a second long; each range holds the same detune in cents.
XmInstrument makeLead() {
    const VoiceRecipe recipe = [](const PeriodicShape& shape, double highest) {
        const Spectrum spectrum = [](int h, double settle, double sweep) {
            const double corner = 30.0 * (1.0 - settle) + 16.0 * settle;
            const double even = 0.62 + 0.25 * std::sin(twoPi * sweep);
            return (h % 2 == 1 ? 1.0 : even) * rollOff(h, corner, 2.0) / h;
        };
        const int step = shape.loopCycles / 512;
        return additiveVoice(
            shape,
            {{0, 1.0}, {2 * step, 0.75}, {-3 * step, 0.7}, {5 * step, 0.5}, {-7 * step, 0.35}},
            spectrum, highest, HarmonicPhases::scattered);
    };
    // In the middle: the octave double and the echo give it its width.
    XmInstrument made = tonal("lead",
                              // Near the nineteen harmonics of the range above, so the
                              // timbre holds across C-5.
                              {{xmNote(4, 11), {122, 8, 512}, 24.0},
                               {xmNote(5, 11), {61, 16, 1024}, harmonicsBelowHearing(988.0, 61)},
                               {0, {61, 32, 1024}, harmonicsBelowHearing(1661.0, 61)}},
                              recipe, 64, 0x80);
    made.volumeEnvelope = envelope({{0, 0}, {2, 64}, {14, 56}}, 2);
    made.fadeout = 0x0800;
    made.vibrato = {0, 48, 3, 28};
    return made;
}

// Seven soft layers spread up to 20 cents apart, their brightness breathing
// once per two-second loop: a string-like pad.
XmInstrument makePad() {
    const VoiceRecipe recipe = [](const PeriodicShape& shape, double highest) {
        const Spectrum spectrum = [](int h, double, double sweep) {
            const double corner = 9.0 + 3.0 * std::sin(twoPi * sweep);
            return rollOff(h, corner, 2.0) / std::pow(h, 1.1);
        };
        return additiveVoice(
            shape, {{0, 1.0}, {1, 0.85}, {-1, 0.85}, {2, 0.7}, {-3, 0.6}, {4, 0.5}, {-5, 0.45}},
            spectrum, highest, HarmonicPhases::scattered);
    };
    XmInstrument made =
        tonal("pad", {{0, {122, 0, 440}, harmonicsBelowHearing(660.0, 122)}}, recipe, 40, 128);
    // A moving voice's old note is released as its new one strikes on the
    // voice's other channel: the release outlasts the attack, so the two
    // overlap with no dip between chords.
    made.volumeEnvelope = envelope({{0, 0}, {3, 40}, {8, 64}, {14, 48}, {30, 0}}, 2);
    made.fadeout = 0x0200;
    return made;
}

// A narrow pulse that dulls quickly: for arpeggios.
XmInstrument makePluck() {
    const VoiceRecipe recipe = [](const PeriodicShape& shape, double highest) {
        const Spectrum spectrum = [](int h, double settle, double) {
            const double corner = 16.0 * (1.0 - settle) + 4.0 * settle;
            return std::sin(std::numbers::pi * h * 0.3) * rollOff(h, corner, 2.0) / h;
        };
        return additiveVoice(shape, {{0, 1.0}}, spectrum, highest, HarmonicPhases::scattered);
    };
    XmInstrument made = tonal("pluck",
                              {{xmNote(4, 11), {61, 24, 1}, harmonicsBelowHearing(494.0, 61)},
                               {0, {61, 48, 1}, harmonicsBelowHearing(988.0, 61)}},
                              // Below the others: its bright attacks would
                              // peak over the mix.
                              recipe, 50, 164, 0.8 * samplePeak);
    made.volumeEnvelope = envelope({{0, 64}, {4, 40}, {12, 18}, {32, 0}});
    made.fadeout = 0x1000;
    return made;
}

// Frequency modulation at a 1:3 ratio whose index dies away: a glassy bell,
// with a second, quieter bell a few cents above it that shimmers against it.
XmInstrument makeBell() {
    const VoiceRecipe recipe = [](const PeriodicShape& shape, double) {
        const double drift = static_cast<double>(shape.loopCycles + 1) / shape.loopCycles;
        return [drift](double cycles, double settle) {
            const double index = 2.4 * (1.0 - settle) + 0.5 * settle;
            const auto fm = [index](double c) {
                return std::sin(twoPi * c + index * std::sin(twoPi * 3.0 * c)) +
                       0.2 * std::sin(twoPi * 2.0 * c);
            };
            return fm(cycles) + 0.45 * fm(cycles * drift + 0.3);
        };
    };
    XmInstrument made = tonal("bell", {{0, {122, 64, 256}, 0.0}}, recipe, 40, 92);
    made.volumeEnvelope = envelope({{0, 64}, {8, 44}, {40, 22}, {120, 8}, {250, 0}});
    made.fadeout = 0x0400;
    return made;
}

// Three quick bursts of band-passed noise and a short tail: a hand clap.
XmInstrument makeClap() {
    std::vector<double> frames(framesFor(0.3));
    NoiseSource noise(606);
    Biquad band = Biquad::bandPass(1150.0, drumRate, 0.9);
    Biquad high = Biquad::highPass(500.0, drumRate);
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const double t = secondsAt(n);
        double level = std::exp(-std::max(0.0, t - 0.022) / 0.07);
        for (double burst : {0.0, 0.011, 0.022}) {
            if (t >= burst && t < burst + 0.011) {
                level = std::max(level, 1.3 * std::exp(-(t - burst) / 0.0035));
            }
        }
        frames[n] = std::tanh(2.0 * high.process(band.process(noise.next())) * level);
    }
    return instrument("clap", oneShot("noise bursts", std::move(frames), 48, 128));
}

// A deep sine falling from 100 to 36 Hz, driven so that its overtones carry
// it on small speakers, under a thud, booming for a second and a half: the
// arrival's impact. Made at a quarter of the drums'
// rate, since it holds nothing high.
XmInstrument makeImpact() {
    constexpr double rate = drumRate / 4.0;
    std::vector<double> frames(static_cast<std::size_t>(1.6 * rate));
    NoiseSource noise(707);
    Biquad thud = Biquad::lowPass(900.0, rate);
    double phase = 0.0;
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        phase += twoPi * (36.0 + 64.0 * std::exp(-t / 0.12)) / rate;
        const double body = std::exp(-t / 0.8);
        const double end = std::min(1.0, (1.6 - t) / 0.4);
        frames[n] = (std::tanh(2.4 * std::sin(phase) * body) +
                     0.7 * thud.process(noise.next()) * std::exp(-t / 0.05)) *
                    end;
    }
    return instrument("impact", oneShot("falling sine", std::move(frames), 64, 128, rate));
}

// A sine falling onto its pitch under a short thump of noise: a tom, played
// lower than C-4 for the lower drums of a fill.
XmInstrument makeTom() {
    std::vector<double> frames(framesFor(0.5));
    NoiseSource noise(808);
    Biquad thump = Biquad::lowPass(3000.0, drumRate);
    double phase = 0.0;
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const double t = secondsAt(n);
        phase += twoPi * (150.0 + 110.0 * std::exp(-t / 0.04)) / drumRate;
        const double body = std::exp(-t / 0.2);
        frames[n] = std::tanh(1.6 * std::sin(phase) * body) +
                    0.35 * thump.process(noise.next()) * std::exp(-t / 0.012);
    }
    return instrument("tom", oneShot("falling sine", std::move(frames), 56, 128));
}

// Looped bright noise with a metallic shimmer, for the riser.
XmSample noiseLoop() {
    const std::size_t length = framesFor(0.6);
    std::vector<double> frames(length);
    NoiseSource noise(505);
    Biquad low = Biquad::lowPass(12000.0, drumRate);
    Biquad high = Biquad::highPass(500.0, drumRate);
    for (int n = 0; n < 2000; ++n) {  // settle the filters before the loop starts
        high.process(low.process(noise.next()));
    }
    // Whole cycles over the loop, so the shimmer joins up at the seam.
    static constexpr double partials[] = {3300.0, 4700.0, 5900.0, 7400.0};
    const double loopSeconds = static_cast<double>(length) / drumRate;
    for (std::size_t n = 0; n < length; ++n) {
        double ring = 0.0;
        for (double hertz : partials) {
            const double cycles = std::round(hertz * loopSeconds);
            ring += std::sin(twoPi * cycles * static_cast<double>(n) / static_cast<double>(length));
        }
        frames[n] = high.process(low.process(noise.next())) + 0.04 * ring;
    }
    removeDc(frames);
    normalise(frames, samplePeak);
    XmSample sample;
    sample.name = "noise loop";
    sample.frames = toSixteenBit(frames);
    sample.loop = XmLoop::forward;
    sample.loopStart = 0;
    sample.loopLength = static_cast<std::uint32_t>(length);
    sample.volume = 40;
    const Tuning tuning = tuningForRate(drumRate);
    sample.relativeNote = tuning.relativeNote;
    sample.finetune = tuning.finetune;
    return sample;
}

// A struck cymbal, apart from the riser's plain noise: six square waves at
// unrelated pitches, as in the old drum machines, their sum band-passed into
// a metallic ring, with a few louder bell-like partials that ring longest,
// under a splash of bright noise that dies within a tenth of a second and a
// softer wash. The highest band and the wash ring on, so the tail stays
// bright; the last half second tapers to silence.
XmInstrument makeCrash() {
    constexpr double seconds = 2.2;
    constexpr double taper = 0.5;
    static constexpr std::array<double, 6> pitches = {263.0, 387.0, 471.0, 617.0, 809.0, 1043.0};
    std::vector<double> frames(framesFor(seconds));
    std::array<double, pitches.size()> phases{};
    NoiseSource noise(1111);
    Biquad ringLow = Biquad::bandPass(7200.0, drumRate, 0.9);
    Biquad ringHigh = Biquad::bandPass(10500.0, drumRate, 1.1);
    Biquad washHigh = Biquad::highPass(4200.0, drumRate);
    Biquad washLow = Biquad::lowPass(14000.0, drumRate);
    Biquad ringFloor = Biquad::highPass(2500.0, drumRate);
    static constexpr std::array<double, 5> pings = {3127.0, 3893.0, 4611.0, 5479.0, 6217.0};
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const double t = secondsAt(n);
        double ping = 0.0;
        for (std::size_t i = 0; i < pings.size(); ++i) {
            ping += std::sin(twoPi * pings.at(i) * t + static_cast<double>(i)) *
                    std::exp(-t / (0.9 - 0.1 * static_cast<double>(i)));
        }
        // Band-limited squares: their odd harmonics below the half rate.
        double metal = 0.0;
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            phases.at(i) += twoPi * pitches.at(i) / drumRate;
            for (int h = 1; h * pitches.at(i) < 15000.0; h += 2) {
                metal += std::sin(h * phases.at(i)) / h;
            }
        }
        const double ring = ringFloor.process(ringLow.process(metal)) * std::exp(-t / 0.55) +
                            0.8 * ringHigh.process(metal) * std::exp(-t / 0.7);
        const double wash = washLow.process(washHigh.process(noise.next()));
        const double splash = wash * (1.6 * std::exp(-t / 0.03) + 0.5 * std::exp(-t / 0.9));
        const double end = std::clamp((seconds - t) / taper, 0.0, 1.0);
        frames[n] =
            (0.5 * ring + 0.12 * ping + splash) * (0.5 - 0.5 * std::cos(std::numbers::pi * end));
    }
    XmInstrument made = instrument("crash", oneShot("struck metal", std::move(frames), 40, 128));
    // Released as it is struck: the sample holds its own decay.
    made.volumeEnvelope = envelope({{0, 64}, {100, 64}});
    made.fadeout = 0x0100;
    return made;
}

// The noise held and swept up, its envelope climbing on its own under the
// volume column's ramp, so that a sweep grows fastest at its end.
XmInstrument makeRiser() {
    XmInstrument made = instrument("riser", noiseLoop());
    made.volumeEnvelope = envelope({{0, 24}, {30, 40}, {96, 56}, {192, 64}}, 3);
    made.fadeout = 0x0800;
    return made;
}

// A cymbal played backwards: bright noise and shimmer that swell for two
// beats at C-4 to a peak and then die within a sixteenth's choke, as a hand
// on the cymbal would, so that it draws the ear into the hit on the next
// downbeat and ends as a sound, not a cut. It stays low through the
// first beat and rises steeply at its end, which keeps the beats before an
// arrival a stop.
XmInstrument makeReverseCymbal() {
    const double seconds = 8 * 0.12 + 0.06;
    const double peakAt = seconds - 0.09;
    std::vector<double> frames(framesFor(seconds));
    NoiseSource noise(909);
    Biquad low = Biquad::lowPass(9000.0, drumRate);
    Biquad high = Biquad::highPass(1800.0, drumRate);
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const double t = secondsAt(n);
        const double shimmer = 0.05 * (std::sin(twoPi * 4100.0 * t) + std::sin(twoPi * 6300.0 * t));
        const double swell =
            t < peakAt ? std::pow(t / peakAt, 5.0) : std::exp(-(t - peakAt) / 0.016);
        frames[n] = (high.process(low.process(noise.next())) + shimmer) * swell;
    }
    return instrument("reverse cymbal", oneShot("swelling noise", std::move(frames), 64, 128));
}

// A long string plucked near its bridge, as on a zither played by a lake at
// night: its partials stand a little sharp of the harmonics, as a stiff
// string's do, the upper ones die first, so the tone darkens as it rings,
// and the pitch settles from a few cents sharp as the string's tension eases
// after the pluck. A dry tick of the plectrum stands over its first
// milliseconds. Made at middle C, with the harmonics a note up to B-5 keeps
// below the top of hearing.
XmInstrument makeKoto() {
    constexpr double seconds = 1.6;
    constexpr int harmonics = 16;
    constexpr double pluckedAt = 0.13;     // of the string's length from its bridge
    constexpr double stiffness = 0.00025;  // how far the partials stretch
    std::vector<double> frames(framesFor(seconds));
    std::array<double, harmonics> phases{};
    NoiseSource noise(1001);
    Biquad tick = Biquad::bandPass(2600.0, drumRate, 1.2);
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const double t = secondsAt(n);
        const double bend = 1.0 + 0.006 * std::exp(-t / 0.05);
        double sum = 0.0;
        for (int h = 1; h <= harmonics; ++h) {
            const double hertz = middleCHertz * h * std::sqrt(1.0 + stiffness * h * h) * bend;
            auto& phase = phases.at(static_cast<std::size_t>(h - 1));
            phase += twoPi * hertz / drumRate;
            const double amplitude = std::abs(std::sin(std::numbers::pi * h * pluckedAt)) / h;
            const double decay = 0.9 / (1.0 + 0.45 * (h - 1));
            sum += amplitude * std::exp(-t / decay) * std::sin(phase);
        }
        frames[n] = sum + 0.5 * tick.process(noise.next()) * std::exp(-t / 0.004);
    }
    XmInstrument made = instrument("koto", oneShot("plucked string", std::move(frames), 56, 128));
    // Held while the note is, and let go gently on a key-off.
    made.volumeEnvelope = envelope({{0, 64}, {1, 64}}, 1);
    made.fadeout = 0x0600;
    return made;
}

}  // namespace

std::vector<XmInstrument> makeInstruments() {
    std::vector<XmInstrument> instruments;
    instruments.push_back(makeKick());
    instruments.push_back(makeSnare());
    instruments.push_back(makeClosedHat());
    instruments.push_back(makeOpenHat());
    instruments.push_back(makeBass());
    instruments.push_back(makeLead());
    instruments.push_back(makePad());
    instruments.push_back(makePluck());
    instruments.push_back(makeBell());
    instruments.push_back(makeCrash());
    instruments.push_back(makeClap());
    instruments.push_back(makeImpact());
    instruments.push_back(makeTom());
    instruments.push_back(makeReverseCymbal());
    instruments.push_back(makeRiser());
    instruments.push_back(makeKoto());
    return instruments;
}
