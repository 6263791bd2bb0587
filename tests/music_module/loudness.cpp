/*
 * Filters each channel, squares and adds the results per frame, and keeps a running sum, so that
 * the mean power of any range takes one subtraction. Both loudness measures read that sum: one
 * over the whole range, the other over overlapping blocks that pass two gates. Means are taken of
 * power, and only turned into LUFS for a threshold or a result.
 */
#include "tests/music_module/loudness.h"

#include <algorithm>
#include <cmath>

#include "tools/music_module/synthesis.h"

namespace {

// The standard's two stages at 48 kHz: a high shelf for the head, then a
// high pass.
Biquad shelf() {
    return {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
            0.73248077421585};
}

Biquad highPass() {
    // The first three sum to 1 - 2 + 1 = 0, so a constant offset adds no loudness.
    return {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
}

// The floor keeps the logarithm finite: zero power gives -300.691.
double lufs(double meanPower) {
    return -0.691 + 10.0 * std::log10(std::max(meanPower, 1e-30));
}

}  // namespace

KWeighted::KWeighted(const std::vector<float>& stereo)
    : power_(stereo.size() / 2), running_(stereo.size() / 2 + 1) {
    for (std::size_t channel = 0; channel < 2; ++channel) {
        // New filters for each channel, as they carry state from sample to sample.
        Biquad first = shelf();
        Biquad second = highPass();
        for (std::size_t i = 0; i < power_.size(); ++i) {
            const double y =
                second.process(first.process(static_cast<double>(stereo[2 * i + channel])));
            power_[i] += y * y;
        }
    }
    for (std::size_t i = 0; i < power_.size(); ++i) {
        // running_[i] covers the frames before i, so frames [a, b) sum to running_[b] -
        // running_[a].
        running_[i + 1] = running_[i] + power_[i];
    }
}

double KWeighted::ungated(std::size_t first, std::size_t end) const {
    end = std::min(end, power_.size());
    return end > first ? lufs((running_[end] - running_[first]) / static_cast<double>(end - first))
                       : lufs(0.0);
}

double KWeighted::integrated(std::size_t first, std::size_t end) const {
    // Blocks of 400 ms every 100 ms; those below -70 LUFS, then those 10 LU
    // below the mean of the rest, are left out.
    constexpr std::size_t block = 19200;
    constexpr std::size_t step = 4800;
    std::vector<double> blocks;
    // Only whole blocks count: 28800 frames give three, at 0, 4800 and 9600. Under 19200 there are
    // none, and the result is -300.691.
    for (std::size_t at = first; at + block <= std::min(end, power_.size()); at += step) {
        blocks.push_back((running_[at + block] - running_[at]) / block);
    }
    const auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        int count = 0;
        for (double power : blocks) {
            if (lufs(power) > threshold) {
                sum += power;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    // With half the blocks at -20 LUFS and half at -50, the first mean is about -23, the gate -33,
    // and the result -20.
    return lufs(gatedMean(std::max(-70.0, lufs(gatedMean(-70.0)) - 10.0)));
}

// Stays interleaved stereo so that KWeighted can measure it against the original; equal channels
// keep their loudness, opposite ones cancel.
std::vector<float> foldedToMono(const std::vector<float>& stereo) {
    std::vector<float> folded(stereo.size());
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        folded[i] = folded[i + 1] = 0.5f * (stereo[i] + stereo[i + 1]);
    }
    return folded;
}
