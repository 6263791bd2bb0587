// The least a program can do to show a 320x200 picture the way the display
// window does, with either of its presenters: the same window size, the same
// presenter (whole-number scaling with black bars), the same frame pacing,
// events handled every frame. The picture is made once and presented over
// and over, without a demo to compose it or music to play.
//   renderer: SDL's renderer with vsync, the picture through a texture;
//   surface:  SDL's window surface without framebuffer acceleration.
// They are the baselines of the demo's CPU time and memory under a real X
// display; under one without a graphics card, surface is the floor.
//   bench-minimal-sdl renderer|surface [SECONDS]   runs until closed, a key,
//                                                  or SECONDS pass

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/sdl/internal/frame_pacer.h"
#include "platform/graphics/sdl/internal/presenter.h"
#include "platform/graphics/sdl/internal/window_system.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int width = 320;
constexpr int height = 200;

void paintPicture(SDL_Surface* picture) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) +
                                                     y * picture->pitch);
        for (int x = 0; x < width; ++x) {
            auto red = static_cast<std::uint32_t>(x * 255 / width);
            auto green = static_cast<std::uint32_t>(y * 255 / height);
            row[x] = red << 16 | green << 8 | 0x40;
        }
    }
}

bool fail(const char* what) {
    std::fprintf(stderr, "bench-minimal-sdl: %s: %s\n", what, SDL_GetError());
    return false;
}

void run(Presenter& presenter, SDL_Window* window, SDL_Surface* picture, double seconds) {
    FramePacer pacer(refreshRate(window), presenter.waitsForDisplay());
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
        pacer.beforePresent();
        presenter.present(picture);
        pacer.afterPresent();
        ++frames;
    }
    std::printf("frames: %ld\n", frames);
}

// Presents with the display window's own presenter of the kind asked for.
bool present(bool surface, SDL_Window* window, SDL_Surface* picture, double seconds) {
    try {
        if (surface) {
            SurfacePresenter presenter(window);
            run(presenter, window, picture, seconds);
            return true;
        }
        SDL_Renderer* renderer = createWindowRenderer(window);
        if (renderer == nullptr) {
            return fail("SDL_CreateRenderer");
        }
        RendererPresenter presenter(renderer, picture);
        run(presenter, window, picture, seconds);
        return true;
    } catch (const DynamicError& error) {
        std::fprintf(stderr, "bench-minimal-sdl: %s\n", error.message().c_str());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool surface = argc > 1 && std::strcmp(argv[1], "surface") == 0;
    if (argc < 2 || (!surface && std::strcmp(argv[1], "renderer") != 0)) {
        std::fputs("usage: bench-minimal-sdl renderer|surface [SECONDS]\n", stderr);
        return 2;
    }
    double seconds = argc > 2 ? std::atof(argv[2]) : 0.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fail("SDL_Init");
        return 1;
    }
    int scale = windowScale(width, height);
    SDL_Window* window = SDL_CreateWindow("Mirravel minimal", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width * scale, height * scale,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    bool ran = false;
    if (window == nullptr || picture == nullptr) {
        fail("SDL_CreateWindow");
    } else {
        paintPicture(picture);
        ran = present(surface, window, picture, seconds);
    }
    SDL_FreeSurface(picture);
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return ran ? 0 : 1;
}
