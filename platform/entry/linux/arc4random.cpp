// The Linux release links the C++ runtime in, and GCC 12's std::random_device
// there calls arc4random, which glibc has only since 2.36. The program brings
// its own, on getrandom (glibc 2.25), so that glibc 2.35 (Ubuntu 22.04) runs
// it too.

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Hidden: the program's calls bind to it, and it is left out of the
// symbols that the libraries loaded at run time see, which keep glibc's.
extern "C" __attribute__((visibility("hidden"))) std::uint32_t arc4random() noexcept {
    std::uint32_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    std::size_t filled = 0;
    // getrandom blocks only until the kernel's pool is first seeded, and may
    // be cut short by a signal.
    while (filled < sizeof value) {
        ssize_t got = getrandom(bytes + filled, sizeof value - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            // arc4random has no way to fail.
            std::abort();
        }
    }
    return value;
}
