#pragma once

#include <string>

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs a shell command in folder and collects its exit code and output.
ProcessResult runProcess(const std::string& command, const std::string& folder);

// The command-line form of text, quoted for the shell.
std::string shellQuoted(const std::string& text);
