/*
 * Keeps one running count of graphics operations and throws when it reaches the armed number.
 */
#include "platform/graphics/internal/operation.h"

#include "platform/graphics/dynamic_error.h"
#include "platform/graphics/fault_injection.h"

#include <string>

namespace {
long operationsBegun = 0;
long operationToFail = 0;
}  // namespace

void failGraphicsOperationAt(long n) {
    // Stored as an absolute count: with 5 begun, n = 2 fails the 7th.
    operationToFail = n > 0 ? operationsBegun + n : 0;
}

long graphicsOperationCount() {
    return operationsBegun;
}

void beginGraphicsOperation(const char* name) {
    ++operationsBegun;
    if (operationsBegun == operationToFail) {
        throw DynamicError(std::string("injected failure in ") + name);
    }
}
