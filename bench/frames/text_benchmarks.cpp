// BitmapFont::print of the scroll text while it spans the band, against
// memcpy of the band's bytes, the floor of the drawing; and after the text has
// left the band, against the first: it must cost next to nothing.

#include "bench/frames/aligned_bytes.h"
#include "bench/frames/bench_scene.h"
#include "gfx/bitmap_font.h"
#include "gfx/scroll_text.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// The scroll text printed at x, reported against the benchmark named in baseline.
void printScrollText(benchmark::State& state, int x, const char* baseline) {
    BenchScene scene;
    for (auto _ : state) {
        scene.font.print(scene.backBuffer, x, 0, scrollText);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string("vs ") + baseline);
}
BENCHMARK_CAPTURE(printScrollText, covering, positionCoveringBand, "memcpy_band_bytes")
    ->Name("print_covering_band");
BENCHMARK_CAPTURE(printScrollText, past, positionPastBand, "print_covering_band")
    ->Name("print_past_band");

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
