// The window system on Windows: SDL knows the window, and nobody outside
// destroys it behind SDL's back; what Windows adds is whether it is Wine, and
// which of Wine's graphics drivers shows the windows.

#include "platform/graphics/sdl/internal/window_system.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cctype>
#include <string>

namespace {

// Wine's ntdll, and only Wine's, exports its version.
bool runningUnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The graphics drivers Wine is set to try, in order ("x11,null" or the like);
// empty when none is set and Wine takes its default, a real display.
std::string wineGraphicsDrivers() {
    char value[256];
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Wine\\Drivers", "Graphics", RRF_RT_REG_SZ,
                     nullptr, value, &size) != ERROR_SUCCESS) {
        return {};
    }
    std::string drivers(value);
    for (char& c : drivers) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return drivers;
}

}  // namespace

bool displayShowsWindows() {
    if (!runningUnderWine()) {
        return true;
    }
    std::string drivers = wineGraphicsDrivers();
    return drivers.compare(0, drivers.find(','), "null") != 0;
}

const char* preferredRenderDriver() {
    return runningUnderWine() ? "opengl" : nullptr;
}
