#pragma once

// Layer-internal: where every public call of the layer begins.

#include "platform/sound/internal/sound_error.h"
#include "platform/sound/midas.h"

#include <new>

// Marks the start of the public call name; what applies to every call goes
// here. True when a test host asked for this call to fail.
bool beginSoundCall(const char* name);

// The public call in progress, for the details of its errors.
const char* currentSoundCall();

// Runs body as the public call name. The layer's calls never throw: running
// out of memory anywhere in them is a failure like any other.
template <typename Body>
auto soundCall(const char* name, Body body) -> decltype(body()) {
    if (beginSoundCall(name)) {
        return static_cast<decltype(body())>(soundFailure(MIDAS_ERROR_INJECTED, name));
    }
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return static_cast<decltype(body())>(soundFailure(MIDAS_ERROR_OUT_OF_MEMORY));
    }
}
