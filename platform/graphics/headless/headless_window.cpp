// The headless host's window and clock (memory_window.h): frames written as
// PNG files where the script asks, scripted key presses, its own step. SIGINT
// and SIGTERM count as a key press too, as they do for the desktop window.

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/headless/headless_script.h"
#include "platform/graphics/internal/memory_window.h"
#include "platform/graphics/internal/sdl_native.h"

#include <stb_image_write.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

long framesShown = 0;
volatile std::sig_atomic_t quitRequested = 0;

extern "C" void requestQuit(int signal) {
    // Where signal() resets the handler on delivery (Windows), the next one
    // counts as well.
    std::signal(signal, requestQuit);
    quitRequested = 1;
}

// A file written through stdio with every step checked: stb_image_write
// ignores what fwrite and fclose say, so a full disk would leave a cut PNG
// behind a run that reports success.
class CheckedFile {
  public:
    explicit CheckedFile(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
        if (file_ == nullptr) {
            error_ = errno;
        }
    }
    ~CheckedFile() {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
    }
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    void write(const void* data, std::size_t size) {
        if (file_ == nullptr || error_ != 0) {
            return;
        }
        errno = 0;
        if (std::fwrite(data, 1, size, file_) != size) {
            error_ = errno != 0 ? errno : EIO;
        }
    }

    // Flushes and closes the file: 0 when every byte reached it, otherwise
    // the first errno seen.
    int close() {
        if (file_ != nullptr) {
            errno = 0;
            bool flushed = std::fflush(file_) == 0;
            int flushError = errno;
            bool closed = std::fclose(file_) == 0;
            file_ = nullptr;
            if (error_ == 0 && (!flushed || !closed)) {
                error_ = !flushed && flushError != 0 ? flushError : (errno != 0 ? errno : EIO);
            }
        }
        return error_;
    }

    static void writeTo(void* file, void* data, int size) {
        static_cast<CheckedFile*>(file)->write(data, size > 0 ? static_cast<std::size_t>(size) : 0);
    }

  private:
    std::FILE* file_;
    int error_ = 0;
};

void dump(SDL_Surface* drawing, long frame, const std::string& path) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(drawing, SDL_PIXELFORMAT_RGB24, 0);
    if (rgb == nullptr) {
        throwSdlError("dump frame");
    }
    constexpr int channels = 3;
    CheckedFile file(path);
    int encoded = stbi_write_png_to_func(&CheckedFile::writeTo, &file, rgb->w, rgb->h, channels,
                                         rgb->pixels, rgb->pitch);
    SDL_FreeSurface(rgb);
    int error = file.close();
    std::string what = "dump frame " + std::to_string(frame) + ": cannot write " + path;
    if (error != 0) {
        throw DynamicError(what + ": " + std::strerror(error));
    }
    if (encoded == 0) {
        throw DynamicError(what + ": the PNG encoder ran out of memory");
    }
}

}  // namespace

HeadlessScript& headlessScript() {
    static HeadlessScript script;
    return script;
}

long headlessFramesShown() {
    return framesShown;
}

void countSignalsAsKeys() {
    // Installed before SDL starts, these stay: SDL leaves a handler it did
    // not install alone, so a signal counts from the first frame to the last
    // line, not only while the sound layer has SDL up.
    std::signal(SIGINT, requestQuit);
    std::signal(SIGTERM, requestQuit);
}

double fixedFrameStep() {
    return headlessScript().step;
}

void memoryWindowShown(SDL_Surface* drawing, long frame) {
    framesShown = frame;
    for (const HeadlessScript::Dump& request : headlessScript().dumps) {
        if (request.frame == frame) {
            dump(drawing, frame, request.path);
        }
    }
}

bool memoryWindowKey(long shown) {
    const HeadlessScript& script = headlessScript();
    return quitRequested != 0 || (script.keyAt.has_value() && shown >= *script.keyAt);
}
