/*
 * Byte buffers go to and from disk whole, in binary mode, and each function reports a failure on
 * standard error and returns false, leaving the caller to decide what follows.
 */
#include "tools/data_file/data_file.h"

#include <cstdio>
#include <fstream>
#include <string>

bool writeDataFile(const char* program, const std::filesystem::path& path,
                   const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error, such as a full disk, shows in
    // the stream state tested next.
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, path.string().c_str());
        return false;
    }
    return true;
}

bool readDataFile(const char* program, const std::filesystem::path& path, std::size_t size,
                  std::vector<std::uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    // Earlier contents are replaced before the read, so after a failure the vector still holds
    // `size` bytes, zero where nothing was read.
    bytes.assign(size, 0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A good read of `size` bytes must be followed by the end of the file.
    if (!file || file.peek() != std::ifstream::traits_type::eof()) {
        std::fprintf(stderr, "%s: %s is not a file of %zu bytes\n", program, path.string().c_str(),
                     size);
        return false;
    }
    return true;
}

bool outputFolderFromArguments(const char* program, int argc, char** argv,
                               std::filesystem::path& folder) {
    // argv[0] counts too, so 2 means exactly one argument.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", program);
        return false;
    }
    folder = argv[1];
    return true;
}
