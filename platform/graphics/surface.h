#pragma once

#include <cstdint>
#include <memory>

class DisplayWindow;
class PixelFormat;
class Rectangle;

// An off-screen picture of width x height pixels in a pixel format. Owns its
// pixels; move-only, destroyed once.
//
// Every member marked "failable" first counts itself as one graphics
// operation under the name given (see fault_injection.h), then may throw
// DynamicError. The other members never throw.
class Surface {
  public:
    // The first content of a new surface is all zero bits. Throws for a size
    // or format that the layer cannot make. Failable: "create surface"
    Surface(int width, int height, const PixelFormat& format);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;

    // The first byte of the top row, writable until unlock().
    // Failable: "lock surface"
    [[nodiscard]] std::uint8_t* lock();
    // Bytes from the start of one row to the start of the next.
    // Failable: "pitch"
    [[nodiscard]] int pitch() const;
    // Failable: "unlock surface"
    void unlock();

    // Whole copy onto a surface, converting to its pixel format by the channel
    // masks; where the sizes differ the copy is cut to the smaller one.
    // Failable: "copy surface"
    void copy(Surface& destination) const;
    // Whole copy onto the drawing area of an open window; throws when it is
    // not open. Defined by each window backend (display_window.h).
    // Failable: "copy surface to window"
    void copy(DisplayWindow& destination) const;
    // Copies sourceArea of this surface onto destinationArea of destination
    // (both of the same size). Cut to both surfaces: a part that reaches past
    // an edge is dropped, with the source cut by the same amounts.
    // Failable: "copy rectangle"
    void copy(Surface& destination, const Rectangle& sourceArea,
              const Rectangle& destinationArea) const;

    // Layer-internal: the native object behind the surface.
    struct Native;
    Native& native() const { return *native_; }

  private:
    std::unique_ptr<Native> native_;
};
