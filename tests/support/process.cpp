/*
 * Runs shell commands for tests, sending their output to files in a temporary folder and reading
 * it back once the command has ended.
 */
#include "tests/support/process.h"

#include "tests/support/temporary_folder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

ProcessResult runProcess(const std::string& command, const std::string& folder) {
    TemporaryFolder capture;
    std::string out = capture.file("out");
    std::string err = capture.file("err");
    // The && keeps the command from running in the wrong folder if cd fails, and /dev/null keeps
    // it from waiting for input.
    std::string line = "cd " + shellQuoted(folder) + " && " + command + " >" + shellQuoted(out) +
                       " 2>" + shellQuoted(err) + " </dev/null";
    int status = std::system(line.c_str());
    ProcessResult result;
    if (status != -1 && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = contentsOf(out);
    result.err = contentsOf(err);
    return result;
}

bool privateMountNamespaceAvailable() {
    // Tried once per process, then remembered; a missing unshare counts as unavailable too.
    static const bool available = runProcess("unshare -m true", ".").exitCode == 0;
    return available;
}
