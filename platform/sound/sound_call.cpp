#include "platform/sound/sound_call.h"

namespace {
const char* callInProgress = "";
}  // namespace

void beginSoundCall(const char* name) {
    callInProgress = name;
}

const char* currentSoundCall() {
    return callInProgress;
}
