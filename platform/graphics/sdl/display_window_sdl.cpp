// The demo's display window: a resizable SDL window that shows the drawing
// area whole, scaled by a whole factor, pixel-sharp, with black bars where
// the sizes differ. A presenter does the showing (presenter.h: SDL's
// renderer on a graphics card, the window surface where OpenGL would run in
// software); the window paces the frames and shows none while unseen.
// MIRRAVEL_PRESENTER_REPORT, when set, has it say on standard error which
// presenter it took and why, and at the close how many frames it showed.

#include "platform/graphics/display_window.h"

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/internal/operation.h"
#include "platform/graphics/internal/sdl_native.h"
#include "platform/graphics/pixel_format.h"
#include "platform/graphics/sdl/internal/frame_pacer.h"
#include "platform/graphics/sdl/internal/presenter.h"
#include "platform/graphics/sdl/internal/scene_keys.h"
#include "platform/graphics/sdl/internal/window_icon.h"
#include "platform/graphics/sdl/internal/window_system.h"
#include "platform/graphics/surface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace {

// Alt+Enter: switches a window between its windowed place and desktop
// fullscreen. Where a window manager runs, SDL asks it. On an X display with
// none, nobody would act on that request while SDL took the screen's size for
// the window's, and the picture would come out zoomed and cropped; there the
// window covers the screen itself, and goes back to where it was.
class FullscreenToggle {
  public:
    void toggle(SDL_Window* window);
    // Whether the window fills the screen, by SDL's fullscreen or by covering it.
    [[nodiscard]] bool full(SDL_Window* window) const {
        return covering_ || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

  private:
    bool covering_ = false;
    SDL_Rect windowed_{};  // the window's place before it covered the screen
};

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
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    covering_ = true;
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
}

}  // namespace

int windowScaleFor(int usableWidth, int usableHeight, int width, int height) {
    if (width <= 0 || height <= 0) {
        return 1;
    }
    // The title bar and a taskbar: a tenth of the height. The frame's sides
    // are a few pixels.
    int room = std::max(usableHeight / 10, 48);
    constexpr int sides = 16;
    return std::max(1, std::min((usableWidth - sides) / width, (usableHeight - room) / height));
}

int windowScale(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return 1;
    }
    return windowScaleFor(usable.w, usable.h, width, height);
}

double refreshRate(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60.0;
}

struct DisplayWindow::Native {
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    std::unique_ptr<Presenter> presenter;
    SDL_Surface* drawing = nullptr;
    FramePacer pacer;
    FullscreenToggle fullscreen;
    bool keyWaiting = false;
    bool pointerHidden = false;  // in fullscreen
    bool report = false;  // MIRRAVEL_PRESENTER_REPORT: the presenter and its frames on stderr
    long framesPresented = 0;
    long framesUnseen = 0;  // updates while the window could not be seen

