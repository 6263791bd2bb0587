// show-picture FILE [WIDTH HEIGHT]: shows a raw true-colour picture in the
// demo's window, through the same graphics layer, until a key is pressed.
// The size defaults to the screen's, the size of the scene pictures.

#include "gfx/raw_image.h"
#include "gfx/screen.h"
#include "platform/graphics/display_window.h"
#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/surface.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fputs("usage: show-picture FILE [WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    int width = argc == 4 ? std::atoi(argv[2]) : screenWidth;
    int height = argc == 4 ? std::atoi(argv[3]) : screenHeight;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        std::fputs("show-picture: WIDTH and HEIGHT must be from 1 to 4096\n", stderr);
        return 2;
    }
    try {
        DisplayWindow window;
        window.open(argv[1], width, height, screenFormat(), DisplayWindow::windowed);
        RawImage picture;
        if (!picture.load(argv[1], width, height, true)) {
            std::fprintf(stderr, "show-picture: %s holds less than %d x %d pixels\n", argv[1],
                         width, height);
        }
        if (picture.surface == nullptr) {
            return 1;
        }
        while (!window.key()) {
            picture.surface->copy(window);
            window.update();
        }
        window.close();
    } catch (DynamicError& error) {
        error.report();
        return 1;
    }
    return 0;
}
