/*
 * Sets up the window, frame, picture and font that the frame benchmarks draw with, using generated
 * pictures in place of the demo's own, and throws DynamicError if either does not load in full.
 */
#include "bench/frames/bench_scene.h"

#include "bench/frames/raw_picture_file.h"
#include "gfx/character_set.h"
#include "gfx/screen.h"
#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/pixel_format.h"

#include <string>

BenchScene::BenchScene() : backBuffer(screenWidth, screenHeight, screenFormat()) {
    window.open("Mirravel", screenWidth, screenHeight, screenFormat(), DisplayWindow::windowed);
    // The temporary path string lives until load returns, so its c_str() stays valid throughout
    // the call.
    if (!picture.load(writeRawPictureFile(screenWidth, screenHeight).c_str(), screenWidth,
                      screenHeight, true)) {
        throw DynamicError("cannot load the benchmark's scene picture");
    }
    font.characterSet = characterSet;
    font.glyphWidth = glyphWidth;
    font.glyphHeight = glyphHeight;
    if (!font.glyphImage.load(writeRawPictureFile(fontPictureWidth, fontPictureHeight).c_str(),
                              fontPictureWidth, fontPictureHeight, true)) {
        throw DynamicError("cannot load the benchmark's font picture");
    }
}
