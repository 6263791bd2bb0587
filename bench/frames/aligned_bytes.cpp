/*
 * Allocates a filled block that starts on a 64-byte boundary and frees it with the matching call.
 */
#include "bench/frames/aligned_bytes.h"

#include <cstdlib>
#include <cstring>
#include <new>

AlignedBytes::AlignedBytes(std::size_t size, unsigned char fill) : size_(size) {
    constexpr std::size_t alignment = 64;
    // aligned_alloc expects a multiple of the alignment: 100 becomes 128, 64 stays 64.
    std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    bytes_.reset(static_cast<unsigned char*>(std::aligned_alloc(alignment, rounded)));
    if (bytes_ == nullptr) {
        throw std::bad_alloc();
    }
    std::memset(bytes_.get(), fill, size);
}

void AlignedBytes::Free::operator()(unsigned char* bytes) const {
    std::free(bytes);
}
