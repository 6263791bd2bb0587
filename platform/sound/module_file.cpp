#include "platform/sound/internal/module_file.h"

#include "platform/sound/internal/sound_error.h"
#include "platform/sound/midas.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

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
#ifdef __EMSCRIPTEN__
    // In a web page the files come from the page's data package, never from
    // a folder the visitor started the program in.
    (void)fileName;
    (void)error;
    return {};
#endif
    std::error_code failed;
    std::filesystem::path name(fileName);
    std::filesystem::path folder = std::filesystem::current_path(failed);
    if (error != ENOENT || name.is_absolute() || failed) {
        return {};
    }
    return " in " + (folder / name).parent_path().string() +
           " (files are read from the folder the program is started in)";
}

using File = std::unique_ptr<std::FILE, FileCloser>;

// What a file that is neither regular nor a directory is, for the message.
const char* kindOf(const struct stat& status) {
    if (S_ISFIFO(status.st_mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(status.st_mode)) {
        return "a device";
    }
    return "a special file";
}

// fileName opened for reading if it is a regular file. A FIFO, a device or a
// socket is refused: opening a FIFO with no writer would wait for ever, and
// reading a device need never end. On POSIX the open itself does not wait.
File openRegularFile(const char* fileName, SoundProblem& problem) {
    auto failed = [&](const std::string& why) {
        problem = {MIDAS_ERROR_FILE_READ, std::string(fileName) + ": " + why};
        return File();
    };
#ifdef _WIN32
    File file(std::fopen(fileName, "rb"));
#else
    int descriptor = ::open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    File file(descriptor < 0 ? nullptr : ::fdopen(descriptor, "rb"));
    if (descriptor >= 0 && !file) {
        int error = errno;
        ::close(descriptor);
        errno = error;
    }
#endif
    if (!file) {
        int error = errno;
        return failed(std::string(std::strerror(error)) + whereLookedFor(fileName, error));
    }
    struct stat status {};
    if (::fstat(fileno(file.get()), &status) != 0) {
        return failed(std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return failed(std::strerror(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        return failed(std::string(kindOf(status)) + ", not a regular file");
    }
    return file;
}

}  // namespace

bool readModuleFile(const char* fileName, std::vector<std::uint8_t>& bytes, SoundProblem& problem) {
    File file = openRegularFile(fileName, problem);
    if (!file) {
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
