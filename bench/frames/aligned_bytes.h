#pragma once

#include <cstddef>
#include <memory>

// A buffer for a baseline, aligned as SDL aligns a surface's pixels. Where it
// starts matters: on some processors the kernel copies file data several
// times slower into a buffer 16 bytes past a 32-byte boundary, where malloc
// puts a large block, than into an aligned one.
class AlignedBytes {
  public:
    AlignedBytes(std::size_t size, unsigned char fill);
    unsigned char* data() { return bytes_.get(); }
    std::size_t size() const { return size_; }

  private:
    struct Free {
        void operator()(unsigned char* bytes) const;
    };
    std::unique_ptr<unsigned char[], Free> bytes_;
    std::size_t size_;
};
