/*
 * Writes patterned picture files under unique names in the temporary directory and records each
 * path in one process-wide list, whose destructor removes the files at normal exit.
 */
#include "bench/frames/raw_picture_file.h"

#include "platform/graphics/dynamic_error.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

// Removes the files the benchmarks wrote once they are done.
class TemporaryFiles {
  public:
    TemporaryFiles() = default;
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;
    ~TemporaryFiles() {
        for (const std::string& path : paths_) {
            std::remove(path.c_str());
        }
    }
    void add(const std::string& path) { paths_.push_back(path); }

  private:
    std::vector<std::string> paths_;
};

TemporaryFiles& temporaryFiles() {
    static TemporaryFiles files;
    return files;
}

}  // namespace

std::string writeRawPictureFile(int width, int height) {
    std::string path =
        (std::filesystem::temp_directory_path() / "mirravel-bench-XXXXXX.raw").string();
    // mkstemps fills in the X's inside path itself; 4 is the length of the ".raw" suffix it must
    // leave alone.
    int descriptor = mkstemps(path.data(), 4);
    if (descriptor < 0) {
        throw DynamicError("cannot make a temporary picture file");
    }
    // Recorded before the write, so that a file left short by a failure is removed too.
    temporaryFiles().add(path);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * 3);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        // The quotient shifts the pattern by one every 960 bytes: k = 960 gives 6721, stored as
        // 65.
        bytes[k] = static_cast<unsigned char>(k * 7 + k / 960);
    }
    bool written =
        write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // Closed before the result is checked, so the throw below leaves no descriptor open.
    close(descriptor);
    if (!written) {
        throw DynamicError("cannot write " + path);
    }
    return path;
}
