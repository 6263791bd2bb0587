#pragma once

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A working folder with copies of the demo's data files, in which the
// headless host runs the demo.
class HeadlessRun {
  public:
    HeadlessRun();

    // Takes a data file away, or replaces it with other bytes.
    void remove(const std::string& name) const;
    void replace(const std::string& name, const Bytes& bytes) const;

    ProcessResult run(const std::string& arguments = "") const;
    std::string path(const std::string& name) const { return folder_.file(name); }

    // A frame dumped by --dump, as red, green, blue bytes, rows top first.
    Bytes frame(const std::string& pngName) const;

  private:
    TemporaryFolder folder_;
};

// The count the host prints after "frames: ", or -1 if it printed none.
long framesOf(const ProcessResult& result);

// The bytes of a committed data file.
Bytes dataFile(const std::string& name);

// Rows first to last (exclusive) of a screen-wide RGB picture.
Bytes rows(const Bytes& picture, int first, int last);
