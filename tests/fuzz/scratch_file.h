#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// For fuzz targets whose code under test reads a file: writes the bytes to a
// file of this process's own in the temporary folder and returns its path.
// The file is rewritten by every call; removeScratchFile() takes it away.
const std::string& writeScratchFile(const std::uint8_t* data, std::size_t size);
void removeScratchFile();
