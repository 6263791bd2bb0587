/*
 * Writing and removing share one path, fixed at first use from TMPDIR or /tmp plus the process id.
 */
#include "tests/fuzz/scratch_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
const std::string& scratchPath() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder != nullptr ? folder : "/tmp") + "/mirravel-fuzz-" +
               std::to_string(getpid());
    }();
    return path;
}
}  // namespace

const std::string& writeScratchFile(const std::uint8_t* data, std::size_t size) {
    // Mode "wb" empties the file first, so a short input keeps no tail of a longer one.
    std::FILE* file = std::fopen(scratchPath().c_str(), "wb");
    // Empty input passes: fwrite returns 0, equal to size.
    if (file == nullptr || std::fwrite(data, 1, size, file) != size) {
        std::abort();  // the fuzz run itself is broken, not the code under test
    }
    std::fclose(file);
    return scratchPath();
}

void removeScratchFile() {
    std::remove(scratchPath().c_str());
}
