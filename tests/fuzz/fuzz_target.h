#pragma once

#include <cstddef>
#include <cstdint>

// The entry of every fuzz target, called by libFuzzer or by the replay main.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
