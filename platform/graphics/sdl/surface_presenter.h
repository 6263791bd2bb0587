#pragma once

// Layer-internal: presenting through the window surface, for a machine that
// renders in software.

#include "platform/graphics/sdl/presenter.h"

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

  private:
    SDL_Window* window_;  // not owned
};
