// In a web page the graphics layer's errors are shown as the demo's other
// messages are: as a dialog in the page (MessageBoxA, which waits for its
// OK), after the line on standard error. SDL's own box there would be the
// browser's alert(), which stops the whole page.

#include "platform/entry/win_api.h"
#include "platform/graphics/dynamic_error.h"

#include <cstdio>

void DynamicError::report() const {
    std::fprintf(stderr, "Mirravel: %s\n", message_.c_str());
    MessageBoxA(nullptr, message_.c_str(), "Mirravel", MB_ICONERROR);
}
