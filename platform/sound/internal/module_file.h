#pragma once

// Layer-internal: reading a module file whole.

#include "platform/sound/internal/sound_error.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The largest module file the layer reads; anything longer is no module of
// ours.
inline constexpr std::size_t largestModuleFile = std::size_t{64} << 20;

// Reads all of the file fileName into bytes. False, with why in problem,
// when it cannot be opened or read, is too large, or is not a regular file
// (a FIFO, a device: refused without waiting for a writer).
bool readModuleFile(const char* fileName, std::vector<std::uint8_t>& bytes, SoundProblem& problem);
