#pragma once

// Loudness as ITU-R BS.1770 measures it, of interleaved stereo at 48 kHz
// (renderRate): K-weighted, in LUFS.

#include <cstddef>
#include <vector>

// Each channel K-weighted, and the two mean squares added, per frame.
class KWeighted {
  public:
    explicit KWeighted(const std::vector<float>& stereo);

    // The gated loudness of frames [first, end), as an integrated measure.
    double integrated(std::size_t first, std::size_t end) const;
    // The loudness of frames [first, end) ungated: momentary over 400 ms.
    double ungated(std::size_t first, std::size_t end) const;

  private:
    std::vector<double> power_;    // summed over both channels, per frame
    std::vector<double> running_;  // running sum of power_, one longer
};

// Both channels replaced by their mean: the sound of a mono speaker.
std::vector<float> foldedToMono(const std::vector<float>& stereo);
