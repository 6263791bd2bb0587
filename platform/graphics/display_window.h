#pragma once

#include <memory>

class PixelFormat;

// The window into which frames are presented. Its drawing area receives whole
// surface copies (Surface::copy) and shows them at update(). Move-only.
//
// Two backends link in its place: the SDL window of the demo, and an
// in-memory window for the headless host.
class DisplayWindow {
  public:
    // Values of open()'s last argument.
    static constexpr int windowed = 0;    // a window at the largest whole scale that fits
    static constexpr int fullscreen = 1;  // desktop fullscreen from the start

    DisplayWindow();   // not open yet
    ~DisplayWindow();  // closes the window if it is still open
    DisplayWindow(DisplayWindow&& other) noexcept;
    DisplayWindow& operator=(DisplayWindow&& other) noexcept;
    DisplayWindow(const DisplayWindow&) = delete;
    DisplayWindow& operator=(const DisplayWindow&) = delete;

    // Opens the window with a drawing area of width x height pixels in format.
    void open(const char* title, int width, int height, const PixelFormat& format, int mode);
    // True while a key press is waiting. Only looks: the press stays waiting.
    // Also keeps the window responsive (handles its events).
    bool key();
    // Shows what was last copied onto the drawing area.
    void update();
    void close();

    // Layer-internal: the native object behind the window.
    struct Native;
    Native& native() const { return *native_; }

  private:
    std::unique_ptr<Native> native_;
};
