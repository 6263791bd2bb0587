#pragma once

// A small fixed generator (xorshift32) so that every run, on every standard
// library, draws the same "random" stars, ripples and sparkles.

#include <cstdint>

class Xorshift32 {
  public:
    explicit Xorshift32(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

    // Uniform in [0, 1).
    double uniform() { return (next() >> 8) / 16777216.0; }

    double between(double low, double high) { return low + (high - low) * uniform(); }

  private:
    std::uint32_t state_;
};
