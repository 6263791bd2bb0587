/*
 * Keeps the name of the latest sound call for error messages, and counts the calls that can fail
 * so that beginSoundCall can return true for the one chosen to fail.
 */
#include "platform/sound/internal/sound_call.h"

#include "platform/sound/sound_fault_injection.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

const char* callInProgress = "";
long failableCallsBegun = 0;
long failableCallToFail = 0;
bool tracing = false;

// Calls whose promise is that they always succeed.
bool canFail(const char* name) {
    for (const char* harmless : {"MIDASstopBackgroundPlay", "MIDASclose", "MIDASisPlaying"}) {
        if (std::strcmp(name, harmless) == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

void failSoundCallAt(long n) {
    // Stored as an absolute count: after 5 such calls, n = 1 stores 6, which the next one reaches.
    // A stored 0 never matches, as the counter is raised before it is compared.
    failableCallToFail = n > 0 ? failableCallsBegun + n : 0;
}

void traceSoundCalls(bool on) {
    tracing = on;
}

bool beginSoundCall(const char* name) {
    callInProgress = name;
    if (tracing) {
        std::fprintf(stderr, "sound call: %s\n", name);
    }
    if (!canFail(name)) {
        return false;
    }
    ++failableCallsBegun;
    return failableCallsBegun == failableCallToFail;
}

const char* currentSoundCall() {
    return callInProgress;
}
