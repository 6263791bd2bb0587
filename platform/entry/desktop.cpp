// The desktop demo where there is no Windows entry point: the process starts
// here and runs WinMain as Windows would (no instances, an empty command
// line), and a message box is SDL's (message_box.h), or a line on standard
// error where SDL cannot show one.

#include "platform/entry/win_api.h"
#include "platform/graphics/sdl/message_box.h"

#include <csignal>
#include <cstdio>

int main() {
    // A display that goes away under the demo must reach Xlib as a failed
    // write, which ends the demo through its clean-up with 42, not as a
    // SIGPIPE that kills it first.
    std::signal(SIGPIPE, SIG_IGN);
    char commandLine[] = "";
    return WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
}

int MessageBoxA(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT type) {
    if (!showMessageBox((type & MB_ICONERROR) != 0, caption, text)) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
    return 1;  // IDOK
}
