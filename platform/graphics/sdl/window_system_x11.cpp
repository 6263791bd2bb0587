// The window system on X11. Built only where SDL has its X11 driver and
// Xlib's headers are there; at run time SDL may still have chosen another
// driver (Wayland), and then every answer is the one that leaves it to SDL.

#include "platform/graphics/sdl/window_system.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

// The X connection and window of a window, when SDL shows it through X11.
struct XWindow {
    Display* display = nullptr;
    Window window = 0;
};

XWindow xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    return {info.info.x11.display, info.info.x11.window};
}

bool hasExtension(Display* display, const char* name) {
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    return XQueryExtension(display, name, &opcode, &firstEvent, &firstError) != False;
}

}  // namespace

bool displayHasNoGraphicsCard(SDL_Window* window) {
    XWindow x = xWindowOf(window);
    if (x.display == nullptr) {
        return false;
    }
    // Mesa reaches a card through DRI3 or DRI2 and renders in software (llvmpipe)
    // without both; NVIDIA's own driver goes through its GLX extension.
    return !hasExtension(x.display, "DRI3") && !hasExtension(x.display, "DRI2") &&
           !hasExtension(x.display, "NV-GLX");
}

bool windowManagerRuns(SDL_Window* window) {
    XWindow x = xWindowOf(window);
    if (x.display == nullptr) {
        return true;
    }
    // The window manager is the one client that redirects the root window's
    // structure requests to itself.
    XWindowAttributes root;
    if (XGetWindowAttributes(x.display, DefaultRootWindow(x.display), &root) == 0) {
        return true;
    }
    return (root.all_event_masks & SubstructureRedirectMask) != 0;
}
