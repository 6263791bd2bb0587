// Where there is no Windows entry point, the process starts here and runs
// WinMain as Windows would: no instances, an empty command line.

#include "platform/entry/win_api.h"

int main() {
    char commandLine[] = "";
    return WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
}
