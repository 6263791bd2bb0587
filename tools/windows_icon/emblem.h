#pragma once

// The application icon's picture: the gold capital Q of the logo. The small
// sizes are drawn by hand (small_emblems.h); the large ones cut the Q out of
// the logo picture along its outline, enlarge its pixels by a whole number
// and give it the logo's depth. Where the logo's Q is larger than the icon
// (64 pixels), the face takes one picture pixel of every few and the outline
// and the depth are drawn at the icon's own pixels, so they stay one ink
// wide and sharp. Around the Q the icon is transparent, so it
// sits on any background.

#include <cstdint>
#include <span>

#include "tools/windows_icon/ico_file.h"

inline constexpr int logoPictureWidth = 320;
inline constexpr int logoPictureHeight = 200;

// `logoRgb` is the logo picture "Quorvane.raw": rows top first, 3 bytes red,
// green, blue per pixel.
IconImage drawEmblem(std::span<const std::uint8_t> logoRgb, int size);
