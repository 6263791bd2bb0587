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
//
// The page's captions come from here too: the cue table and, after each
// frame, which cues the frame shows, by where the demo drew the scroll text.

#include "gfx/subtitles.h"
#include "platform/entry/win_api.h"

#include <SDL.h>
#include <emscripten.h>

#include <string_view>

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

extern "C" EMSCRIPTEN_KEEPALIVE int pageCueCount() {
    return cueCount;
}

// A cue's text, NUL-terminated UTF-8: language 0 Swedish, 1 English.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pageCueText(int language, int cue) {
    if (cue < 0 || cue >= cueCount) {
        return "";
    }
    // The table's texts are string literals, each ended by its NUL.
    std::u8string_view text =
        cueText(cue, language == 0 ? CueLanguage::swedish : CueLanguage::english);
    return reinterpret_cast<const char*>(text.data());
}

// Whether the frame last shown shows the cue: none outside the first scene.
extern "C" EMSCRIPTEN_KEEPALIVE int pageCueShown(int cue) {
    return cue >= 0 && cue < cueCount && scrollPositionShown && cueShown(cue, *scrollPositionShown)
               ? 1
               : 0;
}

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
