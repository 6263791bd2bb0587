#pragma once

#include <cstdint>

// A description of how a surface stores its pixels: direct colour given by
// channel masks, or 8-bit palette indices. Made for one call that creates a
// surface or opens a window, and destroyed right after it.
class PixelFormat {
  public:
    // Direct colour: bits per pixel (15, 16, 24 or 32; others throw
    // DynamicError) and the masks of the channels, as they stand.
    // One graphics operation, "create pixel format" (fault_injection.h).
    PixelFormat(int bitsPerPixel, std::uint32_t redMask, std::uint32_t greenMask,
                std::uint32_t blueMask, std::uint32_t alphaMask);
    // Indexed: bits per pixel (8; others throw DynamicError); no palette is
    // set. One graphics operation, "create indexed pixel format".
    explicit PixelFormat(int bitsPerPixel);

    int bitsPerPixel() const { return bitsPerPixel_; }
    bool indexed() const { return indexed_; }
    std::uint32_t redMask() const { return redMask_; }
    std::uint32_t greenMask() const { return greenMask_; }
    std::uint32_t blueMask() const { return blueMask_; }
    std::uint32_t alphaMask() const { return alphaMask_; }

  private:
    int bitsPerPixel_;
    bool indexed_;
    std::uint32_t redMask_ = 0;
    std::uint32_t greenMask_ = 0;
    std::uint32_t blueMask_ = 0;
    std::uint32_t alphaMask_ = 0;
};
