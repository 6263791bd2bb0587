/*
 * Builds smooth noise in three stages: a hash gives each lattice point a fixed value, valueNoise
 * blends the four corners of a cell, and fractalNoise sums finer layers of that. No state is kept,
 * so equal arguments give equal results.
 */
#include "tools/scene_pictures/noise.h"

#include <cmath>

double latticeHash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed;
    h ^= static_cast<std::uint32_t>(x) * 0x8da6b343u;
    h ^= static_cast<std::uint32_t>(y) * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The top 24 bits divided by 2^24 stay strictly below 1.
    return (h >> 8) / 16777216.0;
}

double valueNoise(double x, double y, std::uint32_t seed) {
    // Floor, not truncation, keeps cells even across zero: -0.25 lies in cell -1 at fraction 0.75.
    const double cellX = std::floor(x);
    const double cellY = std::floor(y);
    const int ix = static_cast<int>(cellX);
    const int iy = static_cast<int>(cellY);
    const double fx = x - cellX;
    const double fy = y - cellY;
    // Quintic fade: no visible creases along the lattice lines.
    const double sx = fx * fx * fx * (fx * (fx * 6.0 - 15.0) + 10.0);
    const double sy = fy * fy * fy * (fy * (fy * 6.0 - 15.0) + 10.0);
    const double top = latticeHash(ix, iy, seed) +
                       (latticeHash(ix + 1, iy, seed) - latticeHash(ix, iy, seed)) * sx;
    const double bottom = latticeHash(ix, iy + 1, seed) +
                          (latticeHash(ix + 1, iy + 1, seed) - latticeHash(ix, iy + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}

double fractalNoise(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += valueNoise(x, y, seed + static_cast<std::uint32_t>(octave) * 0x45d9f3bu) * weight;
        total += weight;
        weight *= 0.5;
        x = x * 2.0 + 17.31;
        y = y * 2.0 + 5.77;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that restores the range. At least one
    // octave is needed, or this is 0/0.
    return sum / total;
}
