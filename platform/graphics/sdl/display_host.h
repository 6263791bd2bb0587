#pragma once

// Layer-internal: what the system that shows our windows says, beyond SDL.
// (display_host_windows.cpp on Windows; display_host_other.cpp elsewhere.)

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
