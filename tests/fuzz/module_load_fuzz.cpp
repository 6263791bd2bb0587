// The sound layer's module load on any file: it either refuses the file with
// a message or loads a module that can be freed; it never crashes or hangs.
// The XM layout check also reads every input itself, since through the load
// it sees only the files that libopenmpt takes for XM modules.

#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

#include "platform/sound/internal/sound_error.h"
#include "platform/sound/internal/xm_layout.h"
#include "platform/sound/midas.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<SoundProblem> layout = xmLayoutProblem({data, size}, "fuzz.xm");
    if (layout && layout->detail.empty()) {
        std::abort();  // a problem always says what it is
    }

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
