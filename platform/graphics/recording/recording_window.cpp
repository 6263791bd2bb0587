// The recorder's window and clock (memory_window.h): every update hands the
// frame, at the video's size, to the recording; key presses come at scripted
// frames or from a signal; every delta is one frame of the video.

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/internal/memory_window.h"
#include "platform/graphics/internal/scaling.h"
#include "platform/graphics/internal/sdl_native.h"
#include "platform/graphics/recording/recording_script.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::string size(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// The frame as the recording takes it: the drawing area in 0x00RRGGBB, packed,
// and, where the video is larger, scaled into it by the largest whole factor
// that fits, centred on black.
class VideoFrame {
  public:
    const std::uint32_t* take(SDL_Surface* drawing, int videoWidth, int videoHeight) {
        if (!picture_ || picture_->w != drawing->w || picture_->h != drawing->h) {
            prepare(drawing, videoWidth, videoHeight);
        }
        if (SDL_ConvertPixels(drawing->w, drawing->h, drawing->format->format, drawing->pixels,
                              drawing->pitch, picture_->format->format, picture_->pixels,
                              picture_->pitch) != 0) {
            throwSdlError("update display window");
        }
        if (!video_) {
            return static_cast<const std::uint32_t*>(picture_->pixels);
        }
        if (scaledBlit(picture_.get(), video_.get(), placed_) != 0) {
            throwSdlError("scale the picture");
        }
        return static_cast<const std::uint32_t*>(video_->pixels);
    }

  private:
    // Both in 0x00RRGGBB with rows packed, as the recording wants them.
    static SurfacePointer packedSurface(int width, int height) {
        SurfacePointer surface(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
        if (!surface || surface->pitch != width * 4) {
            throw DynamicError("a " + size(width, height) + " picture: out of memory");
        }
        return surface;
    }

    void prepare(SDL_Surface* drawing, int videoWidth, int videoHeight) {
        picture_ = packedSurface(drawing->w, drawing->h);
        video_.reset();
        if (videoWidth == drawing->w && videoHeight == drawing->h) {
            return;
        }
        placed_ = letterbox(drawing->w, drawing->h, videoWidth, videoHeight);
        if (placed_.w < drawing->w) {
            throw DynamicError("a " + size(videoWidth, videoHeight) +
                               " video is smaller than the " + size(drawing->w, drawing->h) +
                               " picture");
        }
        video_ = packedSurface(videoWidth, videoHeight);  // zeroed: the bars stay black
    }

    SurfacePointer picture_;
    SurfacePointer video_;  // the whole video frame, when larger than the picture
    SDL_Rect placed_{};     // where the picture goes in it
};

VideoFrame videoFrame;

}  // namespace

RecordingScript& recordingScript() {
    static RecordingScript script;
    return script;
}

// Every delta is exactly one frame of the video, so that the picture's time
// and the video's are one.
double fixedFrameStep() {
    return 1.0 / recordingScript().fps;
}

void memoryWindowShown(SDL_Surface* drawing, long frame) {
    const RecordingScript& script = recordingScript();
    int width = script.videoWidth != 0 ? script.videoWidth : drawing->w;
    int height = script.videoHeight != 0 ? script.videoHeight : drawing->h;
    const std::uint32_t* pixels = videoFrame.take(drawing, width, height);
    if (script.frameShown) {
        script.frameShown({pixels, width, height, frame});
    }
}

bool memoryWindowKey(long framesShown) {
    const RecordingScript& script = recordingScript();
    return script.interrupted || (script.keyAt.has_value() && framesShown >= *script.keyAt);
}
