#include "tools/music_module/instruments.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>

#include "tools/music_module/synthesis.h"
#include "tools/xm_writer/xm_writer.h"

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

std::size_t framesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * drumRate));
}

double secondsAt(std::size_t frame) {
    return static_cast<double>(frame) / drumRate;
}

XmSample oneShot(std::string name, std::vector<double> frames, int volume, int panning) {
    fadeIn(frames, framesFor(0.001));
    fadeOut(frames, framesFor(0.004));
    removeDcKeepingEnds(frames);
    normalise(frames, 0.97);
    XmSample sample;
    sample.name = std::move(name);
    sample.frames = toSixteenBit(frames);
    sample.volume = volume;
    sample.panning = panning;
    const Tuning tuning = tuningForRate(drumRate);
    sample.relativeNote = tuning.relativeNote;
    sample.finetune = tuning.finetune;
    return sample;
}

// A looped tonal sample, tuned so that each note sounds at its name.
XmSample tonal(std::string name, const PeriodicShape& shape, const Voice& voice, int volume,
               int panning) {
    std::vector<double> frames = renderPeriodic(shape, voice);
    removeDc(frames);
    normalise(frames, 0.97);
    XmSample sample;
    sample.name = std::move(name);
    sample.frames = toSixteenBit(frames);
    sample.loop = XmLoop::forward;
    sample.loopStart = static_cast<std::uint32_t>(shape.attackCycles * shape.period);
    sample.loopLength = static_cast<std::uint32_t>(shape.loopCycles * shape.period);
    sample.volume = volume;
    sample.panning = panning;
    const Tuning tuning = tuningForRate(middleCHertz * shape.period);
    sample.relativeNote = tuning.relativeNote;
    sample.finetune = tuning.finetune;
    return sample;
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

// A sine swept from a punchy start down to a low body, with a soft click.
XmInstrument makeKick() {
    std::vector<double> frames(framesFor(0.42));
    NoiseSource noise(101);
    Biquad clickFilter = Biquad::lowPass(2500.0, drumRate);
    double phase = 0.0;
    for (std::size_t n = 0; n < frames.size(); ++n) {
        const double t = secondsAt(n);
        const double hertz = 46.0 + 150.0 * std::exp(-t / 0.03) + 300.0 * std::exp(-t / 0.004);
        phase += twoPi * hertz / drumRate;
        const double body = t < 0.05 ? 1.0 : std::exp(-(t - 0.05) / 0.13);
        const double click = clickFilter.process(noise.next()) * std::exp(-t / 0.003);
        frames[n] = std::tanh(1.8 * std::sin(phase) * body) + 0.3 * click;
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
        phase += twoPi * (178.0 + 40.0 * std::exp(-t / 0.01)) / drumRate;
        overtone += twoPi * 334.0 / drumRate;
        const double tone =
            std::sin(phase) * std::exp(-t / 0.05) + 0.4 * std::sin(overtone) * std::exp(-t / 0.03);
        const double rattle = high.process(low.process(noise.next())) *
                              (std::exp(-t / 0.09) + 0.8 * std::exp(-t / 0.012));
        frames[n] = std::tanh(1.4 * (0.7 * tone + 1.3 * rattle));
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

XmInstrument makeClosedHat() {
    return instrument("closed hat", oneShot("short metal", metal(0.09, 0.016, 303), 56, 208));
}

XmInstrument makeOpenHat() {
    return instrument("open hat", oneShot("long metal", metal(0.42, 0.11, 404), 50, 48));
}

// A sawtooth over a strong fundamental whose brightness closes in over the
// first cycles: a plucked bass. Sustains on its last cycle.
XmInstrument makeBass() {
    const PeriodicShape shape{244, 12, 1};
    const Spectrum spectrum = [](int h, double settle) {
        const double corner = 18.0 * (1.0 - settle) + 4.5 * settle;
        const double sub = h == 1 ? 1.8 : 1.0;
        return sub * rollOff(h, corner, 4.0) / h;
    };
    XmInstrument made = instrument(
        "bass",
        tonal("plucked saw", shape, additiveVoice(shape, {{0, 1.0}}, spectrum, 100.0), 52, 128));
    made.volumeEnvelope = envelope({{0, 64}, {6, 52}, {24, 44}}, 2);
    made.fadeout = 0x2000;
    return made;
}

// Three detuned sawtooth layers with a little square in them.
XmInstrument makeLead() {
    const PeriodicShape shape{122, 8, 128};
    const Spectrum spectrum = [](int h, double settle) {
        const double corner = 30.0 * (1.0 - settle) + 16.0 * settle;
        const double odd = h % 2 == 1 ? 1.0 : 0.75;
        return odd * rollOff(h, corner, 2.0) / h;
    };
    const Voice voice = additiveVoice(shape, {{0, 1.0}, {1, 0.8}, {-1, 0.8}}, spectrum, 24.0);
    // A little left of centre, across from the bell's counter-melody.
    XmInstrument made = instrument("lead", tonal("detuned saws", shape, voice, 64, 100));
    made.volumeEnvelope = envelope({{0, 0}, {2, 64}, {14, 56}}, 2);
    made.fadeout = 0x0800;
    made.vibrato = {0, 48, 3, 28};
    return made;
}

// Five soft, widely detuned layers: a string-like pad.
XmInstrument makePad() {
    const PeriodicShape shape{122, 0, 128};
    const Spectrum spectrum = [](int h, double) {
        return rollOff(h, 10.0, 2.0) / std::pow(h, 1.1);
    };
    const Voice voice =
        additiveVoice(shape, {{0, 1.0}, {1, 0.8}, {-1, 0.8}, {2, 0.6}, {-2, 0.6}}, spectrum, 50.0);
    XmInstrument made = instrument("pad", tonal("soft saws", shape, voice, 40, 128));
    // Released, it dies in five ticks: keyed off a row before a chord change,
    // it is silent when the next chord strikes.
    made.volumeEnvelope = envelope({{0, 0}, {10, 64}, {15, 0}}, 1);
    made.fadeout = 0x0300;
    return made;
}

// A narrow pulse that dulls quickly: for arpeggios.
XmInstrument makePluck() {
    const PeriodicShape shape{61, 24, 1};
    const Spectrum spectrum = [](int h, double settle) {
        const double corner = 16.0 * (1.0 - settle) + 4.0 * settle;
        return std::sin(std::numbers::pi * h * 0.3) * rollOff(h, corner, 2.0) / h;
    };
    XmInstrument made = instrument(
        "pluck", tonal("pulse", shape, additiveVoice(shape, {{0, 1.0}}, spectrum, 22.0), 52, 164));
    made.volumeEnvelope = envelope({{0, 64}, {4, 40}, {12, 18}, {32, 0}});
    made.fadeout = 0x1000;
    return made;
}

// Frequency modulation at a 1:3 ratio whose index dies away: a glassy bell.
XmInstrument makeBell() {
    const PeriodicShape shape{122, 64, 1};
    const Voice voice = [](double cycles, double settle) {
        const double index = 2.4 * (1.0 - settle) + 0.5 * settle;
        return std::sin(twoPi * cycles + index * std::sin(twoPi * 3.0 * cycles)) +
               0.2 * std::sin(twoPi * 2.0 * cycles);
    };
    XmInstrument made = instrument("bell", tonal("fm 1:3", shape, voice, 40, 92));
    made.volumeEnvelope = envelope({{0, 64}, {8, 44}, {40, 22}, {120, 8}, {250, 0}});
    made.fadeout = 0x0400;
    return made;
}

// Looped bright noise with a metallic shimmer: a crash when released at once,
// a riser when held and swept up.
XmInstrument makeNoise() {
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
    normalise(frames, 0.97);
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
    XmInstrument made = instrument("crash and riser", std::move(sample));
    made.volumeEnvelope = envelope({{0, 64}, {20, 34}, {70, 12}, {160, 0}}, 0);
    made.fadeout = 0x0100;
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
    instruments.push_back(makeNoise());
    return instruments;
}
