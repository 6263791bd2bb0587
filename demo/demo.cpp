// The demo from start to finish: music, the set-up of the graphics, the two
// scenes and their frame loop, the clean-up on every way out, the exit code.

#include "gfx/bitmap_font.h"
#include "gfx/character_set.h"
#include "gfx/raw_image.h"
#include "gfx/screen.h"
#include "gfx/scroll_text.h"
#include "gfx/subtitles.h"
#include "gfx/timeline.h"
#include "music/music.h"
#include "platform/entry/win_api.h"
#include "platform/graphics/display_window.h"
#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/frame_timer.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/surface.h"
#include "platform/sound/midas.h"

#include <memory>
#include <optional>

namespace {

// The driver's clock: the sum of the frame timer's deltas within a scene.
float sceneTime = 0.0f;

void advanceSceneTime(FrameTimer& timer) {
    sceneTime = advancedSceneTime(sceneTime, timer.delta());
}

int musicFailureExit() {
    int error = MIDASgetLastError();
    MessageBoxA(nullptr, MIDASgetErrorMessage(error), "Mirravel", MB_ICONERROR);
    stopMusic();
    return exitFailure;
}

}  // namespace

int WinMain(HINSTANCE /*instance*/, HINSTANCE /*previousInstance*/, LPSTR /*commandLine*/,
            int /*showCommand*/) {
    if (!startMusic()) {
        return musicFailureExit();
    }

    int exitCode = exitSuccess;
    try {
        FrameTimer timer;
        DisplayWindow window;
        window.open("Mirravel", screenWidth, screenHeight, screenFormat(), 0);
        Surface backBuffer(screenWidth, screenHeight, screenFormat());
        timer.start();

        RawImage picture;
        if (!picture.load("Tempel.raw", screenWidth, screenHeight, true)) {
            exitCode = exitFailure;
        } else {
            BitmapFont font;
            font.characterSet = characterSet;
            font.glyphWidth = glyphWidth;
            font.glyphHeight = glyphHeight;
            // The one load whose result is ignored on purpose: without its
            // picture the font draws nothing, and the scene runs without text.
            static_cast<void>(
                font.glyphImage.load("Dividivor.raw", fontPictureWidth, fontPictureHeight, true));

            while (!window.key() && sceneTime < backgroundSceneSeconds) {
                advanceSceneTime(timer);
                picture.surface->copy(backBuffer);
                scrollPositionShown = scrollPosition(sceneTime);
                font.print(backBuffer, *scrollPositionShown, 0, scrollText);
                backBuffer.copy(window);
                window.update();
            }

            scrollPositionShown.reset();
            sceneTime = 0.0f;
            picture.release();
            if (!picture.load("Quorvane.raw", screenWidth, screenHeight, true)) {
                exitCode = exitFailure;
            } else {
                while (!window.key() && sceneTime < logoSceneSeconds) {
                    advanceSceneTime(timer);
                    picture.surface->copy(backBuffer);
                    backBuffer.copy(window);
                    window.update();
                }

                picture.release();
                font.glyphImage.release();
                timer.stop();
                window.close();
            }
        }
        // Leaving this scope destroys the font, the picture, the frame, the
        // window and the timer, in that order, on every path.
    } catch (DynamicError& error) {
        scrollPositionShown.reset();
        error.report();
        exitCode = exitFailure;
    }

    stopMusic();
    return exitCode;
}
