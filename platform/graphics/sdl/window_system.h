#pragma once

// Layer-internal: what only the windowing system itself can tell about a
// window, and what SDL leaves to it. On X11 (window_system_x11.cpp) the
// answers come from the X server; elsewhere (window_system_other.cpp) they
// are the ones that leave everything to SDL.

#include <SDL.h>

// True only where OpenGL is sure to render in software: an X server that
// offers no way to render on a graphics card (neither DRI3, DRI2 nor
// NVIDIA's GLX), like Xvfb, Xvnc or xrdp. Answering costs a few requests and
// loads no OpenGL. False where a card may render, or nobody can tell.
[[nodiscard]] bool displayHasNoGraphicsCard(SDL_Window* window);

// False on an X display where no window manager runs: nobody would carry
// out a request for fullscreen there. True elsewhere.
[[nodiscard]] bool windowManagerRuns(SDL_Window* window);
