#pragma once

// Layer-internal: how the display window puts its drawing area on the screen.

#include <SDL.h>

// Shows a drawing area in a window, whole, scaled and letterboxed as
// letterbox() says, in the window's size at the time of the call. Made by
// choosePresenter() (presenter_choice.h) for one window, and destroyed before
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
};
