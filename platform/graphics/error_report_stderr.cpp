#include "platform/graphics/dynamic_error.h"

#include <cstdio>
#include <string>

// The headless host shows no boxes: the report goes to standard error alone.
void DynamicError::report() const {
    std::fprintf(stderr, "Mirravel: %s\n", message_.c_str());
}
