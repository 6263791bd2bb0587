/*
 * Renders modules through libopenmpt and measures the result. ReferenceRender yields 16-bit
 * samples for exact comparison, while renderStereo yields floats that mixToMono folds down for the
 * pitch and power functions. Those all rest on powerAt, which measures one frequency per pass over
 * the samples, so a search costs one pass for each candidate.
 */
#include "tests/support/module_render.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

OpenmptModule::OpenmptModule(const std::vector<std::uint8_t>& bytes) : module_(bytes, log_) {}

ReferenceRender::ReferenceRender(const std::vector<std::uint8_t>& bytes, bool repeatForever)
    : loaded_(bytes) {
    // Dither adds noise, which would spoil a sample-for-sample comparison.
    loaded_.module().ctl_set_integer("dither", 0);
    // In libopenmpt -1 repeats without end and 0 plays the song once.
    loaded_.module().set_repeat_count(repeatForever ? -1 : 0);
}

std::unique_ptr<ReferenceRender> ReferenceRender::load(const std::vector<std::uint8_t>& bytes,
                                                       bool repeatForever) {
    try {
        // The constructor is private, so std::make_unique could not call it. Exceptions other than
        // libopenmpt's own pass through to the caller.
        return std::unique_ptr<ReferenceRender>(new ReferenceRender(bytes, repeatForever));
    } catch (const openmpt::exception&) {
        return nullptr;
    }
}

std::size_t ReferenceRender::render(int rate, std::int16_t* out, std::size_t frames) {
    std::size_t done = 0;
    while (done < frames) {
        // One read may give fewer frames than asked. After 4096 frames the next read writes from
        // out + 8192, as each frame fills two samples; zero frames means the song is over, and the
        // rest of out stays untouched.
        std::size_t got =
            loaded_.module().read_interleaved_stereo(rate, frames - done, out + 2 * done);
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

std::vector<float> renderStereo(openmpt::module& module, double maxSeconds) {
    const auto limit = static_cast<std::size_t>(maxSeconds * renderRate);
    std::vector<float> out;
    std::vector<float> block(2 * 4096);
    while (out.size() / 2 < limit) {
        // The last block is shortened to land on the limit: 1.5 seconds is 72000 frames, read as
        // 17 blocks of 4096 and one of 2368.
        const std::size_t want = std::min<std::size_t>(4096, limit - out.size() / 2);
        const std::size_t got = module.read_interleaved_stereo(renderRate, want, block.data());
        if (got == 0) {
            break;
        }
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(2 * got));
    }
    return out;
}

std::vector<float> mixToMono(const std::vector<float>& stereo) {
    std::vector<float> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    }
    return mono;
}

double peakDecibels(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    // The floor keeps silence finite at -240 dB, since log10(0) is not; a peak of 1.0 gives 0 dB.
    return 20.0 * std::log10(std::max(static_cast<double>(peak), 1e-12));
}

double rmsDecibels(const std::vector<float>& samples, std::size_t first, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = first; i < first + count; ++i) {
        const auto value = static_cast<double>(samples[i]);
        sum += value * value;
    }
    // The mean square is already a power, hence 10 rather than 20, and 1e-24 is the same -240 dB
    // floor. count must be above zero, and first + count within samples.
    return 10.0 * std::log10(std::max(sum / static_cast<double>(count), 1e-24));
}

namespace {

// Power of the Hann-windowed samples at one frequency (a Goertzel filter).
double powerAt(const std::vector<float>& mono, double hertz) {
    const double w = 2.0 * std::numbers::pi * hertz / renderRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    const auto n = static_cast<double>(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i) {
        // The window rises from 0 at the start to 1 in the middle and falls again, which limits
        // what strong neighbouring frequencies leak into this one.
        const double window =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / n);
        const double s0 = window * static_cast<double>(mono[i]) + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The squared magnitude follows from the last two filter states alone, so no complex
    // arithmetic is needed.
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

}  // namespace

double strongestFrequencyNear(const std::vector<float>& mono, double expectedHertz) {
    double best = expectedHertz;
    double bestPower = -1.0;
    // Whole tenths of a cent are counted so that rounding does not build up. For 440 Hz the 2001
    // candidates run from about 415.3 to 466.2 Hz, and on equal power the lower one stays.
    for (int tenths = -1000; tenths <= 1000; ++tenths) {
        const double cents = tenths / 10.0;
        const double hertz = expectedHertz * std::pow(2.0, cents / 1200.0);
        const double power = powerAt(mono, hertz);
        if (power > bestPower) {
            bestPower = power;
            best = hertz;
        }
    }
    return best;
}

double centroidFrequencyNear(const std::vector<float>& mono, double expectedHertz) {
    double weighted = 0.0;
    double total = 0.0;
    for (int halves = -100; halves <= 100; ++halves) {
        const double cents = halves / 2.0;
        const double hertz = expectedHertz * std::pow(2.0, cents / 1200.0);
        const double power = powerAt(mono, hertz);
        // Averages cents rather than hertz: equal power at -10 and +20 cents gives +5. The samples
        // need some power in this band, because total is the divisor below.
        weighted += power * cents;
        total += power;
    }
    return expectedHertz * std::pow(2.0, weighted / total / 1200.0);
}

double powerShareAt(const std::vector<float>& mono, double hertz) {
    // A Hann-windowed sine of amplitude a gives (a n / 4)^2 at its frequency.
    double total = 0.0;
    for (float sample : mono) {
        const auto value = static_cast<double>(sample);
        total += value * value;
    }
    const auto n = static_cast<double>(mono.size());
    // Inverts the formula above. With n = 48000 and a root power of 12000 the amplitude is 1, and
    // such a sine's squares sum to 24000, which is then set against the sum for all samples.
    const double amplitude = 4.0 * std::sqrt(powerAt(mono, hertz)) / n;
    const double sinePower = amplitude * amplitude / 2.0 * n;
    return total > 0.0 ? sinePower / total : 0.0;
}

double centsBetween(double hertz, double referenceHertz) {
    // An octave is 1200 cents, so 880 against 440 gives 1200; a lower hertz gives a negative
    // result.
    return 1200.0 * std::log2(hertz / referenceHertz);
}

// A file that cannot be opened gives an empty vector, not an exception.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