    // Takes down whatever open() got as far as making; harmless twice.
    void destroy() {
        if (window != nullptr && report) {
            std::fprintf(stderr, "presented: %ld frames, not presented while unseen: %ld\n",
                         framesPresented, framesUnseen);
        }
        SDL_FreeSurface(std::exchange(drawing, nullptr));
        if (displayLost()) {
            // Left to the end of the process: taking them down would wait on
            // a connection that answers no more.
            static_cast<void>(presenter.release());
            window = nullptr;
            videoStarted = false;
        }
        presenter.reset();
        if (window != nullptr) {
            prepareVanishedWindowForDestruction(window);
            SDL_DestroyWindow(std::exchange(window, nullptr));
        }
        stopWatchingWindow();
        if (std::exchange(pointerHidden, false) && !displayLost()) {
            SDL_ShowCursor(SDL_ENABLE);
        }
        if (std::exchange(videoStarted, false)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        keyWaiting = false;
        framesPresented = 0;
        framesUnseen = 0;
    }

    // Hidden, minimised, unmapped or gone: nothing presented would be seen.
    bool unseen() const {
        return windowDestroyedElsewhere() ||
               (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    }

    ~Native() { destroy(); }
};

namespace {

// With no display SDL quietly falls back to drivers that show nothing; only
// a user who asked for one of those by name gets it.
void requireVisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        throw DynamicError("no display found");
    }
    bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    bool askedFor = requested != nullptr && std::strstr(requested, driver) != nullptr;
    if (invisible && !askedFor) {
        // A display named but not reached is another fault than none named.
        for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
            const char* named = std::getenv(variable);
            if (named != nullptr && *named != '\0') {
                throw DynamicError(std::string("the display \"") + named + "\" named in " +
                                   variable + " could not be reached");
            }
        }
        throw DynamicError("no display found (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
    if (!displayShowsWindows()) {
        throw DynamicError("no display found: windows would be shown on no screen");
    }
}

void throwIfDisplayLost() {
    if (displayLost()) {
        throw DynamicError("the display was lost: the connection to it ended");
    }
}

bool wantsReport() {
    const char* report = std::getenv("MIRRAVEL_PRESENTER_REPORT");
    return report != nullptr && *report != '\0';
}

}  // namespace

DisplayWindow::DisplayWindow() : native_(std::make_unique<Native>()) {
    beginGraphicsOperation("create display window");
}

DisplayWindow::~DisplayWindow() = default;
DisplayWindow::DisplayWindow(DisplayWindow&& other) noexcept = default;
DisplayWindow& DisplayWindow::operator=(DisplayWindow&& other) noexcept = default;

void DisplayWindow::open(const char* title, int width, int height, const PixelFormat& format,
                         int mode) {
    beginGraphicsOperation("open display window");
    Native& n = *native_;
    if (n.window != nullptr) {
        throw DynamicError("the display window is already open");
    }
    PresenterSetting setting = presenterSettingFromEnvironment();
    // The process entered at WinMain, not at SDL's main (SDL_MAIN_HANDLED).
    SDL_SetMainReady();
    // On Windows: the window's pixels are the screen's, on every monitor, so
    // the system does not blur the scaled picture on a high-DPI screen.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throwSdlError("open display window");
    }
    n.videoStarted = true;
    try {
        requireVisibleDriver();
        int scale = windowScale(width, height);
        // Hidden until the presenter is made: SDL may have to make the window
        // anew for a renderer, which would show as a window that opens twice.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
        n.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width * scale, height * scale, flags);
        if (n.window == nullptr) {
            throwSdlError("open display window");
        }
        n.drawing = createSdlSurface(width, height, format, "open display window");
        PresenterChoice choice = choosePresenter(n.window, n.drawing, setting);
        n.presenter = std::move(choice.presenter);
        n.report = wantsReport();
        if (n.report) {
            std::fprintf(stderr, "presenter: %s\n", choice.description.c_str());
        }
        // Watched from the window it ends up with: a renderer may have made it anew.
        watchWindow(n.window);
        setWindowIcon(n.window);
        n.pacer = FramePacer(refreshRate(n.window), n.presenter->waitsForDisplay());
        SDL_ShowWindow(n.window);
        if (mode == fullscreen) {
            n.fullscreen.toggle(n.window);
        }
    } catch (...) {
        n.destroy();
        throw;
    }
}

bool DisplayWindow::key() {
    beginGraphicsOperation("key test");
    Native& n = *native_;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            n.keyWaiting = true;
        } else if (event.type == SDL_SYSWMEVENT) {
            noticeWindowSystemEvent(event.syswm.msg);
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            const SDL_Keysym& pressed = event.key.keysym;
            if (isFullscreenChord(pressed.sym, pressed.mod)) {
                n.fullscreen.toggle(n.window);
            } else if (keyEndsScene(pressed.sym, pressed.mod)) {
                n.keyWaiting = true;
            }
        }
    }
    throwIfDisplayLost();
    // A window destroyed by another program ends the demo as its close button does.
    if (windowDestroyedElsewhere()) {
        n.keyWaiting = true;
    } else if (n.window != nullptr) {
        // The pointer would sit over the picture; in a window it shows as usual.
        bool full = n.fullscreen.full(n.window);
        if (full != n.pointerHidden) {
            n.pointerHidden = full;
            SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
        }
    }
    return n.keyWaiting;
}

void DisplayWindow::update() {
    beginGraphicsOperation("update display window");
    Native& n = *native_;
    if (n.window == nullptr) {
        throw DynamicError("update: the display window is not open");
    }
    throwIfDisplayLost();
    // While nobody can see the window, frames keep their pace but are not shown.
    n.pacer.beforePresent();
    if (n.unseen()) {
        ++n.framesUnseen;
    } else {
        n.presenter->present(n.drawing);
        ++n.framesPresented;
    }
    n.pacer.afterPresent();
}

void DisplayWindow::close() {
    beginGraphicsOperation("close display window");
    native_->destroy();
}

// Defined with the window backend, which alone knows where the drawing area lives.
void Surface::copy(DisplayWindow& destination) const {
    copyOntoDrawingArea(*this, destination.native().drawing);
}
