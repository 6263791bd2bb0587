#pragma once

// What every data generator does at its end: write its bytes to one file of
// the output folder, and say clearly if it could not. Generators that start
// from another data file read it here too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// Writes bytes to path; on failure prints "<program>: cannot write <path>" on
// standard error and returns false.
bool writeDataFile(const char* program, const std::filesystem::path& path,
                   const std::vector<std::uint8_t>& bytes);

// Reads the whole file at path, which must hold exactly `size` bytes; otherwise
// prints "<program>: <path> is not a file of <size> bytes" and returns false.
bool readDataFile(const char* program, const std::filesystem::path& path, std::size_t size,
                  std::vector<std::uint8_t>& bytes);

// The output folder of a generator called "program OUTPUT_FOLDER", or nothing
// after printing its usage.
bool outputFolderFromArguments(const char* program, int argc, char** argv,
                               std::filesystem::path& folder);
