#pragma once

// Layer-internal: Alt+Enter.

#include <SDL.h>

// Switches a window between its windowed place and desktop fullscreen. Where
// a window manager runs, SDL asks it. On an X display with none, nobody would
// act on that request while SDL took the screen's size for the window's, and
// the picture would come out zoomed and cropped; there the window covers the
// screen itself, and goes back to where it was.
class FullscreenToggle {
  public:
    void toggle(SDL_Window* window);

  private:
    bool covering_ = false;
    SDL_Rect windowed_{};  // the window's place before it covered the screen
};
