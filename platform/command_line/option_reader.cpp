/*
 * Reads option values and numbers from the command line and answers help and version requests.
 * Failures come back as null or an empty optional; the number readers give no reason, so the
 * caller words the message.
 */
#include "platform/command_line/option_reader.h"

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <system_error>

const char* optionValue(int argc, char** argv, int& i, std::string& error) {
    if (i + 1 >= argc) {
        error = std::string("missing value after ") + argv[i];
        return nullptr;
    }
    // Leaves i on the value, so a caller's loop that steps i next goes past it.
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
    // For "12x" the read succeeds but stops at the x, short of end, so it is refused; overflow
    // shows in ec.
    if (read.ec != std::errc() || read.ptr != end || value < minimum || value > maximum) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> decimalNumber(const char* text, double minimum, double maximum) {
    // strtod sets errno on a range error but never clears it, so an older error would refuse a
    // good number.
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // The range test is negated because NaN fails every comparison and is refused only this way
    // round.
    if (errno != 0 || end == text || *end != '\0' || !(value >= minimum && value <= maximum)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> answerHelpOrVersion(int argc, char** argv, const char* program,
                                       const char* usage) {
    // The first request in argument order wins: "--version -h" prints the version.
    for (int i = 1; i < argc; ++i) {
        switch (infoRequest(argv[i])) {
            case InfoRequest::help:
                std::fputs(usage, stdout);
                return 0;
            case InfoRequest::version:
                std::fputs(versionLine(program).c_str(), stdout);
                return 0;
            case InfoRequest::none:
                break;
        }
    }
    return std::nullopt;
}

std::string versionLine(const char* program) {
    return std::string(program) + " (Mirravel) " + MIRRAVEL_VERSION + "\n";
}

std::string unknownOption(std::string_view argument) {
    return "unknown option " + std::string(argument);
}

InfoRequest infoRequest(std::string_view argument) {
    if (argument == "-h" || argument == "--help") {
        return InfoRequest::help;
    }
    return argument == "--version" ? InfoRequest::version : InfoRequest::none;
}

std::string shownValue(std::string_view value) {
    constexpr std::size_t longest = 40;
    if (value.size() <= longest) {
        return std::string(value);
    }
    return std::string(value.substr(0, longest)) + "...";
}
