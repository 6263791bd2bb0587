#pragma once

// The objects of a run as the driver holds them during the scenes, for
// benchmarks that compose frames: the in-memory display window of the
// headless backend, the frame, a scene picture and the font.

#include "gfx/bitmap_font.h"
#include "gfx/raw_image.h"
#include "gfx/screen.h"
#include "platform/graphics/display_window.h"
#include "platform/graphics/surface.h"

#include <cstddef>

inline constexpr std::size_t screenBytes =
    std::size_t{screenWidth} * screenHeight * screenBytesPerPixel;
// What the text draws per frame while it spans the band: the band's pixels.
inline constexpr std::size_t bandBytes =
    std::size_t{screenWidth} * glyphHeight * screenBytesPerPixel;

// A scroll position at which the text reaches across the whole band, with its
// cells cut at both edges; and one from which it has left the band for good.
inline constexpr int positionCoveringBand = -1003;
inline constexpr int positionPastBand = -9976;

class BenchScene {
  public:
    BenchScene();

    DisplayWindow window;
    Surface backBuffer;
    RawImage picture;
    BitmapFont font;
};
