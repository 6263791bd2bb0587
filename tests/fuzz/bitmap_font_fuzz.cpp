// BitmapFont::print with any character set, text and position on a small
// target: it must never reach outside the target or the font picture.

#include "gfx/raw_image.h"
#include "platform/graphics/pixel_format.h"
#include "tests/fuzz/fuzz_target.h"

#include "gfx/bitmap_font.h"
#include "gfx/screen.h"

#include "platform/graphics/surface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) {
        return 0;
    }
    auto x = static_cast<std::int16_t>(data[0] | data[1] << 8);
    auto y = static_cast<std::int8_t>(data[2]);
    int cellWidth = data[3] % 17;   // 0 to 16
    int cellHeight = data[4] % 17;  // 0 to 16
    std::size_t setLength = std::min<std::size_t>(data[5], size - 6);
    std::string set(reinterpret_cast<const char*>(data + 6), setLength);
    set = set.substr(0, std::strlen(set.c_str()));  // a C string ends at its NUL
    std::string text(reinterpret_cast<const char*>(data + 6 + setLength), size - 6 - setLength);

    PixelFormat format = screenFormat();
    BitmapFont font;
    font.characterSet = set.c_str();
    font.glyphWidth = cellWidth;
    font.glyphHeight = cellHeight;
    // A picture one cell short, so that the last character of the set
    // points past its right edge.
    int cells = std::max<int>(1, static_cast<int>(set.size()) - 1);
    font.glyphImage.surface = std::make_unique<Surface>(cells * cellWidth, cellHeight, format);
    Surface target(40, 12, format);

    font.print(target, x, y, "%s", text.c_str());
    return 0;
}
