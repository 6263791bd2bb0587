#pragma once

#include "platform/graphics/headless/headless_script.h"

#include <optional>
#include <string>

struct HostOptions {
    HeadlessScript script;
    long failGraphicsAt = 0;  // 0: no injected failure
    long failSoundAt = 0;
    bool traceSound = false;
};

// Parses the host's command line (help and version answered before it); on a
// bad one, returns nothing and sets error.
std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error);

extern const char* const hostUsage;
