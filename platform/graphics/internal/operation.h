#pragma once

// Layer-internal. Every operation that can fail calls this first: it counts
// the operation and throws the injected DynamicError when its turn has come.
void beginGraphicsOperation(const char* name);
