// The headless host's and the recorder's message box: they never wait for a
// user, so a box is a line on standard error. Each brings its own main.

#include "platform/entry/win_api.h"

#include <cstdio>

namespace {

int WINAPI messageBoxOnStandardError(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT /*type*/) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return 1;  // IDOK
}

}  // namespace

#ifdef _WIN32
// <windows.h> declares MessageBoxA as imported from user32, so the demo's
// code, compiled once for every host, calls it through the import pointer
// __imp_MessageBoxA. MinGW's headers name that pointer for programs that
// supply an import themselves (__MINGW_IMP_SYMBOL, as its own runtime does);
// defining it here sends the demo's calls to the box above, and user32's
// MessageBoxA is not imported. Short of compiling the driver once more for
// this host with another declaration, no other way reaches those calls.
extern "C" {
decltype(&MessageBoxA) __MINGW_IMP_SYMBOL(MessageBoxA) = messageBoxOnStandardError;
}
#else
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return messageBoxOnStandardError(owner, text, caption, type);
}
#endif
