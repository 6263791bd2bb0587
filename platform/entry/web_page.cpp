// In a web page the program does not start with the page: the page calls
// main once the visitor has clicked or pressed a key (browsers let a page
// play sound only after that), and main runs WinMain as Windows would: no
// instances, an empty command line. Its exit code goes to the page.
//
// A message box is a dialog in the page, with the caption, the
// text and an OK button (Module.showMessage, which returns a promise that
// settles when OK is pressed). The program waits for it as it would for a
// Windows box: Asyncify suspends it and the page runs on meanwhile. Without
// such a page the box goes to standard error.

#include "platform/entry/win_api.h"

#include "platform/graphics/sdl/internal/scene_keys.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

EM_ASYNC_JS(void, showPageDialog, (const char* caption, const char* text), {
    var captionText = UTF8ToString(caption);
    var bodyText = UTF8ToString(text);
    if (Module["showMessage"]) {
        await Module["showMessage"](captionText, bodyText);
    } else {
        err(captionText + ": " + bodyText);
    }
});

}  // namespace

int MessageBoxA(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT /*type*/) {
    showPageDialog(caption, text);
    return 1;  // IDOK
}

// For the page, whether a key the browser reports (its keyCode, and which
// of Ctrl, Alt, Meta and Shift are held: bits 1, 2, 4, 8) ends a scene, by
// the demo's own rule. Keys that do not are the browser's: the page lets
// them do what they do there (F5 reloads, Tab moves the focus) and keeps
// them from SDL, which would take them from the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int pageKeyEndsScene(int keyCode, int modifiers) {
    SDL_Keysym key{};
    constexpr int functionKeys = 12;
    if (keyCode >= 112 && keyCode < 112 + functionKeys) {
        key.sym = SDLK_F1 + (keyCode - 112);
    } else {
        switch (keyCode) {
            case 9: key.sym = SDLK_TAB; break;
            case 13: key.sym = SDLK_RETURN; break;
            case 16: key.sym = SDLK_LSHIFT; break;
            case 17: key.sym = SDLK_LCTRL; break;
            case 18: key.sym = SDLK_LALT; break;
            case 20: key.sym = SDLK_CAPSLOCK; break;
            case 91: key.sym = SDLK_LGUI; break;
            case 92: key.sym = SDLK_RGUI; break;
            case 144: key.sym = SDLK_NUMLOCKCLEAR; break;
            case 145: key.sym = SDLK_SCROLLLOCK; break;
            default: key.sym = SDLK_SPACE; break;  // one of the keys the rule does not single out
        }
    }
    key.mod = static_cast<Uint16>(((modifiers & 1) != 0 ? KMOD_LCTRL : 0) |
                                  ((modifiers & 2) != 0 ? KMOD_LALT : 0) |
                                  ((modifiers & 4) != 0 ? KMOD_LGUI : 0) |
                                  ((modifiers & 8) != 0 ? KMOD_LSHIFT : 0));
    return keyEndsScene(key) ? 1 : 0;
}

int main() {
    // The frame pacer yields to the browser once per frame, at its next
    // animation frame; SDL's own yield inside every present would be a
    // second, untimed one.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    char commandLine[] = "";
    int exitCode = WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
    // Once main has waited for the browser, what it returns reaches nobody:
    // the program ends here instead, and the page gets the code (Module.onExit).
    emscripten_force_exit(exitCode);
}
