// Every graphics operation and every sound start call of a short run, made to
// fail in turn: each must end the run with the error reported, the music shut
// down as the very last step, and exit code 42; never a crash, a hang or
// (under the sanitizer build) a leak.

#include "tests/support/headless_run.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// Three frames of scene 1 and one of scene 2: every kind of operation the
// demo makes, in a few hundred operations.
const std::string shortRun = "--step 50 --trace-sound";

// What stopMusic calls after a start that got as far as playing.
const std::string stopMusicCalls =
    "sound call: MIDASstopModule\n"
    "sound call: MIDASfreeModule\n"
    "sound call: MIDASstopBackgroundPlay\n"
    "sound call: MIDASclose\n";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

long operationsOf(const ProcessResult& result) {
    std::size_t at = result.out.rfind("operations: ");
    return at == std::string::npos ? -1 : std::stol(result.out.substr(at + 12));
}

// Runs the demo once for each n in 1..count, several at a time.
std::vector<ProcessResult> runFailingAt(const HeadlessRun& demo, const std::string& option,
                                        long count) {
    std::vector<ProcessResult> results(static_cast<std::size_t>(count));
    std::atomic<long> next{0};
    const std::string command = shortRun + " " + option + " ";
    std::vector<std::thread> workers;
    unsigned threads = std::max(2U, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (long i = next++; i < count; i = next++) {
                results[static_cast<std::size_t>(i)] = demo.run(command + std::to_string(i + 1));
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    return results;
}

TEST(FaultInjection, EveryGraphicsOperationFailsCleanly) {
    HeadlessRun demo;
    ProcessResult clean = demo.run(shortRun);
    ASSERT_EQ(clean.exitCode, 0) << clean.err;
    ASSERT_EQ(framesOf(clean), 4);
    long operations = operationsOf(clean);
    ASSERT_GT(operations, 100);

    std::vector<ProcessResult> results = runFailingAt(demo, "--fail-at", operations);
    for (long n = 1; n <= operations; ++n) {
        const ProcessResult& result = results[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(result.exitCode, 42) << "failing operation " << n << ": " << result.err;
        // The report, then the music shut down, and nothing after it.
        std::size_t report = result.err.find("Mirravel: injected failure in ");
        ASSERT_NE(report, std::string::npos) << "failing operation " << n << ": " << result.err;
        std::size_t reportEnd = result.err.find('\n', report) + 1;
        EXPECT_EQ(result.err.substr(reportEnd), stopMusicCalls)
            << "failing operation " << n << ": " << result.err;
    }
    // One past the last operation fails nothing.
    ProcessResult past = demo.run(shortRun + " --fail-at " + std::to_string(operations + 1));
    EXPECT_EQ(past.exitCode, 0) << past.err;
    EXPECT_TRUE(endsWith(past.err, stopMusicCalls)) << past.err;
}

TEST(FaultInjection, EverySoundStartCallFailsCleanly) {
    HeadlessRun demo;
    const char* startCalls[] = {"MIDASstartup", "MIDASconfig", "MIDASinit",
                                "MIDASstartBackgroundPlay", "MIDASloadModule"};
    std::vector<ProcessResult> results = runFailingAt(demo, "--fail-sound-at", 6);
    for (std::size_t n = 0; n < std::size(startCalls); ++n) {
        const ProcessResult& result = results[n];
        std::string call = startCalls[n];
        EXPECT_EQ(result.exitCode, 42) << call << ": " << result.err;
        EXPECT_EQ(framesOf(result), 0) << call;
        EXPECT_NE(result.err.find("Mirravel: Injected failure: " + call + "\n"), std::string::npos)
            << call << ": " << result.err;
        EXPECT_TRUE(endsWith(result.err,
                             "sound call: MIDASstopBackgroundPlay\n"
                             "sound call: MIDASclose\n"))
            << call << ": " << result.err;
    }
    // A play request that fails goes unnoticed: the demo runs in full, silent,
    // and at the end frees the module without stopping a play.
    const ProcessResult& silent = results[5];
    EXPECT_EQ(silent.exitCode, 0) << silent.err;
    EXPECT_EQ(framesOf(silent), 4);
    EXPECT_TRUE(endsWith(silent.err,
                         "sound call: MIDASplayModule\n"
                         "sound call: MIDASfreeModule\n"
                         "sound call: MIDASstopBackgroundPlay\n"
                         "sound call: MIDASclose\n"))
        << silent.err;
}

}  // namespace
