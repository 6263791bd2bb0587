#include "gfx/bitmap_font.h"

#include "gfx/screen.h"
#include "platform/graphics/rectangle.h"
#include "platform/graphics/surface.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// Cells that start beyond this column are never visible on the screen's frame.
constexpr int lastVisibleStart = screenWidth;
constexpr std::size_t textBufferSize = 8192;
}  // namespace

void BitmapFont::print(Surface& target, int x, int y, const char* format, ...) const {
    if (glyphImage.surface == nullptr) {
        return;
    }
    char text[textBufferSize];
    va_list arguments;
    va_start(arguments, format);
    // A longer text is cut to what fits; the part that fits is drawn.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    const char* set = characterSet != nullptr ? characterSet : "";
    std::size_t setLength = std::strlen(set);
    int cx = x;
    for (const char* ch = text; *ch != '\0'; ++ch) {
        if (cx > lastVisibleStart) {
            return;
        }
        // Cells wholly left of column 0 are passed over without a search.
        if (cx > -glyphWidth && setLength > 0) {
            // A search among the set's characters, which never reads its NUL.
            // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
            const void* found = std::memchr(set, *ch, setLength);
            if (found != nullptr) {
                int cell = static_cast<int>(static_cast<const char*>(found) - set);
                Rectangle destination(cx, y, cx + glyphWidth, y + glyphHeight);
                Rectangle source(cell * glyphWidth, 0, (cell + 1) * glyphWidth, glyphHeight);
                glyphImage.surface->copy(target, source, destination);
            }
        }
        cx += glyphWidth;
    }
}
