/*
 * Derives a window's opening scale and its frame rate from what SDL reports about displays.
 */
#include "platform/graphics/sdl/window_metrics.h"

#include <algorithm>

int windowScale(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || width <= 0 || height <= 0) {
        return 1;
    }
    // With 1920x1040 usable, room is 104; a 320x200 drawing then fits 5 times across and 4 times
    // down, giving 4.
    int room = std::max(usable.h / 10, 48);
    return std::max(1, std::min((usable.w - room) / width, (usable.h - room) / height));
}

double refreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60.0;
}
