/*
 * Switches fullscreen either through SDL's desktop mode or by stretching the window over its
 * display. Only the second way sets covering_ and uses windowed_, so toggle() checks covering_
 * before it asks SDL's flags.
 */
#include "platform/graphics/sdl/fullscreen_toggle.h"

#include "platform/graphics/sdl/window_system.h"

void FullscreenToggle::toggle(SDL_Window* window) {
    if (covering_) {
        covering_ = false;
        SDL_SetWindowSize(window, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
        return;
    }
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (full || windowManagerRuns(window)) {
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect screen;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) {
        return;
    }
    // Must be read before the window is moved, or the way back would lead to the screen's own
    // bounds.
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    covering_ = true;
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
}
