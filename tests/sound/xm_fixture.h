#pragma once

// Small modules for tests and benchmarks, built in memory.

#include <cstdint>
#include <vector>

using ModuleBytes = std::vector<std::uint8_t>;

// A valid XM module: two channels, one instrument with a short looping square
// wave, and patternCount patterns of 16 rows (about two seconds at the
// default speed) that all play in order. With patternCount 0 the order list
// still names pattern 0, which the file then lacks.
ModuleBytes xmFixture(int patternCount = 1);

// A valid four-channel ProTracker module ("M.K.") with one pattern: a module
// that is playable but not XM.
ModuleBytes modFixture();
