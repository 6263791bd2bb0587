#include "platform/sound/internal/module_file.h"

#include "platform/sound/internal/sound_error.h"
#include "platform/sound/midas.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A file not found by a name relative to the working folder: a program
// started from another folder than its files' is the likely cause, so the
// message names the folder that was looked in.
std::string whereLookedFor(const char* fileName, int error) {
    std::error_code failed;
    std::filesystem::path name(fileName);
    std::filesystem::path folder = std::filesystem::current_path(failed);
    if (error != ENOENT || name.is_absolute() || failed) {
        return {};
    }
    return " in " + (folder / name).parent_path().string() +
           " (files are read from the folder the program is started in)";
}

}  // namespace

bool readModuleFile(const char* fileName, std::vector<std::uint8_t>& bytes, SoundProblem& problem) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName, "rb"));
    if (!file) {
        int error = errno;
        problem = {MIDAS_ERROR_FILE_READ, std::string(fileName) + ": " + std::strerror(error) +
                                              whereLookedFor(fileName, error)};
        return false;
    }
    std::vector<std::uint8_t> read;
    constexpr std::size_t chunk = 64 * 1024;
    while (read.size() <= largestModuleFile) {
        std::size_t before = read.size();
        read.resize(before + chunk);
        std::size_t got = std::fread(read.data() + before, 1, chunk, file.get());
        read.resize(before + got);
        if (got < chunk) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        problem = {MIDAS_ERROR_FILE_READ, std::string(fileName) + ": " + std::strerror(errno)};
        return false;
    }
    if (read.size() > largestModuleFile) {
        problem = {MIDAS_ERROR_FILE_READ, std::string(fileName) + ": larger than " +
                                              std::to_string(largestModuleFile >> 20) + " MiB"};
        return false;
    }
    bytes = std::move(read);
    return true;
}
