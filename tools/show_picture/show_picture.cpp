// show-picture FILE [WIDTH HEIGHT]: shows a raw true-colour picture in the
// demo's window, through the same graphics layer, until a key is pressed.
// The size defaults to the screen's, the size of the scene pictures.

#include "gfx/raw_image.h"
#include "gfx/screen.h"
#include "platform/command_line/option_reader.h"
#include "platform/graphics/display_window.h"
#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/surface.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

// Bounds both sides, so even the largest picture, 4096 x 4096 at three bytes a pixel, is 50331648
// bytes, a count that fits a 32-bit int. It is a long to match the %ld that prints it.
constexpr long maxSide = 4096;

constexpr const char* usage =
    "usage: show-picture FILE [WIDTH HEIGHT]\n"
    "Shows the raw picture FILE (red, green, blue bytes, rows top first) in the demo's\n"
    "window until a key is pressed. WIDTH and HEIGHT default to 320 and 200, the size\n"
    "of the scene pictures. A FILE whose name starts with - is given as ./-name.\n"
    "  -h, --help   this text; --version: the version\n";

}  // namespace

int main(int argc, char** argv) {
    // Must come before the loop below, which would refuse --help as an unknown option.
    if (std::optional<int> answered = answerHelpOrVersion(argc, argv, "show-picture", usage)) {
        return *answered;
    }
    // Numbers pass through this check too, so a WIDTH of -5 is reported as an unknown option and
    // never reaches the range check.
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            std::fprintf(stderr, "show-picture: %s\n", unknownOption(argv[i]).c_str());
            std::fputs(usage, stderr);
            return 2;
        }
    }
    // argc counts the program's name: 2 is FILE alone, 4 is FILE with both sides. A WIDTH without
    // a HEIGHT is refused.
    if (argc != 2 && argc != 4) {
        std::fputs(usage, stderr);
        return 2;
    }
    int width = screenWidth;
    int height = screenHeight;
    if (argc == 4) {
        std::optional<long> w = wholeNumber(argv[2], 1, maxSide);
        std::optional<long> h = wholeNumber(argv[3], 1, maxSide);
        if (!w || !h) {
            std::fprintf(stderr,
                         "show-picture: WIDTH and HEIGHT must be whole numbers from 1 to %ld, "
                         "not %s %s\n",
                         maxSide, argv[2], argv[3]);
            return 2;
        }
        // The range check keeps both values within 4096, so narrowing to int loses nothing.
        width = static_cast<int>(*w);
        height = static_cast<int>(*h);
    }
    try {
        DisplayWindow window;
        window.open(argv[1], width, height, screenFormat(), DisplayWindow::windowed);
        RawImage picture;
        // A failed load is reported but does not end the program by itself: whatever surface it
        // left is still shown, and only a null one exits with 1.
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
