/*
 * Shows the demo's message box through SDL, and writes it to standard error when SDL reports a
 * failure.
 */
#include "platform/entry/win_api.h"

#include <SDL.h>

#include <cstdio>

int MessageBoxA(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT type) {
    Uint32 flags = (type & MB_ICONERROR) != 0 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
    return 1;  // IDOK
}
