// RawImage::load of a 320x200 picture, against fread of the same file into a
// buffer: the floor of reading it.

#include "bench/frames/aligned_bytes.h"
#include "bench/frames/bench_scene.h"
#include "bench/frames/raw_picture_file.h"
#include "gfx/raw_image.h"
#include "gfx/screen.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <string>

namespace {

const std::string& pictureFile() {
    static const std::string path = writeRawPictureFile(screenWidth, screenHeight);
    return path;
}

// The demo loads each picture once, into fresh pages from the system. A fixed
// mmap threshold (glibc's default, but no longer sliding) keeps every load
// here that way; otherwise the allocator's history decides whether a load
// takes 100 or 330 microseconds. Set for the whole program, so that the order
// in which the benchmarks run does not matter; the others allocate nothing
// while they are timed.
const bool freshPagesForEveryPicture = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;

void rawImageLoad(benchmark::State& state) {
    benchmark::DoNotOptimize(freshPagesForEveryPicture);
    RawImage picture;
    for (auto _ : state) {
        bool loaded = picture.load(pictureFile().c_str(), screenWidth, screenHeight, true);
        benchmark::DoNotOptimize(loaded);
        if (!loaded) {
            state.SkipWithError("the picture did not load");
            break;
        }
    }
    state.SetLabel("vs fread_320x200_file");
}
BENCHMARK(rawImageLoad)->Name("rawimage_load_320x200");

void freadPictureFile(benchmark::State& state) {
    AlignedBytes buffer(std::size_t{screenWidth} * screenHeight * 3, 0);
    for (auto _ : state) {
        std::FILE* file = std::fopen(pictureFile().c_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("the picture file did not open");
            break;
        }
        std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
        std::fclose(file);
        benchmark::DoNotOptimize(got);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(freadPictureFile)->Name("fread_320x200_file");

}  // namespace
