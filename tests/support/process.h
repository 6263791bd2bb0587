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

// Whether this process may make a private mount namespace (unshare -m), in
// which a test mounts the small tmpfs it needs without touching the
// machine's mounts. Not as a plain user, nor in a chroot whose root is no
// mount point.
bool privateMountNamespaceAvailable();
