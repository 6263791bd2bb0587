#pragma once

// A program run in a terminal of its own (a pseudo-terminal), as a person
// runs it: keys typed into the terminal, the screen's bytes read back, and
// the terminal's settings when the program has ended.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

class TerminalRun {
  public:
    // Starts the shell command in folder, the terminal its standard input,
    // output and error, and its controlling terminal.
    TerminalRun(const std::string& command, const std::string& folder);
    ~TerminalRun();
    TerminalRun(const TerminalRun&) = delete;
    TerminalRun& operator=(const TerminalRun&) = delete;

    void type(const std::string& keys) const;

    // Reads the screen until seen(screen) holds; false if it does not
    // within a while (or the program ended without it).
    bool waitFor(const std::function<bool(const std::string& screen)>& seen);
    // Until text is on the screen after the first from bytes of it.
    bool waitFor(const std::string& text, std::size_t from = 0);

    // The exit code once the program ends within limit; -1 if it ends by a
    // signal, -2 if it has not ended by then (it is killed).
    int exitCode(std::chrono::seconds limit = std::chrono::seconds(20));

    const std::string& screen() const { return screen_; }

    // The terminal's settings as the program left them.
    termios settings() const;

  private:
    // Reads what the program has written, waiting up to milliseconds.
    void read(int milliseconds);

    int controller_ = -1;  // the pseudo-terminal's master side
    int terminal_ = -1;    // its slave side, kept open to read its settings
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::string screen_;
};
