#pragma once

// The application icon's small images, drawn by hand in the logo's golds.

#include <optional>

#include "tools/windows_icon/ico_file.h"

// The Q at `size` pixels square, for the sizes drawn by hand (16, 20, 24,
// 32, 40, 48);
// none for other sizes.
std::optional<IconImage> smallEmblem(int size);
