#include "platform/graphics/sdl/internal/presenter.h"

#include "platform/graphics/internal/scaling.h"
#include "platform/graphics/internal/sdl_native.h"

SurfacePresenter::SurfacePresenter(SDL_Window* window) : window_(window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void SurfacePresenter::present(SDL_Surface* drawing) {
    // SDL makes the surface anew after the window changed size and frees the
    // old one, so it is asked for every frame (it keeps it between).
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (screen == nullptr) {
        throwSdlError("update display window");
    }
    SDL_Rect picture = letterbox(drawing->w, drawing->h, screen->w, screen->h);
    SDL_Rect bars[4];
    int barCount = barsAround(picture, screen->w, screen->h, bars);
    Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    if ((barCount > 0 && SDL_FillRects(screen, bars, barCount, black) != 0) ||
        (picture.w > 0 && scaledBlit(drawing, screen, picture) != 0) ||
        SDL_UpdateWindowSurface(window_) != 0) {
        throwSdlError("update display window");
    }
}
