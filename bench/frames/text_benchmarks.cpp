// BitmapFont::print of the scroll text while it spans the band, against
// memcpy of the band's bytes, the floor of the drawing; and after the text has
// left the band, against the first: it must cost next to nothing.

#include "bench/frames/aligned_bytes.h"
#include "bench/frames/bench_scene.h"
#include "gfx/scroll_text.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void printCoveringBand(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        scene.font.print(scene.backBuffer, positionCoveringBand, 0, scrollText);
        benchmark::ClobberMemory();
    }
    state.SetLabel("vs memcpy_band_bytes");
}
BENCHMARK(printCoveringBand)->Name("print_covering_band");

void printPastBand(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        scene.font.print(scene.backBuffer, positionPastBand, 0, scrollText);
        benchmark::ClobberMemory();
    }
    state.SetLabel("vs print_covering_band");
}
BENCHMARK(printPastBand)->Name("print_past_band");

void memcpyBandBytes(benchmark::State& state) {
    AlignedBytes glyphs(bandBytes, 0xA5);
    AlignedBytes band(bandBytes, 0);
    for (auto _ : state) {
        std::memcpy(band.data(), glyphs.data(), bandBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(memcpyBandBytes)->Name("memcpy_band_bytes");

}  // namespace
