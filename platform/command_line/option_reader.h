#pragma once

// What the programs' option parsers share: the value after an option, and
// numbers read whole or refused, never in part.
//
//   const char* value = optionValue(argc, argv, i, error);  // i moves to it
//   if (value == nullptr) return std::nullopt;  // "missing value after --fps"
//   std::optional<long> fps = wholeNumber(value, 1, 240);

#include <optional>
#include <string>
#include <string_view>

// The argument after argv[i], the option, with i moved to it; past the last
// one, null, and error says "missing value after <option>".
const char* optionValue(int argc, char** argv, int& i, std::string& error);

// Decimal digits alone, no sign or space, for a number from minimum to
// maximum.
std::optional<long> wholeNumber(std::string_view text, long minimum, long maximum);

// A number as strtod reads it, the whole of text, from minimum to maximum:
// never NaN, nor one that over- or underflows.
std::optional<double> decimalNumber(const char* text, double minimum, double maximum);

// What -h, --help and --version ask for: the program prints its usage or
// version on standard output and exits 0.
enum class InfoRequest { none, help, version };
InfoRequest infoRequest(std::string_view argument);

// A value as a message quotes it: at most 40 characters, then "...", so
// that a stray paste does not fill the screen.
std::string shownValue(std::string_view value);
