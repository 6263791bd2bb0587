// SIGTERM and SIGINT end a headless run as a key press does: the scene in
// progress and the next one end at their key test, the music stops, the
// process exits with 0. They do so at any moment of the run, also while SDL,
// which turns them into a quit event while it is up, is not.

#include "tests/support/headless_run.h"

#include "tests/support/case_name.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A shell running command, with SIGINT and SIGTERM as a fresh process has
// them, and the standard streams files makes.
pid_t spawnShell(const std::string& command, const posix_spawn_file_actions_t* files) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const char* shell[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    int failed =
        posix_spawn(&pid, "/bin/sh", files, &attributes, const_cast<char**>(shell), environ);
    posix_spawnattr_destroy(&attributes);
    return failed == 0 ? pid : -1;
}

// The host in the demo's folder, its output into out and err there.
pid_t startHost(const HeadlessRun& demo, const std::string& arguments) {
    return spawnShell("cd " + shellQuoted(demo.path("")) + " && exec " +
                          shellQuoted(MIRRAVEL_HEADLESS) + " " + arguments +
                          " >out 2>err </dev/null",
                      nullptr);
}

// The exit code of pid once it exits within limit; -1 if it ends otherwise,
// -2 if it has not ended by then (it is killed).
int exitCodeWithin(pid_t pid, std::chrono::seconds limit) {
    auto deadline = Clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct SignalCase : NamedCase {
    int signal;
};

class SignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalTest, EndsTheRunCleanlyWithTheMusicStopped) {
    HeadlessRun demo;
    // 1,010,000 frames in the first scene: far longer than the test waits.
    pid_t host = startHost(demo, "--step 0.0001 --trace-sound");
    ASSERT_GT(host, 0);
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (contentsOf(demo.path("err")).find("sound call: MIDASplayModule") == std::string::npos) {
        ASSERT_LT(Clock::now(), deadline) << "the music never started";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(kill(host, GetParam().signal), 0);

    EXPECT_EQ(exitCodeWithin(host, std::chrono::seconds(10)), 0);
    ProcessResult result{0, contentsOf(demo.path("out")), contentsOf(demo.path("err"))};
    long frames = framesOf(result);
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 1010000);
    std::string err = result.err;
    std::size_t played = err.find("sound call: MIDASplayModule");
    std::size_t stopped = err.find("sound call: MIDASstopModule", played);
    EXPECT_NE(stopped, std::string::npos) << err;
    std::string last = "sound call: MIDASclose\n";
    ASSERT_GE(err.size(), last.size());
    EXPECT_EQ(err.substr(err.size() - last.size()), last) << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, SignalTest,
                         ::testing::Values(SignalCase{"sigterm", SIGTERM},
                                           SignalCase{"sigint", SIGINT}),
                         CaseName());

// The moments of a run when SDL has no signal handler of its own: before the
// sound layer starts it, and after the music has stopped and SDL is down.
// The host is held there by a pipe that is full: its first line on that
// stream cannot be written until the test drains the pipe.
struct HeldCase : NamedCase {
    const char* arguments;
    int heldStream;  // the standard stream whose first write holds the host
    int signal;
};

class HeldSignalTest : public ::testing::TestWithParam<HeldCase> {};

// Whether pid is blocked writing to fd, as /proc/PID/syscall tells.
bool blockedWriting(pid_t pid, int fd) {
    std::istringstream call(contentsOf("/proc/" + std::to_string(pid) + "/syscall"));
    long number = -1;
    std::string first;
    call >> number >> first;
    return number == SYS_write && first == "0x" + std::to_string(fd);
}

TEST_P(HeldSignalTest, CountsAsAKeyPress) {
    const HeldCase& c = GetParam();
    HeadlessRun demo;
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    fcntl(held[1], F_SETFL, O_NONBLOCK);
    const std::string filler(4096, 'x');
    while (write(held[1], filler.data(), filler.size()) > 0) {
    }
    fcntl(held[1], F_SETFL, 0);

    int other = c.heldStream == STDOUT_FILENO ? STDERR_FILENO : STDOUT_FILENO;
    std::string otherFile = demo.path(other == STDOUT_FILENO ? "out" : "err");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, held[1], c.heldStream);
    posix_spawn_file_actions_addopen(&files, other, otherFile.c_str(), O_WRONLY | O_CREAT, 0644);
    posix_spawn_file_actions_addclose(&files, held[0]);
    posix_spawn_file_actions_addclose(&files, held[1]);
    std::string command = "cd " + shellQuoted(demo.path("")) + " && exec " +
                          shellQuoted(MIRRAVEL_HEADLESS) + " " + c.arguments + " </dev/null";
    pid_t host = spawnShell(command, &files);
    posix_spawn_file_actions_destroy(&files);
    close(held[1]);
    ASSERT_GT(host, 0);

    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!blockedWriting(host, c.heldStream) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(kill(host, c.signal), 0);
    std::string heldText;
    char buffer[65536];
    for (ssize_t got = 0; (got = read(held[0], buffer, sizeof buffer)) > 0;) {
        heldText.append(buffer, static_cast<std::size_t>(got));
    }
    close(held[0]);

    EXPECT_EQ(exitCodeWithin(host, std::chrono::seconds(10)), 0);
    heldText = heldText.substr(heldText.find_first_not_of('x'));
    ProcessResult result{0, c.heldStream == STDOUT_FILENO ? heldText : contentsOf(otherFile),
                         c.heldStream == STDERR_FILENO ? heldText : contentsOf(otherFile)};
    // With the frames line; a key before the first frame ends the scenes at
    // their first key test.
    EXPECT_GE(framesOf(result), 0) << result.out;
    EXPECT_LE(framesOf(result), 3) << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldSignalTest,
    ::testing::Values(
        HeldCase{"sigint_before_sdl_starts", "--trace-sound", STDERR_FILENO, SIGINT},
        HeldCase{"sigterm_before_sdl_starts", "--trace-sound", STDERR_FILENO, SIGTERM},
        HeldCase{"sigint_after_the_music_stopped", "--key-at 3", STDOUT_FILENO, SIGINT},
        HeldCase{"sigterm_after_the_music_stopped", "--key-at 3", STDOUT_FILENO, SIGTERM}),
    CaseName());

}  // namespace
