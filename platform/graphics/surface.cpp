/*
 * Wraps an SDL surface in a movable owner and copies pixels between such surfaces, or from one
 * onto the window's drawing area. The public copies end in blit(), which turns an SDL failure into
 * an exception. Operations that can fail announce themselves through beginGraphicsOperation before
 * they touch SDL. A moved-from Surface holds no native_ and may only be destroyed or assigned to.
 */
#include "platform/graphics/surface.h"

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/internal/operation.h"
#include "platform/graphics/internal/sdl_native.h"
#include "platform/graphics/pixel_format.h"
#include "platform/graphics/rectangle.h"

#include <string>
#include <utility>

namespace {

// Right and bottom are exclusive: left 10 and right 30 give a width of 20.
SDL_Rect toSdl(const Rectangle& area) {
    return SDL_Rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
}

// SDL takes only the position from destinationArea, never a size, and writes the clipped rectangle
// back into it, so callers pass a local copy.
void blit(SDL_Surface* source, SDL_Rect* sourceArea, SDL_Surface* destination,
          SDL_Rect* destinationArea) {
    if (SDL_BlitSurface(source, sourceArea, destination, destinationArea) != 0) {
        throwSdlError("copy surface");
    }
}

}  // namespace

void throwSdlError(const char* what) {
    throw DynamicError(std::string(what) + ": " + SDL_GetError());
}

// The caller owns the result, which is never null; `what` opens the error message.
SDL_Surface* createSdlSurface(int width, int height, const PixelFormat& format, const char* what) {
    SDL_Surface* surface =
        SDL_CreateRGBSurface(0, width, height, format.bitsPerPixel(), format.redMask(),
                             format.greenMask(), format.blueMask(), format.alphaMask());
    if (surface == nullptr) {
        throwSdlError(what);
    }
    return surface;
}

Surface::Surface(int width, int height, const PixelFormat& format)
    : native_(std::make_unique<Native>()) {
    beginGraphicsOperation("create surface");
    native_->surface = createSdlSurface(width, height, format, "create surface");
    // SDL would blend a source that has an alpha channel; our copies always
    // replace the destination's pixels.
    SDL_SetSurfaceBlendMode(native_->surface, SDL_BLENDMODE_NONE);
}

// native_ is null after a move, when another Surface has taken over the SDL surface.
Surface::~Surface() {
    if (native_ != nullptr) {
        SDL_FreeSurface(native_->surface);
    }
}

Surface::Surface(Surface&& other) noexcept = default;

Surface& Surface::operator=(Surface&& other) noexcept {
    // Without this test, assigning a surface to itself would free the pixels it goes on using.
    if (this != &other) {
        if (native_ != nullptr) {
            SDL_FreeSurface(native_->surface);
        }
        native_ = std::move(other.native_);
    }
    return *this;
}

int Surface::width() const {
    return native_->surface->w;
}

int Surface::height() const {
    return native_->surface->h;
}

// The pointer is to be used only until unlock(). Rows lie pitch() bytes apart, which can be more
// than the width times the pixel size.
std::uint8_t* Surface::lock() {
    beginGraphicsOperation("lock surface");
    if (SDL_LockSurface(native_->surface) != 0) {
        throwSdlError("lock surface");
    }
    return static_cast<std::uint8_t*>(native_->surface->pixels);
}

int Surface::pitch() const {
    beginGraphicsOperation("pitch");
    return native_->surface->pitch;
}

void Surface::unlock() {
    beginGraphicsOperation("unlock surface");
    SDL_UnlockSurface(native_->surface);
}

void Surface::copy(Surface& destination) const {
    beginGraphicsOperation("copy surface");
    SDL_Surface* source = native_->surface;
    SDL_Surface* target = destination.native_->surface;
    // Indexed surfaces carry no palette of ours; sharing one makes SDL pass
    // the index bytes through unchanged instead of matching colours.
    if (source->format->palette != nullptr && target->format->palette != nullptr &&
        SDL_SetSurfacePalette(target, source->format->palette) != 0) {
        throwSdlError("copy surface");
    }
    // Null areas mean the whole source, placed at the target's top left corner and clipped to the
    // target.
    blit(source, nullptr, target, nullptr);
}

// Nothing is scaled: a source area 20 wide copies 20 columns even if destinationArea is 40 wide.
void Surface::copy(Surface& destination, const Rectangle& sourceArea,
                   const Rectangle& destinationArea) const {
    beginGraphicsOperation("copy rectangle");
    SDL_Rect from = toSdl(sourceArea);
    SDL_Rect to = toSdl(destinationArea);
    blit(native_->surface, &from, destination.native_->surface, &to);
}

// A null drawing means that no window is open and is reported as an error before any copying.
void copyOntoDrawingArea(const Surface& source, SDL_Surface* drawing) {
    beginGraphicsOperation("copy surface to window");
    if (drawing == nullptr) {
        throw DynamicError("copy surface: the display window is not open");
    }
    blit(source.native().surface, nullptr, drawing, nullptr);
}
