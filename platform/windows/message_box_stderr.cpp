#include "platform/windows/win_api.h"

#include <cstdio>

// The headless host never waits for a user: its boxes go to standard error.
int MessageBoxA(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT /*type*/) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return 1;  // IDOK
}
