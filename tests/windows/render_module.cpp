// render-module FILE RATE SECONDS OUT: libopenmpt's own rendering of a module,
// as the sound layer asks for it (16-bit stereo, no dither, repeating), written
// as raw little-endian samples. The reference that a device recording of
// another build of the demo must equal.

#include "tests/support/module_render.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: render-module FILE RATE SECONDS OUT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    int rate = std::atoi(argv[2]);
    long seconds = std::atol(argv[3]);
    if (!in.is_open() || in.bad() || rate < 8000 || rate > 192000 || seconds < 1 ||
        seconds > 3600) {
        std::fputs("render-module: cannot read FILE, or RATE or SECONDS out of range\n", stderr);
        return 2;
    }
    std::unique_ptr<ReferenceRender> module = ReferenceRender::load(bytes, true);
    if (module == nullptr) {
        std::fprintf(stderr, "render-module: %s is no module\n", argv[1]);
        return 1;
    }
    auto frames = static_cast<std::size_t>(rate) * static_cast<std::size_t>(seconds);
    std::vector<std::int16_t> samples(frames * 2);
    std::size_t done = module->render(rate, samples.data(), frames);
    std::FILE* out = std::fopen(argv[4], "wb");
    bool written =
        out != nullptr && std::fwrite(samples.data(), sizeof(std::int16_t) * 2, done, out) == done;
    if (out != nullptr) {
        written = std::fclose(out) == 0 && written;
    }
    if (!written) {
        std::fprintf(stderr, "render-module: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
