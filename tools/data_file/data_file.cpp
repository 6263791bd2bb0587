#include "tools/data_file/data_file.h"

#include <cstdio>
#include <fstream>
#include <string>

bool writeDataFile(const char* program, const std::filesystem::path& path,
                   const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, path.string().c_str());
        return false;
    }
    return true;
}

bool outputFolderFromArguments(const char* program, int argc, char** argv,
                               std::filesystem::path& folder) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", program);
        return false;
    }
    folder = argv[1];
    return true;
}
