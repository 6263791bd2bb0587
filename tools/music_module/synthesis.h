#pragma once

// Building blocks for synthesising samples: noise, filters, periodic tones
// that loop without a seam, and the tuning that makes them play in tune.
// Everything is plain arithmetic on doubles, so a run gives the same frames
// every time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

inline constexpr double middleCHertz = 261.6255653005986;  // C-4, with A-4 at 440 Hz
// The rate at which a sample plays at C-4 with relative note 0 and finetune 0.
inline constexpr double xmBaseRate = 8363.0;
// One-shot sounds are made at this rate and play at it on C-4.
inline constexpr double drumRate = xmBaseRate * 4.0;

// White noise in -1..1 from a 32-bit xorshift generator.
class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
    double next();

  private:
    std::uint32_t state_;
};

// A second-order filter from the audio-EQ cookbook.
class Biquad {
  public:
    static Biquad lowPass(double cutoffHertz, double rate, double q = 0.7071);
    static Biquad highPass(double cutoffHertz, double rate, double q = 0.7071);
    static Biquad bandPass(double centreHertz, double rate, double q);
    // From coefficients normalised by a0.
    Biquad(double b0, double b1, double b2, double a1, double a2);
    double process(double input);

  private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Relative note and finetune (in 1/128 semitone, a multiple of 8) that make a
// sample run at `framesPerSecond` when played at C-4. A period of 122 frames
// (or 61, or 244) at middle C lands within 0.01 cent of such a step.
struct Tuning {
    int relativeNote = 0;
    int finetune = 0;
};
Tuning tuningForRate(double framesPerSecond);

// A periodic sound: `period` frames per cycle of its pitch. It starts with
// attackCycles in which the timbre settles, then loopCycles that repeat.
// voice(t, settle) gives the value at t cycles from the start; settle runs
// from 0 to 1 over the attack and stays 1 in the loop, where voice must repeat
// after loopCycles cycles.
struct PeriodicShape {
    int period = 122;
    int attackCycles = 0;
    int loopCycles = 1;
};
using Voice = std::function<double(double cycles, double settle)>;
std::vector<double> renderPeriodic(const PeriodicShape& shape, const Voice& voice);

// One oscillator of an additive voice: it runs loopCycles + cycleOffset
// cycles per loop, which keeps the loop seamless while detuning it slightly.
struct Layer {
    int cycleOffset = 0;
    double gain = 1.0;
};
// Harmonic amplitudes of an additive voice: harmonic number (from 1), settle,
// and sweep, which runs from 0 to 1 across the loop (below 0 in the attack),
// so that a timbre may move and come back round by the end of the loop.
using Spectrum = std::function<double(int harmonic, double settle, double sweep)>;
// Aligned harmonics keep the edge of a sawtooth or a pulse; scattered ones
// sound alike when held, but the wave's peaks stand less far above its body,
// which leaves a mix of many of them more headroom.
enum class HarmonicPhases { aligned, scattered };
// A sum of sine harmonics for each layer, each layer with a phase of its own;
// harmonics at or above highestHarmonic (in cycles of the pitch) are left out.
Voice additiveVoice(const PeriodicShape& shape, const std::vector<Layer>& layers,
                    const Spectrum& spectrum, double highestHarmonic,
                    HarmonicPhases harmonicPhases = HarmonicPhases::aligned);

// Subtracts the mean: for loops, where a constant shift keeps the seam.
void removeDc(std::vector<double>& frames);
// Removes the mean with a correction shaped like a Hann window, which keeps
// a one-shot's first and last frames where they are.
void removeDcKeepingEnds(std::vector<double>& frames);
// Scales so that the largest magnitude is peak.
void normalise(std::vector<double>& frames, double peak);
// The root mean square of frames [first, end).
double rms(const std::vector<double>& frames, std::size_t first, std::size_t end);
// Fades the first `count` frames in from zero, and the last out to zero,
// along half a cosine.
void fadeIn(std::vector<double>& frames, std::size_t count);
void fadeOut(std::vector<double>& frames, std::size_t count);
// Rounds -1..1 to signed 16-bit values.
std::vector<std::int16_t> toSixteenBit(const std::vector<double>& frames);
