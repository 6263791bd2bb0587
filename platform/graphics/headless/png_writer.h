#pragma once

#include <cstdint>
#include <string>

// Writes width x height pixels of 8-bit red, green, blue (rows top first, no
// padding) as a PNG file. Returns false if the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgb);
