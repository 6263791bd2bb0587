#pragma once

// The seconds of every frame timer delta, for the backends whose clock steps
// by a fixed amount (frame_timer_fixed_step.cpp): the headless host's scripted
// step, the recorder's one video frame. Each such backend defines it.
double fixedFrameStep();
