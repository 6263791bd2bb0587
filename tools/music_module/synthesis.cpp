/*
 * Computes sample frames as doubles and turns them into 16-bit values at the end. additiveVoice
 * returns a function of time, which renderPeriodic calls frame by frame through an attack and then
 * a loop. The DC, level and fade helpers change a finished buffer in place, and toSixteenBit
 * rounds once, last. Noise sources and filters carry state between calls, so their output depends
 * on the order of calls.
 */
#include "tools/music_module/synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

// A state of zero would stay zero through these shifts; the constructor rules it out.
double NoiseSource::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state runs from 1 to 2^32 - 1, so the result stays strictly between -1 and 1.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

Biquad::Biquad(double b0, double b1, double b2, double a1, double a2)
    : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

// Passes a constant input at gain 1. The cutoff must lie below half of rate: beyond it sin(w) and
// alpha turn negative and the filter is unstable.
Biquad Biquad::lowPass(double cutoffHertz, double rate, double q) {
    const double w = 2.0 * std::numbers::pi * cutoffHertz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double c = std::cos(w);
    return Biquad((1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0,
                  (1.0 - alpha) / a0);
}

// The numerator sums to zero, so a constant input dies away, while the gain at half the rate is 1.
Biquad Biquad::highPass(double cutoffHertz, double rate, double q) {
    const double w = 2.0 * std::numbers::pi * cutoffHertz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double c = std::cos(w);
    return Biquad((1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0,
                  (1.0 - alpha) / a0);
}

// Gain is 1 at the centre and zero at both DC and half the rate; a higher q narrows the band.
Biquad Biquad::bandPass(double centreHertz, double rate, double q) {
    const double w = 2.0 * std::numbers::pi * centreHertz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double c = std::cos(w);
    return Biquad(alpha / a0, 0.0, -alpha / a0, -2.0 * c / a0, (1.0 - alpha) / a0);
}

double Biquad::process(double input) {
    const double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves first, or it would be overwritten. A new filter starts as if after
    // silence.
    x2_ = x1_;
    x1_ = input;
    y2_ = y1_;
    y1_ = output;
    return output;
}

Tuning tuningForRate(double framesPerSecond) {
    const double semitones = 12.0 * std::log2(framesPerSecond / xmBaseRate);
    // FT2, and the players that follow it, use finetune in steps of 8 (1/16
    // semitone): round to those.
    const long steps = std::lround(semitones * 16.0);
    Tuning tuning;
    // The nearest semitone, leaving -8 to 7 steps for finetune. A period of 122 at middle C gives
    // 371 steps: relative note 23, remainder 3, finetune 24.
    tuning.relativeNote = static_cast<int>(std::floor(static_cast<double>(steps) / 16.0 + 0.5));
    tuning.finetune = static_cast<int>(steps - tuning.relativeNote * 16L) * 8;
    return tuning;
}

std::vector<double> renderPeriodic(const PeriodicShape& shape, const Voice& voice) {
    const int attackFrames = shape.attackCycles * shape.period;
    const int totalFrames = attackFrames + shape.loopCycles * shape.period;
    std::vector<double> frames(static_cast<std::size_t>(totalFrames));
    for (int n = 0; n < totalFrames; ++n) {
        double settle = 1.0;
        if (n < attackFrames) {
            const double x = static_cast<double>(n) / attackFrames;
            // Smoothstep: its slope is zero at both ends, so the timbre reaches the loop without a
            // kink.
            settle = x * x * (3.0 - 2.0 * x);
        }
        frames[static_cast<std::size_t>(n)] = voice(static_cast<double>(n) / shape.period, settle);
    }
    return frames;
}

Voice additiveVoice(const PeriodicShape& shape, const std::vector<Layer>& layers,
                    const Spectrum& spectrum, double highestHarmonic,
                    HarmonicPhases harmonicPhases) {
    // Fixed, spread phases keep the layers from piling up into one spike.
    std::vector<double> phases;
    // Seeded by the layer count, so equal counts get equal phases on every run.
    NoiseSource phaseSource(0x5eed + static_cast<std::uint32_t>(layers.size()));
    for (std::size_t i = 0; i < layers.size(); ++i) {
        phases.push_back(i == 0 ? 0.0 : (phaseSource.next() + 1.0) * std::numbers::pi);
    }
    // Index 0 is unused; the spare entry lets a flat layer fit one more harmonic under the limit.
    std::vector<double> amplitudes(static_cast<std::size_t>(std::ceil(highestHarmonic)) + 2);
    std::vector<double> harmonicPhase(amplitudes.size(), 0.0);
    if (harmonicPhases == HarmonicPhases::scattered) {
        NoiseSource scatter(0x5ca7);
        for (std::size_t h = 2; h < harmonicPhase.size(); ++h) {
            harmonicPhase[h] = (scatter.next() + 1.0) * std::numbers::pi;
        }
    }
    // Captures copies, so the voice outlives the arguments; mutable because amplitudes is
    // rewritten on each call.
    return [=](double cycles, double settle) mutable {
        const double sweep = (cycles - shape.attackCycles) / shape.loopCycles;
        // Every layer shares one spectrum: work it out once per frame.
        for (std::size_t h = 1; h < amplitudes.size(); ++h) {
            amplitudes[h] = spectrum(static_cast<int>(h), settle, sweep);
        }
        double sum = 0.0;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            // With 100 loop cycles and an offset of 1 the ratio is 1.01: the layer completes 101
            // whole cycles, so its harmonics meet at the seam.
            const double ratio =
                static_cast<double>(shape.loopCycles + layers[i].cycleOffset) / shape.loopCycles;
            const double phase = 2.0 * std::numbers::pi * cycles * ratio;
            // Detuned layers leave the lowest harmonics to the layers in
            // tune: their beating would make the body swell and sink, where
            // it is wanted as a shimmer above it.
            const bool detuned = layers[i].cycleOffset != 0;
            for (std::size_t h = 1;
                 h < amplitudes.size() && static_cast<double>(h) * ratio < highestHarmonic; ++h) {
                const double body = !detuned || h > 2 ? 1.0 : (h == 1 ? 0.15 : 0.5);
                // The layer's phase is multiplied by h, which shifts its wave in time and keeps
                // its shape; harmonicPhase is not, so it alters the shape.
                sum += body * layers[i].gain * amplitudes[h] *
                       std::sin(static_cast<double>(h) * (phase + phases[i]) + harmonicPhase[h]);
            }
        }
        return sum;
    };
}

void removeDc(std::vector<double>& frames) {
    if (frames.empty()) {
        return;
    }
    double sum = 0.0;
    for (double frame : frames) {
        sum += frame;
    }
    const double mean = sum / static_cast<double>(frames.size());
    for (double& frame : frames) {
        frame -= mean;
    }
}

void removeDcKeepingEnds(std::vector<double>& frames) {
    if (frames.size() < 2) {
        return;
    }
    const double n = static_cast<double>(frames.size() - 1);
    double sum = 0.0;
    double windowSum = 0.0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        sum += frames[i];
        windowSum += 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / n);
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const double window =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / n);
        // The shares add up to sum, and the window is zero at both ends. Over five frames the
        // weights 0, 0.5, 1, 0.5, 0 split a sum of 1 into 0, 0.25, 0.5, 0.25, 0.
        frames[i] -= sum * window / windowSum;
    }
}

