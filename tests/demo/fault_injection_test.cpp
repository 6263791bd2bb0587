// Every graphics operation of a short run, made to fail in turn: each must
// end the run with the error reported and exit code 42, never a crash, a hang
// or (under the sanitizer build) a leak.

#include "tests/demo/headless_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Three frames of scene 1 and one of scene 2: every kind of operation the
// demo makes, in a few hundred operations.
const std::string shortRun = "--step 50";

long operationsOf(const ProcessResult& result) {
    std::size_t at = result.out.rfind("operations: ");
    return at == std::string::npos ? -1 : std::stol(result.out.substr(at + 12));
}

// Runs the demo once for each n in 1..count, several at a time.
std::vector<ProcessResult> runFailingAt(const HeadlessRun& demo, long count) {
    std::vector<ProcessResult> results(static_cast<std::size_t>(count));
    std::atomic<long> next{0};
    std::vector<std::thread> workers;
    unsigned threads = std::max(2U, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (long i = next++; i < count; i = next++) {
                results[static_cast<std::size_t>(i)] =
                    demo.run(shortRun + " --fail-at " + std::to_string(i + 1));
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

    std::vector<ProcessResult> results = runFailingAt(demo, operations);
    for (long n = 1; n <= operations; ++n) {
        const ProcessResult& result = results[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(result.exitCode, 42) << "failing operation " << n << ": " << result.err;
        EXPECT_EQ(result.err.rfind("Mirravel: injected failure in ", 0), 0U)
            << "failing operation " << n << ": " << result.err;
    }
    // One past the last operation fails nothing.
    EXPECT_EQ(demo.run(shortRun + " --fail-at " + std::to_string(operations + 1)).exitCode, 0);
}

}  // namespace
