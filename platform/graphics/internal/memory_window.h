#pragma once

// Layer-internal: the display window and frame timer of the backends that
// show nothing on a screen, the headless host's and the recorder's
// (memory_window.cpp, frame_timer_fixed_step.cpp). The window's drawing area
// lives in memory and every frame timer delta is the same fixed step, so that
// a run is the same frame for frame however fast the machine is. Each such
// backend defines the three functions below, and nothing else of the window.

#include <SDL.h>

// What the window does with its drawing area after the update that shows
// frame `frame` (counted from 1): the headless host writes requested frames to
// PNG files, the recorder hands every frame to the video. Throws DynamicError.
void memoryWindowShown(SDL_Surface* drawing, long frame);

// Whether a key press is waiting, once `framesShown` frames have been shown.
bool memoryWindowKey(long framesShown);

// The seconds of every frame timer delta: the headless host's scripted step,
// the recorder's one video frame.
double fixedFrameStep();
