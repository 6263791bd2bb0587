// In a web page a browser that draws WebGL in software (SwiftShader, Mesa's
// llvmpipe) spends more than a core on every frame of SDL's renderer, and
// SDL's window surface copies the whole canvas pixel by pixel in
// JavaScript. The page's picture is only 320x200: it goes onto a canvas of
// that size through a 2D context, and the page scales the canvas up
// (image-rendering: pixelated), which costs the browser next to nothing.

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/internal/sdl_native.h"
#include "platform/graphics/sdl/internal/presenter.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// The name of the implementation behind the browser's WebGL, as the debug
// extension gives it; "" where WebGL is there but says nothing; null where
// the browser gives no WebGL at all. The caller frees it.
EM_JS(char*, webGlRendererName, (), {
    var gl = document.createElement("canvas").getContext("webgl");
    if (!gl) {
        return 0;
    }
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || "") : "";
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) {
        lose.loseContext();
    }
    return stringToNewUTF8(name);
});

// Whether the page shows the picture at a fraction of a scale, where SDL's
// renderer would letterbox it at a whole one (Module.fitsByFraction).
EM_JS(int, pageFitsByFraction, (),
      { return Module["fitsByFraction"] && Module["fitsByFraction"]() ? 1 : 0; });

EM_JS(void, putOnCanvas, (const void* pixels, int width, int height), {
    var canvas = Module["canvas"];
    // SDL's resize handling gives the canvas the size it is shown at.
    if (canvas.width != width || canvas.height != height) {
        canvas.width = width;
        canvas.height = height;
    }
    if (!Module.canvasContext2d || Module.canvasContext2d.canvas != canvas) {
        Module.canvasContext2d = canvas.getContext("2d", {alpha : false});
    }
    // A view of the pixels where they lie, made anew only when the
    // program's memory has grown (a new buffer) or the pixels moved.
    var image = Module.canvasImage;
    if (!image || image.buffer != HEAPU8.buffer || image.pixels != pixels) {
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        image = {
            buffer : HEAPU8.buffer,
            pixels : pixels,
            data : new ImageData(bytes, width, height)
        };
        Module.canvasImage = image;
    }
    Module.canvasContext2d.putImageData(image.data, 0, 0);
});

}  // namespace

std::string canvasPresentingReason() {
    char* name = webGlRendererName();
    if (name == nullptr) {
        return "the browser gives no WebGL";
    }
    std::string renderer = name;
    std::free(name);  // NOLINT(cppcoreguidelines-no-malloc): made by stringToNewUTF8
    if (namesSoftwareRasterizer(renderer.c_str())) {
        return "WebGL renders in software: " + renderer;
    }
    if (pageFitsByFraction() != 0) {
        return "the page fits the picture to a small screen";
    }
    return "";
}

CanvasPresenter::CanvasPresenter(const SDL_Surface* drawing)
    // The bytes of each pixel in the order ImageData takes them: R, G, B, A.
    : rgba_(
          SDL_CreateRGBSurfaceWithFormat(0, drawing->w, drawing->h, 32, SDL_PIXELFORMAT_ABGR8888)) {
    if (rgba_ == nullptr) {
        throwSdlError("open display window");
    }
}

CanvasPresenter::~CanvasPresenter() {
    SDL_FreeSurface(rgba_);
}

void CanvasPresenter::present(SDL_Surface* drawing) {
    if (SDL_BlitSurface(drawing, nullptr, rgba_, nullptr) != 0) {
        throwSdlError("update display window");
    }
    putOnCanvas(rgba_->pixels, rgba_->w, rgba_->h);
}
