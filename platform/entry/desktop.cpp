// The desktop demo where there is no Windows entry point: the process starts
// here and runs WinMain as Windows would (no instances, an empty command
// line), and a message box is SDL's, or a line on standard error where SDL
// cannot show one.

#include "platform/entry/win_api.h"

#include <SDL.h>

#include <cstdio>

int main() {
    char commandLine[] = "";
    return WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
}

int MessageBoxA(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT type) {
    Uint32 flags = (type & MB_ICONERROR) != 0 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
    return 1;  // IDOK
}
