// mirravel-headless: the demo's own code on a graphics backend without a
// screen, a frame timer that steps by a fixed amount, scripted keys, and SDL's
// silent audio driver. Prints the frames shown and the graphics operations
// made, and exits with the demo's code.

#include "platform/entry/win_api.h"
#include "platform/graphics/fault_injection.h"
#include "platform/graphics/headless/headless_script.h"
#include "platform/headless/host_options.h"
#include "platform/sound/sound_fault_injection.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable unless the caller has set it already.
void setDefaultEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    if (std::getenv(name) == nullptr) {
        _putenv_s(name, value);
    }
#else
    setenv(name, value, 0);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<HostOptions> options = parseHostOptions(argc, argv, error);
    if (!options) {
        if (!error.empty()) {
            std::fprintf(stderr, "mirravel-headless: %s\n", error.c_str());
        }
        std::fputs(hostUsage, stderr);
        return error.empty() ? 0 : 2;
    }
    headlessScript() = options->script;
    failGraphicsOperationAt(options->failGraphicsAt);
    failSoundCallAt(options->failSoundAt);
    traceSoundCalls(options->traceSound);
    // No sound device needed; a caller may still choose another driver.
    setDefaultEnvironment("SDL_AUDIODRIVER", "dummy");

    char commandLine[] = "";
    int exitCode = WinMain(nullptr, nullptr, commandLine, SW_SHOWDEFAULT);
    std::printf("frames: %ld\noperations: %ld\n", headlessFramesShown(), graphicsOperationCount());
    return exitCode;
}
