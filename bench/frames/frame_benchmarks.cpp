// A frame of each scene as the driver composes it, against the floor: memcpy
// of the same bytes between buffers of the same sizes.

#include "bench/frames/aligned_bytes.h"
#include "bench/frames/bench_scene.h"
#include "gfx/bitmap_font.h"
#include "gfx/raw_image.h"
#include "gfx/scroll_text.h"
#include "platform/graphics/surface.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

void sceneOneFrame(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        scene.picture.surface->copy(scene.backBuffer);
        scene.font.print(scene.backBuffer, positionCoveringBand, 0, scrollText);
        scene.backBuffer.copy(scene.window);
        benchmark::ClobberMemory();
    }
    state.SetLabel("vs memcpy_scene1_bytes");
}
BENCHMARK(sceneOneFrame)->Name("scene1_frame");

void sceneTwoFrame(benchmark::State& state) {
    BenchScene scene;
    for (auto _ : state) {
        scene.picture.surface->copy(scene.backBuffer);
        scene.backBuffer.copy(scene.window);
        benchmark::ClobberMemory();
    }
    state.SetLabel("vs memcpy_scene2_bytes");
}
BENCHMARK(sceneTwoFrame)->Name("scene2_frame");

// The buffers of a frame: picture, frame and window, and the band the text covers.
struct FrameBuffers {
    AlignedBytes picture{screenBytes, 0x5A};
    AlignedBytes frame{screenBytes, 0};
    AlignedBytes window{screenBytes, 0};
    AlignedBytes band{bandBytes, 0xA5};
};

void memcpySceneOneBytes(benchmark::State& state) {
    FrameBuffers buffers;
    for (auto _ : state) {
        std::memcpy(buffers.frame.data(), buffers.picture.data(), screenBytes);
        std::memcpy(buffers.frame.data(), buffers.band.data(), bandBytes);
        std::memcpy(buffers.window.data(), buffers.frame.data(), screenBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(memcpySceneOneBytes)->Name("memcpy_scene1_bytes");

void memcpySceneTwoBytes(benchmark::State& state) {
    FrameBuffers buffers;
    for (auto _ : state) {
        std::memcpy(buffers.frame.data(), buffers.picture.data(), screenBytes);
        std::memcpy(buffers.window.data(), buffers.frame.data(), screenBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(memcpySceneTwoBytes)->Name("memcpy_scene2_bytes");

}  // namespace
