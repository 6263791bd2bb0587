/*
 * Forks a shell command onto a pseudo-terminal and plays the person at the other end. The parent
 * types and reads through controller_, while the child has terminal_ as its standard streams.
 * Output gathers in screen_, which only grows, so a caller can note its size and later wait for
 * text beyond it. waitFor and exitCode both poll the child and the screen in turn, and ended_
 * keeps a child already reaped from being waited for again.
 */
#include "tests/play_module/terminal_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

using Clock = std::chrono::steady_clock;

TerminalRun::TerminalRun(const std::string& command, const std::string& folder) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    if (openpty(&controller_, &terminal_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    pid_ = fork();
    if (pid_ == 0) {
        // A process must lead a session without a terminal before it can take one as its
        // controlling terminal, so setsid comes first; Ctrl-C typed into the terminal then raises
        // SIGINT in the child.
        setsid();
        ioctl(terminal_, TIOCSCTTY, 0);
        dup2(terminal_, STDIN_FILENO);
        dup2(terminal_, STDOUT_FILENO);
        dup2(terminal_, STDERR_FILENO);
        close(controller_);
        close(terminal_);
        // Ignored signals stay ignored across exec, so a test runner that ignores these would
        // otherwise pass that on.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        if (chdir(folder.c_str()) == 0) {
            // With exec the shell is replaced by the command, so pid_ is the program itself for
            // kill and for the exit status.
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), nullptr);
        }
        _exit(127);
    }
    // Lets the loop in read() stop once the screen is drained, where a blocking read would wait
    // for more.
    fcntl(controller_, F_SETFL, O_NONBLOCK);
}

TerminalRun::~TerminalRun() {
    // A limit of zero kills and reaps a child that is still running.
    exitCode(std::chrono::seconds(0));
    close(controller_);
    close(terminal_);
}

void TerminalRun::type(const std::string& keys) const {
    if (write(controller_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        throw std::runtime_error("cannot type into the terminal");
    }
}

void TerminalRun::read(int milliseconds) {
    pollfd screen{controller_, POLLIN, 0};
    if (poll(&screen, 1, milliseconds) <= 0) {
        return;
    }
    char bytes[4096];
    for (ssize_t got = 0; (got = ::read(controller_, bytes, sizeof bytes)) > 0;) {
        screen_.append(bytes, static_cast<std::size_t>(got));
    }
}

bool TerminalRun::waitFor(const std::function<bool(const std::string& screen)>& seen) {
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!seen(screen_)) {
        if (ended_ || Clock::now() > deadline) {
            return false;
        }
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            ended_ = true;
            // Output written just before the end is still fetched, and seen() gets one more look
            // at it before ended_ gives false.
            read(0);
            continue;
        }
        read(10);
    }
    return true;
}

bool TerminalRun::waitFor(const std::string& text, std::size_t from) {
    return waitFor([&](const std::string& screen) {
        return screen.size() > from && screen.find(text, from) != std::string::npos;
    });
}

int TerminalRun::exitCode(std::chrono::seconds limit) {
    auto deadline = Clock::now() + limit;
    while (!ended_) {
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            ended_ = true;
        } else if (Clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
            ended_ = true;
            read(0);
            return -2;
        }
        // Reading goes on while waiting, since a program blocked on a full terminal buffer would
        // never end.
        read(10);
    }
    read(0);
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

termios TerminalRun::settings() const {
    termios now{};
    tcgetattr(terminal_, &now);
    return now;
}
