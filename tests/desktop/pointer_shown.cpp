// pointer-shown: prints "shown" when the X pointer, where it is now, has an
// image with any pixel that is not clear, and "hidden" when it has none (a
// program's blank cursor). XFixes hands out the image the server shows.

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("pointer-shown: cannot open the display\n", stderr);
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::fputs("pointer-shown: no cursor image\n", stderr);
        return 1;
    }
    bool shown = false;
    for (int i = 0; i < image->width * image->height; ++i) {
        // The pixels are 32-bit ARGB in longs.
        shown = shown || ((image->pixels[i] >> 24) & 0xFF) != 0;
    }
    std::printf("%s %dx%d\n", shown ? "shown" : "hidden", image->width, image->height);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
