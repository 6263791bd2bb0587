#include "platform/graphics/sdl/message_box.h"

#include <SDL.h>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#endif

std::string wrapMessage(const std::string& text, std::size_t width) {
    std::string wrapped = text;
    std::size_t lineStart = 0;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        if (wrapped[i] == '\n') {
            lineStart = i + 1;
            lastSpace = std::string::npos;
        } else if (wrapped[i] == ' ') {
            if (i - lineStart > width && lastSpace != std::string::npos) {
                wrapped[lastSpace] = '\n';
                lineStart = lastSpace + 1;
            }
            lastSpace = i;
        }
    }
    if (wrapped.size() - lineStart > width && lastSpace != std::string::npos) {
        wrapped[lastSpace] = '\n';
    }
    return wrapped;
}

namespace {

Uint32 boxFlags(bool error) {
    return error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
}

}  // namespace

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

// Windows' boxes run on the calling thread and end with the process.
bool showMessageBox(bool error, const char* caption, const char* text) {
    std::string wrapped = wrapMessage(text, messageBoxLineWidth);
    return SDL_ShowSimpleMessageBox(boxFlags(error), caption, wrapped.c_str(), nullptr) == 0;
}

#else

// SDL shows its X box in a child process and waits for it in a loop that no
// signal breaks, and a box left behind by a killed program stays on the
// screen. So the box gets a process group of its own, which the wait below
// ends on a signal, and which ends itself when this process dies.
namespace {

int signalPipeWrite = -1;

extern "C" void onSignalDuringBox(int /*signal*/) {
    char byte = 1;
    // A full pipe already says the same.
    [[maybe_unused]] ssize_t written = write(signalPipeWrite, &byte, 1);
}

// In the box's process: this process's death, or the signal below, takes
// down the whole group, SDL's own child with it.
extern "C" void onParentGone(int /*signal*/) {
    kill(0, SIGKILL);
}

[[noreturn]] void runBox(pid_t parent, bool error, const char* caption, const std::string& text) {
    setpgid(0, 0);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, onParentGone);
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    if (getppid() != parent) {
        _exit(1);
    }
    int shown = SDL_ShowSimpleMessageBox(boxFlags(error), caption, text.c_str(), nullptr);
    _exit(shown == 0 ? 0 : 1);
}

class SignalWatch {
  public:
    SignalWatch() {
        if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
            fds_[0] = fds_[1] = -1;
            return;
        }
        signalPipeWrite = fds_[1];
        struct sigaction action {};
        action.sa_handler = onSignalDuringBox;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &previousTerm_);
        sigaction(SIGINT, &action, &previousInt_);
    }
    ~SignalWatch() {
        if (fds_[0] < 0) {
            return;
        }
        sigaction(SIGTERM, &previousTerm_, nullptr);
        sigaction(SIGINT, &previousInt_, nullptr);
        signalPipeWrite = -1;
        close(fds_[0]);
        close(fds_[1]);
    }
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    [[nodiscard]] int fd() const { return fds_[0]; }

  private:
    int fds_[2] = {-1, -1};
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

}  // namespace

bool showMessageBox(bool error, const char* caption, const char* text) {
    std::string wrapped = wrapMessage(text, messageBoxLineWidth);
    SignalWatch signals;
    int done[2];
    if (signals.fd() < 0 || pipe2(done, O_CLOEXEC) != 0) {
        return SDL_ShowSimpleMessageBox(boxFlags(error), caption, wrapped.c_str(), nullptr) == 0;
    }
    pid_t parent = getpid();
    pid_t box = fork();
    if (box == 0) {
        close(done[0]);
        runBox(parent, error, caption, wrapped);
    }
    close(done[1]);
    if (box < 0) {
        close(done[0]);
        return false;
    }
    setpgid(box, box);
    // The box's processes hold the pipe's other end: it closes when the last
    // of them has ended.
    bool interrupted = false;
    for (;;) {
        pollfd watched[2] = {{done[0], POLLIN, 0}, {signals.fd(), POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            kill(-box, SIGKILL);
            break;
        }
        if ((watched[1].revents & POLLIN) != 0 && !interrupted) {
            interrupted = true;
            kill(-box, SIGKILL);
        }
        if ((watched[0].revents & (POLLHUP | POLLIN)) != 0) {
            break;
        }
    }
    close(done[0]);
    int status = 0;
    while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
    }
    return interrupted || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

#endif
