/*
 * Shows a drawing surface in a window through an SDL renderer. createWindowRenderer comes first;
 * its result, once known not to be null, goes to RendererPresenter, which owns it from then on and
 * adds one texture. present() then uploads, scales and shows a frame.
 */
#include "platform/graphics/sdl/internal/presenter.h"

#include "platform/graphics/internal/scaling.h"
#include "platform/graphics/internal/sdl_native.h"
#include "platform/graphics/sdl/internal/window_system.h"

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    // SDL reads this hint when a texture is created, so it has to be set before the presenter
    // makes its texture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (const char* driver = preferredRenderDriver()) {
        // A hint only: a render driver named in SDL_RENDER_DRIVER still wins.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    return renderer;
}

RendererPresenter::RendererPresenter(SDL_Renderer* renderer, const SDL_Surface* drawing)
    : renderer_(renderer) {
    texture_ = SDL_CreateTexture(renderer_, drawing->format->format, SDL_TEXTUREACCESS_STREAMING,
                                 drawing->w, drawing->h);
    if (texture_ == nullptr) {
        // No destructor runs for a constructor that throws, so the renderer is released here.
        SDL_DestroyRenderer(renderer_);
        throwSdlError("open display window");
    }
}

RendererPresenter::~RendererPresenter() {
    // Destroying the renderer would free its textures too, so the texture goes first.
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

// The drawing must keep the size and format the constructor saw: the null rectangle uploads a
// whole texture's worth of pixels.
void RendererPresenter::present(SDL_Surface* drawing) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        throwSdlError("update display window");
    }
    SDL_Rect picture = letterbox(drawing->w, drawing->h, width, height);
    if (SDL_UpdateTexture(texture_, nullptr, drawing->pixels, drawing->pitch) != 0 ||
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255) != 0 || SDL_RenderClear(renderer_) != 0 ||
        SDL_RenderCopy(renderer_, texture_, nullptr, &picture) != 0) {
        throwSdlError("update display window");
    }
    SDL_RenderPresent(renderer_);
}
