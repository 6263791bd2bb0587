// SIGTERM and SIGINT end a headless run as a key press does: the scene in
// progress and the next one end at their key test, the music stops, the
// process exits with 0.

#include "tests/support/headless_run.h"

#include "tests/support/case_name.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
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

// The host in the demo's folder, its output into out and err there, with
// SIGINT and SIGTERM as a fresh process has them.
pid_t startHost(const HeadlessRun& demo, const std::string& arguments) {
    std::string command = "cd " + shellQuoted(demo.path("")) + " && exec " +
                          shellQuoted(MIRRAVEL_HEADLESS) + " " + arguments +
                          " >out 2>err </dev/null";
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
        posix_spawn(&pid, "/bin/sh", nullptr, &attributes, const_cast<char**>(shell), environ);
    posix_spawnattr_destroy(&attributes);
    return failed == 0 ? pid : -1;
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

}  // namespace
