// The least a program can do to show a 320x200 picture the way the demo's
// display window does: the same window size, pixel-sharp scaling with black
// bars, vsync and frame pacing, events handled every frame. The picture is
// uploaded once and presented over and over. It is the baseline of the demo's
// CPU time and memory under a real X display.
//   bench-minimal-sdl [SECONDS]   runs until closed, a key, or SECONDS pass

#include "platform/graphics/sdl/frame_pacer.h"
#include "platform/graphics/sdl/window_metrics.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int width = 320;
constexpr int height = 200;

std::vector<std::uint32_t> picture() {
    std::vector<std::uint32_t> pixels(std::size_t{width} * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto red = static_cast<std::uint32_t>(x * 255 / width);
            auto green = static_cast<std::uint32_t>(y * 255 / height);
            pixels[static_cast<std::size_t>(y * width + x)] = red << 16 | green << 8 | 0x40;
        }
    }
    return pixels;
}

int fail(const char* what) {
    std::fprintf(stderr, "bench-minimal-sdl: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail("SDL_Init");
    }
    int scale = windowScale(width, height);
    SDL_Window* window = SDL_CreateWindow("Mirravel minimal", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width * scale, height * scale,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        return fail("SDL_CreateWindow");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (renderer == nullptr || SDL_RenderSetLogicalSize(renderer, width, height) != 0) {
        return fail("SDL_CreateRenderer");
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    std::vector<std::uint32_t> pixels = picture();
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4) != 0) {
        return fail("SDL_CreateTexture");
    }
    FramePacer pacer(refreshRate(window));

    Uint64 end = seconds > 0.0 ? SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0) : 0;
    long frames = 0;
    bool running = true;
    while (running && (end == 0 || SDL_GetTicks64() < end)) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN) {
                running = false;
            }
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        pacer.beforePresent();
        SDL_RenderPresent(renderer);
        pacer.afterPresent();
        ++frames;
    }
    std::printf("frames: %ld\n", frames);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
