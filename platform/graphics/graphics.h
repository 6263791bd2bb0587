#pragma once

// The graphics layer: surfaces, pixel formats, rectangle copies, the display
// window, the frame timer and the one error type. A run from start to finish:
//
//   FrameTimer timer;
//   DisplayWindow window;
//   window.open("Title", 320, 200, PixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0), 0);
//   Surface frame(320, 200, PixelFormat(32, 0xFF0000, 0xFF00, 0xFF, 0));
//   timer.start();
//   while (!window.key()) {
//       double seconds = timer.delta();
//       ...draw onto frame...
//       frame.copy(window);
//       window.update();
//   }
//   window.close();
//
// Every operation that fails throws DynamicError; catch it once and call
// report(). Everything runs on the caller's one thread.

#include "platform/graphics/display_window.h"
#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/frame_timer.h"
#include "platform/graphics/pixel_format.h"
#include "platform/graphics/rectangle.h"
#include "platform/graphics/surface.h"
