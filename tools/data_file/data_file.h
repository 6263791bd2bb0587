#pragma once

// What every data generator does at its end: write its bytes to one file of
// the output folder, and say clearly if it could not.

#include <cstdint>
#include <filesystem>
#include <vector>

// Writes bytes to path; on failure prints "<program>: cannot write <path>" on
// standard error and returns false.
bool writeDataFile(const char* program, const std::filesystem::path& path,
                   const std::vector<std::uint8_t>& bytes);

// The output folder of a generator called "program OUTPUT_FOLDER", or nothing
// after printing its usage.
bool outputFolderFromArguments(const char* program, int argc, char** argv,
                               std::filesystem::path& folder);
