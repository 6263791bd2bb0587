#pragma once

#include <memory>

class PixelFormat;

// The window into which frames are presented. Its drawing area receives whole
// surface copies (Surface::copy) and shows them at update(). Move-only.
//
// Every member marked "failable" first counts itself as one graphics
// operation under the name given (see fault_injection.h), then may throw
// DynamicError. The other members never throw.
//
// The backend contract. A display window backend is a set of .cpp files that
// an executable links in place of the others (sdl/ for the desktop demo,
// headless/ for the headless host). It must define:
//   - struct DisplayWindow::Native, holding whatever the window is made of;
//   - every member of DisplayWindow below, with the same operation names, so
//     that a run makes the same operations whatever backend shows it;
//   - void Surface::copy(DisplayWindow&) const, the whole copy onto the
//     drawing area (failable, "copy surface to window"; the layer's
//     copyOntoDrawingArea in sdl_native.h does the work);
//   - void DynamicError::report() const (dynamic_error.h);
//   - the frame timer's members (frame_timer.h).
// A backend missing one of them fails at link time, naming what it lacks.
class DisplayWindow {
  public:
    // Values of open()'s last argument.
    static constexpr int windowed = 0;    // a window at the largest whole scale that fits
    static constexpr int fullscreen = 1;  // desktop fullscreen from the start

    DisplayWindow();   // not open yet. Failable: "create display window"
    ~DisplayWindow();  // closes the window if it is still open
    DisplayWindow(DisplayWindow&& other) noexcept;
    DisplayWindow& operator=(DisplayWindow&& other) noexcept;
    DisplayWindow(const DisplayWindow&) = delete;
    DisplayWindow& operator=(const DisplayWindow&) = delete;

    // Opens the window with a drawing area of width x height pixels in format.
    // Throws when it is already open or cannot open (no display, among others).
    // Failable: "open display window"
    void open(const char* title, int width, int height, const PixelFormat& format, int mode);
    // True while a key press is waiting. Only looks: the press stays waiting.
    // A request to close the window, or the window's destruction by another
    // program, counts as a key press. Also keeps the window responsive
    // (handles its events, Alt+Enter among them).
    // Failable: "key test"
    [[nodiscard]] bool key();
    // Shows what was last copied onto the drawing area and, on a real
    // display, keeps the frame loop to its refresh rate. While the window
    // cannot be seen (hidden, minimised) it shows nothing but keeps the
    // pace. Throws when the window is not open. Failable: "update display window"
    void update();
    // Closes the window; harmless when it is not open.
    // Failable: "close display window"
    void close();

    // Layer-internal: the native object behind the window.
    struct Native;
    Native& native() const { return *native_; }

  private:
    std::unique_ptr<Native> native_;
};
