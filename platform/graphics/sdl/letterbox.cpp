/*
 * Computes where a picture sits in an area and which strips around it stay uncovered. barsAround()
 * takes a rectangle such as letterbox() returns and relies on it lying within the area.
 */
#include "platform/graphics/sdl/letterbox.h"

#include <algorithm>

SDL_Rect letterbox(int pictureWidth, int pictureHeight, int width, int height) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    // Integer division rounds down, so 0 means the picture does not fit at 1x.
    int scale = std::min(width / pictureWidth, height / pictureHeight);
    int shownWidth = pictureWidth * scale;
    int shownHeight = pictureHeight * scale;
    if (scale == 0) {
        // Compared in 64 bits: which side limits the picture.
        long long across = static_cast<long long>(width) * pictureHeight;
        long long down = static_cast<long long>(height) * pictureWidth;
        // A 640x400 picture in 320x240 compares 128000 with 153600: the width limits, the height
        // becomes 128000 / 640 = 200, and y is 20.
        if (across <= down) {
            shownWidth = width;
            shownHeight = std::max(1, static_cast<int>(across / pictureWidth));
        } else {
            shownWidth = std::max(1, static_cast<int>(down / pictureHeight));
            shownHeight = height;
        }
    }
    return SDL_Rect{(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};
}

int barsAround(const SDL_Rect& picture, int width, int height, SDL_Rect (&bars)[4]) {
    int count = 0;
    auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) {
            bars[count++] = SDL_Rect{x, y, w, h};
        }
    };
    int below = picture.y + picture.h;
    add(0, 0, width, picture.y);                                                      // above
    add(0, below, width, height - below);                                             // below
    // The side bars span only the picture's height, so they never overlap the bars above and
    // below.
    add(0, picture.y, picture.x, picture.h);                                          // left
    add(picture.x + picture.w, picture.y, width - picture.x - picture.w, picture.h);  // right
    return count;
}
