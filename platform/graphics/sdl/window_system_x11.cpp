// The window system on X11. Built where SDL has its X11 driver and Xlib's
// headers are there; at run time SDL may still have chosen another driver
// (Wayland), and then every answer is the one that leaves it to SDL.
//
// The program does not link libX11: the Xlib functions asked for here are
// looked up in the libX11 that SDL's X11 driver has loaded (linked into a
// shared SDL, or loaded at run time by a static one), so that the handlers
// set here are the ones of the connection SDL made. Without that library
// every answer is again the one that leaves it to SDL.

#include "platform/graphics/sdl/internal/window_system.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

// The X connection and window of a window.
struct XWindow {
    Display* display = nullptr;
    Window window = 0;
};

// The Xlib functions used here, from SDL's libX11.
struct Xlib {
    decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
    decltype(&XPutBackEvent) putBackEvent = nullptr;
    decltype(&XQueryExtension) queryExtension = nullptr;
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;
    decltype(&XSetIOErrorHandler) setIOErrorHandler = nullptr;
    decltype(&XSync) sync = nullptr;
    // Since libX11 1.7; without it a lost connection still ends the process
    // through Xlib, with exit code 1.
    decltype(&XSetIOErrorExitHandler) setIOErrorExitHandler = nullptr;
};

template <typename Function>
bool lookUp(void* library, const char* name, Function& function) {
    // POSIX lets dlsym's answer be called as the function it names.
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// SDL's libX11, or null where the process has none loaded. Asked for only
// once SDL has shown a window through X11, when SDL has loaded it: the
// library is never loaded here (RTLD_NOLOAD), since another copy than SDL's
// would watch no connection of SDL's. It stays loaded to the end.
const Xlib* xlib() {
    static const Xlib* const found = []() -> const Xlib* {
        static Xlib functions;
        void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        if (library == nullptr) {
            return nullptr;
        }
        bool complete = lookUp(library, "XGetWindowAttributes", functions.getWindowAttributes) &&
                        lookUp(library, "XPutBackEvent", functions.putBackEvent) &&
                        lookUp(library, "XQueryExtension", functions.queryExtension) &&
                        lookUp(library, "XSetErrorHandler", functions.setErrorHandler) &&
                        lookUp(library, "XSetIOErrorHandler", functions.setIOErrorHandler) &&
                        lookUp(library, "XSync", functions.sync);
        lookUp(library, "XSetIOErrorExitHandler", functions.setIOErrorExitHandler);
        return complete ? &functions : nullptr;
    }();
    return found;
}

// The X connection and window of a window, when SDL shows it through X11
// and Xlib's functions are there to ask it.
XWindow xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11 || xlib() == nullptr) {
        return {};
    }
    return {info.info.x11.display, info.info.x11.window};
}

bool hasExtension(Display* display, const char* name) {
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    return xlib()->queryExtension(display, name, &opcode, &firstEvent, &firstError) != False;
}

// The watched window. Xlib's error handler is one for the whole process, so
// this is too.
XWindow watched;
bool gone = false;
XErrorHandler previousHandler = nullptr;
// The connection broke; for good, as every later call on it fails.
bool lost = false;

// Errors that name the watched window and say it does not exist mean that
// somebody destroyed it; they and every later error about it are taken in.
// All others go on to the handler before (SDL's, which ends the process).
int onXError(Display* display, XErrorEvent* error) {
    if (display == watched.display && error->resourceid == watched.window) {
        if (gone || error->error_code == BadWindow || error->error_code == BadDrawable) {
            gone = true;
            return 0;
        }
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

// Xlib's own handler prints its message and ends the process: quiet here,
// the demo says it in its own words.
int onXIoError(Display* /*display*/) {
    lost = true;
    return 0;
}

// Returning from it leaves the connection closed for the calls still to come.
void onXIoErrorExit(Display* /*display*/, void* /*data*/) {
    lost = true;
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
    if (xlib()->getWindowAttributes(x.display, DefaultRootWindow(x.display), &root) == 0) {
        return true;
    }
    return (root.all_event_masks & SubstructureRedirectMask) != 0;
}

void watchWindow(SDL_Window* window) {
    stopWatchingWindow();
    XWindow x = xWindowOf(window);
    if (x.display == nullptr) {
        return;
    }
    watched = x;
    gone = false;
    previousHandler = xlib()->setErrorHandler(onXError);
    xlib()->setIOErrorHandler(onXIoError);
    if (xlib()->setIOErrorExitHandler != nullptr) {
        xlib()->setIOErrorExitHandler(x.display, onXIoErrorExit, nullptr);
    }
    // The window's DestroyNotify reaches us as an SDL_SYSWMEVENT.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void noticeWindowSystemEvent(const SDL_SysWMmsg* message) {
    if (message != nullptr && message->subsystem == SDL_SYSWM_X11 &&
        message->msg.x11.event.type == DestroyNotify &&
        message->msg.x11.event.xdestroywindow.window == watched.window && watched.window != 0) {
        gone = true;
    }
}

bool windowDestroyedElsewhere() {
    return gone;
}

void prepareVanishedWindowForDestruction(SDL_Window* window) {
    XWindow x = xWindowOf(window);
    if (!gone || lost || x.display == nullptr || x.window != watched.window) {
        return;
    }
    // SDL hides a window before it destroys it and waits for its UnmapNotify;
    // the news it waits for is put in front of the queue for it.
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = x.display;
    unmapped.xunmap.event = x.window;
    unmapped.xunmap.window = x.window;
    xlib()->putBackEvent(x.display, &unmapped);
}

void stopWatchingWindow() {
    if (watched.display == nullptr) {
        return;
    }
    if (lost) {
        // The connection is gone: nothing to catch up with, nobody to tell.
        watched = {};
        gone = false;
        return;
    }
    // Errors arrive after the calls that cause them; once the connection has
    // caught up, none about the window can come any more.
    xlib()->sync(watched.display, False);
    xlib()->setErrorHandler(previousHandler);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    watched = {};
    gone = false;
    previousHandler = nullptr;
}

bool displayLost() {
    return lost;
}

// Without a display SDL's video does not start: what it makes is shown.
bool displayShowsWindows() {
    return true;
}

const char* preferredRenderDriver() {
    return nullptr;
}
