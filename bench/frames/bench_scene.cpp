#include "bench/frames/bench_scene.h"

#include "bench/frames/raw_picture_file.h"
#include "gfx/character_set.h"
#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/pixel_format.h"

namespace {

PixelFormat screenFormat() {
    return PixelFormat(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

}  // namespace

BenchScene::BenchScene() : backBuffer(screenWidth, screenHeight, screenFormat()) {
    window.open("Mirravel", screenWidth, screenHeight, screenFormat(), DisplayWindow::windowed);
    if (!picture.load(writeRawPictureFile(screenWidth, screenHeight).c_str(), screenWidth,
                      screenHeight, true)) {
        throw DynamicError("cannot load the benchmark's scene picture");
    }
    font.characterSet = characterSet;
    font.glyphWidth = glyphWidth;
    font.glyphHeight = glyphHeight;
    if (!font.glyphImage.load(writeRawPictureFile(characterCount * glyphWidth, glyphHeight).c_str(),
                              characterCount * glyphWidth, glyphHeight, true)) {
        throw DynamicError("cannot load the benchmark's font picture");
    }
}
