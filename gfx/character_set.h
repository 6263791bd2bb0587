#pragma once

// The characters the demo's font has glyphs for, in the order of the cells of
// its picture: 25 letters (there is no w), then å ä ö as ISO 8859-1 bytes, the
// digits 1 to 9 and 0, space, comma and full stop. 41 cells in all.
inline constexpr char characterSet[] =
    "abcdefghijklmnopqrstuvxyz"
    "\xE5\xE4\xF6"
    "1234567890 ,.";

inline constexpr int characterCount = sizeof characterSet - 1;
static_assert(characterCount == 41);
