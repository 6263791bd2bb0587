// The sound layer's module load on any file: it either refuses the file with
// a message or loads a module that can be freed; it never crashes or hangs.

#include "tests/fuzz/fuzz_target.h"

#include "platform/sound/midas.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
const std::string& scratchFile() {
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder != nullptr ? folder : "/tmp") + "/mirravel-fuzz-module-" +
               std::to_string(getpid()) + ".xm";
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(scratchFile().c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    if (MIDASstartup() == 0) {
        std::abort();
    }
    MIDASmodule module = MIDASloadModule(scratchFile().c_str());
    std::remove(scratchFile().c_str());
    if (module != 0) {
        MIDASfreeModule(module);
    } else if (MIDASgetErrorMessage(MIDASgetLastError())[0] == '\0') {
        std::abort();  // a refusal always says why
    }
    MIDASclose();
    return 0;
}
