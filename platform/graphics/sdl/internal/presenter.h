#pragma once

// Layer-internal: how the display window puts its drawing area on the screen,
// through SDL's renderer for a graphics card or through the window surface
// for a machine that renders in software, and which of the two a window gets.

#include <SDL.h>

#include <memory>
#include <string>

// Shows a drawing area in a window, whole, scaled and letterboxed as
// letterbox() says, in the window's size at the time of the call. Made by
// choosePresenter() below for one window, and destroyed before
// that window.
class Presenter {
  public:
    virtual ~Presenter() = default;
    Presenter() = default;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Puts drawing on the screen; returns at once (the window surface) or
    // at the display's next refresh (a renderer with vsync). Throws
    // DynamicError when SDL fails.
    virtual void present(SDL_Surface* drawing) = 0;
    // Whether present() may wait for the display's refresh (vsync).
    [[nodiscard]] virtual bool waitsForDisplay() const = 0;
};

// Uploads the drawing area into a streaming texture and draws it into the
// letterbox rectangle of the renderer's output, scaled by the graphics card
// (nearest neighbour) and shown at the display's refresh (vsync).
class RendererPresenter : public Presenter {
  public:
    // Takes the renderer (made with the window), and makes a texture of the
    // drawing area's size and format. Throws DynamicError when SDL cannot.
    RendererPresenter(SDL_Renderer* renderer, const SDL_Surface* drawing);
    ~RendererPresenter() override;

    void present(SDL_Surface* drawing) override;
    [[nodiscard]] bool waitsForDisplay() const override { return true; }

  private:
    SDL_Renderer* renderer_;          // owned
    SDL_Texture* texture_ = nullptr;  // owned
};

// Makes SDL's renderer for the window, with vsync where it can, or returns
// null (SDL_GetError() says why). Pixel-sharp: nearest-neighbour scaling. The
// render driver is the one the window system prefers (window_system.h), if
// any, else SDL's first.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

// Scales the drawing area onto SDL's window surface itself and hands the
// surface to the windowing system (on X, through shared memory). Without a
// graphics card this costs a fraction of what a renderer costs, which would
// run OpenGL in software. The surface has no vsync: the caller paces.
class SurfacePresenter : public Presenter {
  public:
    // Asks SDL for a window surface that goes straight to the windowing
    // system rather than through a texture of a renderer. Must come before
    // the window's first surface.
    explicit SurfacePresenter(SDL_Window* window);

    void present(SDL_Surface* drawing) override;
    [[nodiscard]] bool waitsForDisplay() const override { return false; }

  private:
    SDL_Window* window_;  // not owned
};

#ifdef __EMSCRIPTEN__
// In a web page: converts the drawing area to RGBA and puts it on the page's
// canvas, of the drawing area's size, through a 2D context; the page scales
// the canvas. Returns at once: the browser's animation frames pace the loop.
class CanvasPresenter : public Presenter {
  public:
    // Throws DynamicError when SDL cannot make the RGBA copy.
    explicit CanvasPresenter(const SDL_Surface* drawing);
    ~CanvasPresenter() override;

    void present(SDL_Surface* drawing) override;
    // The browser's animation frames set the pace, not the presenting.
    [[nodiscard]] bool waitsForDisplay() const override { return false; }

  private:
    SDL_Surface* rgba_;  // owned
};

// Why the page's 2D canvas should show the frames (no WebGL, WebGL in
// software, a picture fitted to a small screen), or "" where SDL's renderer
// on WebGL should.
std::string canvasPresentingReason();
#endif

// MIRRAVEL_PRESENTER: "renderer" or "surface" forces that presenter; unset or
// empty leaves the choice to choosePresenter().
enum class PresenterSetting { choose, renderer, surface };

// The setting that a value of MIRRAVEL_PRESENTER (null when unset) gives.
// Throws DynamicError, naming the variable, for any other value.
PresenterSetting presenterSetting(const char* value);
PresenterSetting presenterSettingFromEnvironment();

// True for the name of an OpenGL implementation that renders in software
// (glGetString(GL_RENDERER)): Mesa's llvmpipe and softpipe, SwiftShader,
// a "Software Rasterizer", Windows' "GDI Generic".
bool namesSoftwareRasterizer(const char* glRenderer);

struct PresenterChoice {
    std::unique_ptr<Presenter> presenter;
    std::string description;  // which one, and why: "surface (...)"
};

// Makes the presenter for a window that is not shown yet and will show
// drawing: SDL's renderer where a graphics card renders, the window surface
// where rendering would be done in software. The cheap signs come first,
// so that OpenGL is not loaded where the display cannot have a card (it
// stays loaded once it is, some 70 MiB with Mesa's llvmpipe). Throws
// DynamicError when the forced renderer cannot be made.
PresenterChoice choosePresenter(SDL_Window* window, const SDL_Surface* drawing,
                                PresenterSetting setting);
