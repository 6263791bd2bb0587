#include "platform/windows/win_api.h"

#include <cstdio>

namespace {

// The headless host never waits for a user: its boxes go to standard error.
int WINAPI messageBoxOnStandardError(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT /*type*/) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return 1;  // IDOK
}

}  // namespace

#ifdef _WIN32
// <windows.h> declares MessageBoxA as imported from user32, so the demo calls
// it through the import pointer __imp_MessageBoxA. Defining that pointer here,
// as MinGW's own runtime does for calls it implements itself, sends the
// demo's calls to the box above; user32's MessageBoxA is not imported.
extern "C" {
decltype(&MessageBoxA) __MINGW_IMP_SYMBOL(MessageBoxA) = messageBoxOnStandardError;
}
#else
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return messageBoxOnStandardError(owner, text, caption, type);
}
#endif
