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
