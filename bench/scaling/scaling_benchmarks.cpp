// The surface presenter's scaling of a 320x200 frame onto a window surface,
// the layer's own whole-number loop against SDL_BlitScaled, at the scales
// the window opens with on common screens.

#include "platform/graphics/internal/scaling.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// Owns the source frame and a window-sized target for one run. Both have the same pixel format, so
// the blits scale without converting colours.
struct Surfaces {
    SDL_Surface* frame;
    SDL_Surface* window;

    explicit Surfaces(int scale)
        : frame(SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_RGB888)),
          window(SDL_CreateRGBSurfaceWithFormat(0, 320 * scale, 200 * scale, 32,
                                                SDL_PIXELFORMAT_RGB888)) {
        auto* pixels = static_cast<std::uint32_t*>(frame->pixels);
        for (int i = 0; i < 320 * 200; ++i) {
            // Unsigned multiplication wraps modulo 2^32, so neighbouring pixels differ widely: i =
            // 1 gives 2654435761, i = 2 gives 1013904226.
            pixels[i] = static_cast<std::uint32_t>(i) * 2654435761U;
        }
    }
    ~Surfaces() {
        SDL_FreeSurface(window);
        SDL_FreeSurface(frame);
    }
    // A copy would free the same two surfaces a second time.
    Surfaces(const Surfaces&) = delete;
    Surfaces& operator=(const Surfaces&) = delete;
};

void wholeNumberLoop(benchmark::State& state) {
    int scale = static_cast<int>(state.range(0));
    Surfaces surfaces(scale);
    SDL_Rect to{0, 0, 320 * scale, 200 * scale};
    for (auto _ : state) {
        if (scaledBlit(surfaces.frame, surfaces.window, to) != 0) {
            state.SkipWithError(SDL_GetError());
        }
        benchmark::ClobberMemory();
    }
    // Names the run of the other benchmark at the same scale, such as sdl_blit_scaled/3.
    state.SetLabel("vs sdl_blit_scaled/" + std::to_string(scale));
}
// Each Arg arrives as state.range(0); 3 makes a 960x600 target.
BENCHMARK(wholeNumberLoop)->Name("scaled_blit")->Arg(1)->Arg(3)->Arg(4);

void sdlBlitScaled(benchmark::State& state) {
    int scale = static_cast<int>(state.range(0));
    Surfaces surfaces(scale);
    for (auto _ : state) {
        // Made afresh for every blit because SDL_BlitScaled writes the clipped rectangle back
        // through this pointer.
        SDL_Rect to{0, 0, 320 * scale, 200 * scale};
        if (SDL_BlitScaled(surfaces.frame, nullptr, surfaces.window, &to) != 0) {
            state.SkipWithError(SDL_GetError());
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(sdlBlitScaled)->Name("sdl_blit_scaled")->Arg(1)->Arg(3)->Arg(4);

}  // namespace
