#pragma once

// Layer-internal: whether a window that SDL makes can be seen at all. On
// Windows under Wine with its "null" graphics driver, windows, boxes and
// drawing all work, but no screen shows them: the demo would play unseen,
// and a box would wait for ever for a click nobody can give.
// (display_presence_windows.cpp; elsewhere display_presence_other.cpp, where
// SDL itself finds no display when there is none.)

// False where windows would be made but shown on no screen.
[[nodiscard]] bool displayShowsWindows();
