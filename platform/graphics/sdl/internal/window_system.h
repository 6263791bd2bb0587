#pragma once

// Layer-internal: what the system that shows our windows can tell, beyond
// SDL, and what SDL leaves to it. One file answers for each system: X11
// (window_system_x11.cpp) asks the X server, Windows
// (window_system_windows.cpp) asks Windows whether it is Wine, and elsewhere
// (window_system_other.cpp) every answer leaves everything to SDL. Where no
// X server is asked, the window is not watched (window_system_unwatched.cpp).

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
// Before SDL_DestroyWindow on a window another program destroyed: SDL would
// wait for ever for the news that it was taken off the screen, which no
// server sends for a window that is gone. Nothing for a window still there.
void prepareVanishedWindowForDestruction(SDL_Window* window);
// Takes in the errors still on their way for the calls made on a vanished
// window, then stops watching. Harmless when nothing is watched.
void stopWatchingWindow();

// True once the connection to the display broke (the X server ended, or cut
// this client off). Xlib would end the process with exit code 1; with the
// window watched, it returns instead, every later call on the connection
// fails at once, and the demo ends through its own clean-up. Nothing made on
// that connection may be destroyed through SDL any more: it would wait for
// answers that never come.
[[nodiscard]] bool displayLost();

// False where windows would be made but shown on no screen. On Windows under
// Wine with its "null" graphics driver, windows, boxes and drawing all work,
// but no screen shows them: the demo would play unseen, and a box would wait
// for ever for a click nobody can give. Elsewhere SDL itself finds no
// display when there is none.
[[nodiscard]] bool displayShowsWindows();

// The render driver for SDL to try first, or null for SDL's own order. Under
// Wine, Direct3D is drawn through OpenGL anyway: SDL's OpenGL renderer lets
// the presenter choice read which OpenGL implementation draws, and take the
// window surface where that is one that renders in software.
[[nodiscard]] const char* preferredRenderDriver();

// The largest whole multiple of width x height that fits the usable part of
// the first display, leaving room for the window's frame; 1 where none fits.
int windowScale(int width, int height);
// The same for a usable area of usableWidth x usableHeight. The title bar
// (and a taskbar the usable area did not leave out) takes height: the room
// for them comes off the height alone, and the width keeps all but a frame's
// narrow sides.
int windowScaleFor(int usableWidth, int usableHeight, int width, int height);

// The refresh rate of the window's display in Hz; 60 where it reports none.
double refreshRate(SDL_Window* window);
