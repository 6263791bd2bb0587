// In a web page a message box is a dialog in the page, with the caption, the
// text and an OK button (Module.showMessage, which returns a promise that
// settles when OK is pressed). The program waits for it as it would for a
// Windows box: Asyncify suspends it and the page runs on meanwhile. Without
// such a page the box goes to standard error.

#include "platform/entry/win_api.h"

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
