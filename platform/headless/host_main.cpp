// mirravel-headless: the demo's own code on a graphics backend without a
// screen, a frame timer that steps by a fixed amount, scripted keys, and SDL's
// silent audio driver. Prints the frames shown and the graphics operations
// made, and exits with the demo's code, or with a failure when a frame it was
// asked to dump never came.

#include "platform/command_line/option_reader.h"
#include "platform/entry/win_api.h"
#include "platform/graphics/fault_injection.h"
#include "platform/graphics/headless/headless_script.h"
#include "platform/headless/host_options.h"
#include "platform/sound/sound_fault_injection.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The demo's own exit code for a failure.
constexpr int exitFailure = 42;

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

// A dump the run never reached is a failure: the caller asked for a frame and
// must not take a file left from an earlier run for it.
int reportUnreachedDumps(int exitCode) {
    for (const HeadlessScript::Dump& request : headlessScript().dumps) {
        if (request.frame > headlessFramesShown()) {
            std::fprintf(stderr,
                         "mirravel-headless: --dump %ld:%s was not written: the run showed %ld "
                         "frames\n",
                         request.frame, request.path.c_str(), headlessFramesShown());
            exitCode = exitFailure;
        }
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, so that no signal ends the run unseen.
    countSignalsAsKeys();
#ifndef _WIN32
    // A dump into a pipe whose reader left is a failed write, reported as
    // such, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    if (std::optional<int> answered =
            answerHelpOrVersion(argc, argv, "mirravel-headless", hostUsage)) {
        return *answered;
    }
    std::string error;
    std::optional<HostOptions> options = parseHostOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "mirravel-headless: %s\n", error.c_str());
        std::fputs(hostUsage, stderr);
        return 2;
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
    return reportUnreachedDumps(exitCode);
}
