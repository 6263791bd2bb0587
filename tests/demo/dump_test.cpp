// The host's dumps are the test's evidence, so a dump that is not there whole
// fails the run: a file that cannot be written completely, or a frame the run
// never shows, is exit code 42 with a message naming the file.

#include "tests/support/headless_run.h"

#include "tests/support/case_name.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct DumpFailureCase : NamedCase {
    const char* file;  // in the run's folder; "full/" is a nearly full disk
    const char* reason;
};

class DumpFailureTest : public ::testing::TestWithParam<DumpFailureCase> {};

TEST_P(DumpFailureTest, FailsNamingTheFileAndTheReason) {
    const DumpFailureCase& c = GetParam();
    HeadlessRun demo;
    std::string file = c.file;
    std::string host = "--key-at 3 --dump 2:" + shellQuoted(file);
    std::string command = shellQuoted(MIRRAVEL_HEADLESS) + " " + host;
    if (file.starts_with("full/")) {
        if (!privateMountNamespaceAvailable()) {
            GTEST_SKIP() << "no private mount namespace here";
        }
        // One page: the frame's PNG, some kilobytes, does not fit.
        std::filesystem::create_directory(demo.path("full"));
        command = "unshare -m sh -c " +
                  shellQuoted("mount -t tmpfs -o size=4k tmpfs full && exec " + command);
    }
    ProcessResult result = runProcess(command, demo.path(""));
    EXPECT_EQ(result.exitCode, 42) << result.err;
    EXPECT_NE(result.err.find("dump frame 2: cannot write " + file + ": " + c.reason),
              std::string::npos)
        << result.err;
    // The failure ends the run where it happens, through the demo's clean-up.
    EXPECT_EQ(framesOf(result), 2) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, DumpFailureTest,
                         ::testing::Values(DumpFailureCase{"full_disk", "full/frame.png",
                                                           "No space left on device"},
                                           DumpFailureCase{"missing_folder", "no/frame.png",
                                                           "No such file or directory"},
                                           DumpFailureCase{"folder", ".", "Is a directory"}),
                         CaseName());

TEST(Dump, AFrameTheRunNeverShowsIsAFailure) {
    HeadlessRun demo;
    ProcessResult result = demo.run("--key-at 3 --dump 2:two.png --dump 4:four.png");
    EXPECT_EQ(result.exitCode, 42) << result.err;
    EXPECT_EQ(framesOf(result), 3);
    EXPECT_EQ(result.err,
              "mirravel-headless: --dump 4:four.png was not written: the run showed 3 frames\n");
    EXPECT_TRUE(std::filesystem::exists(demo.path("two.png")));
    EXPECT_FALSE(std::filesystem::exists(demo.path("four.png")));
}

}  // namespace
