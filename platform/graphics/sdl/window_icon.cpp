#include "platform/graphics/sdl/internal/window_icon.h"

#include <cstddef>

namespace {

std::uint32_t read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return read16(bytes, at) | (read16(bytes, at + 2) << 16);
}

constexpr std::size_t directoryHeaderSize = 6;
constexpr std::size_t directoryEntrySize = 16;
constexpr std::size_t bitmapHeaderSize = 40;

}  // namespace

SDL_Surface* iconImage(std::span<const std::uint8_t> icoFile, int size) {
    if (icoFile.size() < directoryHeaderSize || read16(icoFile, 0) != 0 ||
        read16(icoFile, 2) != 1) {
        return nullptr;
    }
    std::size_t count = read16(icoFile, 4);
    for (std::size_t index = 0; index < count; ++index) {
        std::size_t entry = directoryHeaderSize + index * directoryEntrySize;
        if (entry + directoryEntrySize > icoFile.size()) {
            return nullptr;
        }
        // A width or height of 0 stands for 256.
        int width = icoFile[entry] == 0 ? 256 : icoFile[entry];
        int height = icoFile[entry + 1] == 0 ? 256 : icoFile[entry + 1];
        if (width != size || height != size) {
            continue;
        }
        std::size_t offset = read32(icoFile, entry + 12);
        std::size_t pixels = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
        // A bitmap header, then rows of blue, green, red, alpha from the bottom up.
        if (offset + bitmapHeaderSize + pixels * 4 > icoFile.size() ||
            read32(icoFile, offset) != bitmapHeaderSize || read16(icoFile, offset + 14) != 32) {
            return nullptr;
        }
        SDL_Surface* image =
            SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        if (image == nullptr) {
            return nullptr;
        }
        const std::uint8_t* rows = icoFile.data() + offset + bitmapHeaderSize;
        for (int y = 0; y < size; ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch);
            const std::uint8_t* source =
                rows + static_cast<std::size_t>(size - 1 - y) * static_cast<std::size_t>(size) * 4;
            for (int x = 0; x < size; ++x) {
                const std::uint8_t* p = source + static_cast<std::size_t>(x) * 4;
                row[x] = (Uint32{p[3]} << 24) | (Uint32{p[2]} << 16) | (Uint32{p[1]} << 8) | p[0];
            }
        }
        return image;
    }
    return nullptr;
}

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

void setWindowIcon(SDL_Window* /*window*/) {}

#else

// The Windows program's icon file, as tools/windows_icon last wrote it,
// built into the program (window_icon_file.cpp is made from it at build time).
extern const std::uint8_t windowIconFile[];
extern const std::size_t windowIconFileSize;

void setWindowIcon(SDL_Window* window) {
    // Window managers scale the icon to their own sizes; 48 pixels look sharp
    // in a title bar and a task switcher alike.
    SDL_Surface* icon = iconImage({windowIconFile, windowIconFileSize}, 48);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

#endif
