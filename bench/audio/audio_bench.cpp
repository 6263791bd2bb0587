// The audio callback's work per second of music, against libopenmpt
// rendering the same module alone. Both render 48000 frames in buffers of
// 1024, as the device asks for them by default.
//   bench-audio [MODULE.xm] [benchmark flags]
// Without a module file it takes data/Mirravel.xm, or else a small module of
// its own.

#include "platform/sound/internal/audio_device.h"
#include "platform/sound/internal/loaded_module.h"
#include "platform/sound/internal/module_playback.h"
#include "platform/sound/internal/sound_error.h"
#include "tests/support/module_render.h"
#include "tests/support/xm_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int rate = 48000;
constexpr std::size_t bufferFrames = 1024;
constexpr std::size_t framesPerSecond = rate;

ModuleBytes benchModule;
std::string benchModuleName;

bool readFile(const std::string& path, ModuleBytes& bytes) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || size == 0 || !in) {
        return false;
    }
    bytes.resize(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    return static_cast<bool>(in);
}

// One second of music, buffer by buffer, through render.
template <typename Render>
void renderOneSecond(std::vector<std::int16_t>& buffer, Render render) {
    for (std::size_t done = 0; done < framesPerSecond; done += bufferFrames) {
        render(buffer.data(), std::min(bufferFrames, framesPerSecond - done));
        benchmark::DoNotOptimize(buffer.data());
    }
}

void reportPerSecondOfMusic(benchmark::State& state) {
    // Time per iteration is the cost of one second of music; this shows how
    // many seconds of music one second of CPU renders.
    state.counters["music_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(benchModuleName);
}

void layerCallback(benchmark::State& state) {
    SoundProblem problem;
    std::unique_ptr<LoadedModule> module =
        LoadedModule::load(benchModule, benchModuleName, problem);
    if (!module) {
        state.SkipWithError(problem.detail.c_str());
        return;
    }
    // A device that is not open: its lock costs nothing, as SDL's lock is
    // already held around the real callback.
    AudioDevice device;
    ModulePlayback playback;
    {
        DeviceLock lock(device);
        module->rewind(true);
        playback.setRate(lock, rate);
        playback.play(lock, *module);
    }
    std::vector<std::int16_t> buffer(bufferFrames * 2);
    for (auto _ : state) {
        renderOneSecond(buffer, [&](std::int16_t* out, std::size_t frames) {
            ModulePlayback::fillAudio(&playback, out, frames);
        });
    }
    reportPerSecondOfMusic(state);
}

void libopenmptAlone(benchmark::State& state) {
    std::unique_ptr<ReferenceRender> module = ReferenceRender::load(benchModule, true);
    if (module == nullptr) {
        state.SkipWithError("libopenmpt does not load the module");
        return;
    }
    std::vector<std::int16_t> buffer(bufferFrames * 2);
    for (auto _ : state) {
        renderOneSecond(buffer, [&](std::int16_t* out, std::size_t frames) {
            module->render(rate, out, frames);
        });
    }
    reportPerSecondOfMusic(state);
}

BENCHMARK(layerCallback)->Unit(benchmark::kMillisecond);
BENCHMARK(libopenmptAlone)->Unit(benchmark::kMillisecond);

// The module named first on the command line, else the demo's, else a
// small generated one.
void chooseModule(int& argc, char** argv) {
    if (argc > 1 && argv[1][0] != '-') {
        benchModuleName = argv[1];
        if (!readFile(benchModuleName, benchModule)) {
            std::fprintf(stderr, "bench-audio: cannot read %s\n", argv[1]);
            std::exit(2);
        }
        std::copy(argv + 2, argv + argc + 1, argv + 1);
        --argc;
        return;
    }
    std::string demoModule = std::string(MIRRAVEL_DATA_DIR) + "/Mirravel.xm";
    if (readFile(demoModule, benchModule)) {
        benchModuleName = "Mirravel.xm";
        return;
    }
    benchModule = xmFixture(3);
    benchModuleName = "generated module";
}

}  // namespace

int main(int argc, char** argv) {
    chooseModule(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
