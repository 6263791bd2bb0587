#pragma once

// Smooth lattice noise for clouds, rock, ridgelines and nebulae. Built from an
// integer hash, so it repeats exactly from run to run.

#include <cstdint>

// Uniform in [0, 1) for each lattice point and seed.
double latticeHash(int x, int y, std::uint32_t seed);

// Value noise in [0, 1), one lattice cell per unit of x and y.
double valueNoise(double x, double y, std::uint32_t seed);

// Sum of `octaves` layers of value noise, each twice as fine and half as
// strong as the one before, rescaled to [0, 1).
double fractalNoise(double x, double y, int octaves, std::uint32_t seed);
