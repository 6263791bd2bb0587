// The sound layer's module load on any file: it either refuses the file with
// a message or loads a module that can be freed; it never crashes or hangs.

#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

#include "platform/sound/midas.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = writeScratchFile(data, size);

    if (MIDASstartup() == 0) {
        std::abort();
    }
    MIDASmodule module = MIDASloadModule(path.c_str());
    removeScratchFile();
    if (module != 0) {
        MIDASfreeModule(module);
    } else if (MIDASgetErrorMessage(MIDASgetLastError())[0] == '\0') {
        std::abort();  // a refusal always says why
    }
    MIDASclose();
    return 0;
}
