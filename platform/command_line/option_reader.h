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

// -h, --help or --version anywhere among the arguments: the program's usage,
// or "<program> (Mirravel) <version>", on standard output, and 0 for main to
// return. Nothing when none of them is there.
//
//   if (std::optional<int> answered = answerHelpOrVersion(argc, argv, "play-module", usage))
//       return *answered;
std::optional<int> answerHelpOrVersion(int argc, char** argv, const char* program,
                                       const char* usage);

// "<program> (Mirravel) <version>" and a line end, as --version prints it.
std::string versionLine(const char* program);

// What a program says of an argument that starts with - and is none of its
// options: "unknown option --foo".
std::string unknownOption(std::string_view argument);

// A value as a message quotes it: at most 40 characters, then "...", so
// that a stray paste does not fill the screen.
std::string shownValue(std::string_view value);
