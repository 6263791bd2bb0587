#include "platform/command_line/option_reader.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

const char* optionValue(int argc, char** argv, int& i, std::string& error) {
    if (i + 1 >= argc) {
        error = std::string("missing value after ") + argv[i];
        return nullptr;
    }
    return argv[++i];
}

std::optional<long> wholeNumber(std::string_view text, long minimum, long maximum) {
    // from_chars takes a minus sign: a first digit rules out any sign.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    long value = 0;
    const char* end = text.data() + text.size();
    std::from_chars_result read = std::from_chars(text.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end || value < minimum || value > maximum) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> decimalNumber(const char* text, double minimum, double maximum) {
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !(value >= minimum && value <= maximum)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> answerHelpOrVersion(int argc, char** argv, const char* program,
                                       const char* usage) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("%s (Mirravel) %s\n", program, MIRRAVEL_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

std::string unknownOption(std::string_view argument) {
    return "unknown option " + std::string(argument);
}
