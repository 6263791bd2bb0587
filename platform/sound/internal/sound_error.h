#pragma once

// Layer-internal: recording a failure as the last error.

#include "platform/sound/midas.h"

#include <string>

// What went wrong, with details for the person reading the message.
struct SoundProblem {
    MIDASerrorCode code = MIDAS_OK;
    std::string detail;
};

// Makes code, with detail appended to its text, the last error. Returns the
// failed call's result, zero, so that a call can end with
// `return soundFailure(...)`.
int soundFailure(MIDASerrorCode code, const std::string& detail = {});
int soundFailure(const SoundProblem& problem);
