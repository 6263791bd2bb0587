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

// Another program may destroy the window (another X client's
// XDestroyWindow). Xlib would end the process, with exit code 1, at the
// first error about the vanished window that SDL's calls on it bring;
// watching the window turns its destruction into a state to ask for
// instead. One window is watched at a time.
//   watchWindow(window);                       after SDL_CreateWindow
//   noticeWindowSystemEvent(event.syswm.msg);  for every SDL_SYSWMEVENT
//   windowDestroyedElsewhere();                true once it is gone
//   stopWatchingWindow();                      after SDL_DestroyWindow
void watchWindow(SDL_Window* window);
void noticeWindowSystemEvent(const SDL_SysWMmsg* message);
[[nodiscard]] bool windowDestroyedElsewhere();
// Takes in the errors still on their way for the calls made on a vanished
// window, then stops watching. Harmless when nothing is watched.
void stopWatchingWindow();
