/*
 * Runs the headless host in a folder of its own, so that removing or replacing a data file there
 * leaves the committed one alone. The constructor fills the folder, run starts the host inside it,
 * and frame turns a picture dumped there into raw bytes that rows can cut up.
 */
#include "tests/support/headless_run.h"

#include "gfx/screen.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

namespace {
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

HeadlessRun::HeadlessRun() {
    for (const char* name : {"Tempel.raw", "Quorvane.raw", "Dividivor.raw", "Mirravel.xm"}) {
        std::filesystem::copy_file(std::filesystem::path(MIRRAVEL_DATA_DIR) / name,
                                   folder_.path() / name);
    }
}

void HeadlessRun::remove(const std::string& name) const {
    std::filesystem::remove(folder_.path() / name);
}

void HeadlessRun::replace(const std::string& name, const Bytes& bytes) const {
    folder_.write(name, bytes);
}

ProcessResult HeadlessRun::run(const std::string& arguments) const {
    // The arguments reach the shell unquoted, so one string can hold several options; the caller
    // quotes a value that contains spaces.
    return runProcess(shellQuoted(MIRRAVEL_HEADLESS) + " " + arguments, folder_.path().string());
}

Bytes HeadlessRun::frame(const std::string& pngName) const {
    std::string png = folder_.file(pngName);
    std::string rgb = png + ".rgb";
    ProcessResult converted =
        runProcess("convert " + shellQuoted(png) + " -depth 8 " + shellQuoted("rgb:" + rgb), ".");
    if (converted.exitCode != 0) {
        throw std::runtime_error("cannot convert " + pngName + ": " + converted.err);
    }
    return readFile(rgb);
}

long framesOf(const ProcessResult& result) {
    std::size_t at = result.out.rfind("frames: ");
    // The last match counts, and 8 is the marker's own length: "frames: 120" gives 120.
    return at == std::string::npos ? -1 : std::stol(result.out.substr(at + 8));
}

Bytes dataFile(const std::string& name) {
    return readFile(std::string(MIRRAVEL_DATA_DIR) + "/" + name);
}

Bytes rows(const Bytes& picture, int first, int last) {
    constexpr long rowBytes = screenWidth * 3;
    // Needs 0 <= first <= last <= the picture's height.
    return Bytes(picture.begin() + first * rowBytes, picture.begin() + last * rowBytes);
}