void normalise(std::vector<double>& frames, double peak) {
    double largest = 0.0;
    for (double frame : frames) {
        largest = std::max(largest, std::abs(frame));
    }
    // Silence stays as it is, since there is no peak to divide by.
    if (largest > 0.0) {
        for (double& frame : frames) {
            frame *= peak / largest;
        }
    }
}

// The caller keeps end within the buffer; an empty range gives 0.
double rms(const std::vector<double>& frames, std::size_t first, std::size_t end) {
    double sum = 0.0;
    for (std::size_t i = first; i < end; ++i) {
        sum += frames[i] * frames[i];
    }
    return end > first ? std::sqrt(sum / static_cast<double>(end - first)) : 0.0;
}

void fadeIn(std::vector<double>& frames, std::size_t count) {
    count = std::min(count, frames.size());
    for (std::size_t i = 0; i < count; ++i) {
        // x stops short of 1: a count of 4 gives gains of 0, 0.146, 0.5 and 0.854, and the next
        // frame has full gain.
        const double x = static_cast<double>(i) / static_cast<double>(count);
        frames[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
    }
}

void fadeOut(std::vector<double>& frames, std::size_t count) {
    count = std::min(count, frames.size());
    const std::size_t start = frames.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
        // Counting from i + 1 brings x to 1 on the last frame, which becomes zero.
        const double x = static_cast<double>(i + 1) / static_cast<double>(count);
        frames[start + i] *= 0.5 + 0.5 * std::cos(std::numbers::pi * x);
    }
}

std::vector<std::int16_t> toSixteenBit(const std::vector<double>& frames) {
    std::vector<std::int16_t> out;
    out.reserve(frames.size());
    for (double frame : frames) {
        // Clamping prevents overflow in the narrowing cast; -1 maps to -32767, so both signs scale
        // alike.
        const double scaled = std::clamp(frame, -1.0, 1.0) * 32767.0;
        out.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return out;
}
