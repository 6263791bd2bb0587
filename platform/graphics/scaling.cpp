/*
 * Places a picture inside an area of another size and draws it there. letterbox picks the centred
 * place, barsAround turns the space left over into rectangles, and scaledBlit fills such a place
 * from a source surface. Where the place is a whole multiple of the source, scaledBlit can copy
 * pixels itself; otherwise SDL scales. Nothing is kept between calls.
 */
#include "platform/graphics/internal/scaling.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

SDL_Rect letterbox(int pictureWidth, int pictureHeight, int width, int height) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    // The smaller quotient fits both ways: 320x200 in 1920x1080 gives min(6, 5) = 5, so 1600x1000
    // at (160, 40). It is 0 when either side of the picture exceeds the area.
    int scale = std::min(width / pictureWidth, height / pictureHeight);
    int shownWidth = pictureWidth * scale;
    int shownHeight = pictureHeight * scale;
    if (scale == 0) {
        // Compared in 64 bits: which side limits the picture.
        long long across = static_cast<long long>(width) * pictureHeight;
        long long down = static_cast<long long>(height) * pictureWidth;
        // Cross-multiplied, the two ratios compare without fractions. For 320x200 in 160x150,
        // 32000 <= 48000: the width limits, and the height becomes 32000 / 320 = 100.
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

// The upper and lower bars span the full width and the side bars only the picture's height, so
// none overlap. Empty bars are skipped: only the returned count of entries is written. An all-zero
// picture yields one bar over the whole area.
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
    add(0, picture.y, picture.x, picture.h);                                          // left
    add(picture.x + picture.w, picture.y, width - picture.x - picture.w, picture.h);  // right
    return count;
}

namespace {

// The whole factor that makes source's size into `to`'s, or 0.
int wholeFactor(const SDL_Surface* source, const SDL_Rect& to) {
    if (source->w <= 0 || to.w % source->w != 0) {
        return 0;
    }
    int factor = to.w / source->w;
    // A place of zero width passes the remainder test, so the factor is checked here too.
    return factor >= 1 && to.h == source->h * factor ? factor : 0;
}

bool sameFourByteFormat(const SDL_Surface* source, const SDL_Surface* destination) {
    return source->format->format == destination->format->format &&
           source->format->BytesPerPixel == 4;
}

bool inside(const SDL_Rect& to, const SDL_Surface* destination) {
    return to.x >= 0 && to.y >= 0 && to.x + to.w <= destination->w && to.y + to.h <= destination->h;
}

void widenRow(const std::uint32_t* in, int width, int factor, std::uint32_t* out) {
    for (int x = 0; x < width; ++x) {
        out = std::fill_n(out, factor, in[x]);
    }
}

void blockCopy(const SDL_Surface* source, SDL_Surface* destination, const SDL_Rect& to,
               int factor) {
    const auto* sourceRows = static_cast<const std::uint8_t*>(source->pixels);
    auto* firstRow =
        static_cast<std::uint8_t*>(destination->pixels) + to.y * destination->pitch + to.x * 4;
    auto rowBytes = static_cast<std::size_t>(to.w) * 4;
    for (int y = 0; y < source->h; ++y) {
        const std::uint8_t* in = sourceRows + y * source->pitch;
        std::uint8_t* out = firstRow + y * factor * destination->pitch;
        if (factor == 1) {
            std::memcpy(out, in, rowBytes);
            continue;
        }
        // Pitches are multiples of 4 and SDL aligns the pixels, so the rows
        // may be read and written as 32-bit pixels.
        widenRow(reinterpret_cast<const std::uint32_t*>(in), source->w, factor,
                 reinterpret_cast<std::uint32_t*>(out));
        // The row is widened once; its other factor - 1 repeats are plain copies.
        for (int copy = 1; copy < factor; ++copy) {
            std::memcpy(out + copy * destination->pitch, out, rowBytes);
        }
    }
}

}  // namespace

int scaledBlit(SDL_Surface* source, SDL_Surface* destination, const SDL_Rect& to) {
    int factor = wholeFactor(source, to);
    if (factor == 0 || !sameFourByteFormat(source, destination) || !inside(to, destination)) {
        // SDL writes the clipped rectangle back, so it gets a copy of the constant one.
        SDL_Rect target = to;
        return SDL_BlitScaled(source, nullptr, destination, &target);
    }
    if (SDL_LockSurface(source) != 0) {
        return -1;
    }
    if (SDL_LockSurface(destination) != 0) {
        SDL_UnlockSurface(source);
        return -1;
    }
    blockCopy(source, destination, to, factor);
    SDL_UnlockSurface(destination);
    SDL_UnlockSurface(source);
    return 0;
}
