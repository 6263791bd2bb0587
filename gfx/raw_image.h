#pragma once

#include "platform/graphics/surface.h"

#include <memory>

// Holds at most one picture, read from a raw picture file: bare pixel rows,
// top row first, no header. The caller knows the size. True-colour files have
// 3 bytes per pixel (red, green, blue) and load into the screen format;
// indexed files have 1 byte per pixel and load as 8-bit indexed.
class RawImage {
  public:
    RawImage() = default;
    ~RawImage() { release(); }
    RawImage(const RawImage&) = delete;
    RawImage& operator=(const RawImage&) = delete;

    // Replaces the held picture with a width x height picture read from path.
    // True only when every row was read in full. A file that does not open
    // leaves the holder empty; a short one leaves the rows that arrived in a
    // picture that is otherwise black. Graphics errors (DynamicError) pass
    // through, with the holder empty.
    [[nodiscard]] bool load(const char* path, int width, int height, bool trueColour);

    // Destroys the held picture, if any.
    void release();

    std::unique_ptr<Surface> surface;  // the picture; null when empty
};
