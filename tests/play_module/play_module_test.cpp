// play-module's command line, run as a user runs it: help and wrong
// arguments are answered before the sound layer starts, so they work on a
// machine whose audio driver cannot start; a module plays once and ends.

#include "tests/support/case_name.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/xm_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A driver that cannot start: any use of the sound layer would fail.
const std::string withoutAudio = "SDL_AUDIODRIVER=no-such-driver ";

struct CommandCase : NamedCase {
    const char* arguments;
    int exitCode;
    bool usageOnStandardOutput;  // help: on standard output; otherwise on standard error
};

class PlayModuleCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PlayModuleCommandTest, PrintsTheUsageWithoutTouchingTheDevice) {
    const CommandCase& c = GetParam();
    ProcessResult result =
        runProcess(withoutAudio + shellQuoted(PLAY_MODULE) + " " + c.arguments, ".");
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    const std::string& usageStream = c.usageOnStandardOutput ? result.out : result.err;
    EXPECT_NE(usageStream.find("usage: play-module FILE\n"), std::string::npos) << usageStream;
    EXPECT_EQ(result.err.find("audio driver"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("Playing"), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayModuleCommandTest,
                         ::testing::Values(CommandCase{"long_help", "--help", 0, true},
                                           CommandCase{"short_help", "-h", 0, true},
                                           CommandCase{"no_file", "", 2, false},
                                           CommandCase{"two_files", "a.xm b.xm", 2, false},
                                           CommandCase{"unknown_option", "--loop", 2, false},
                                           CommandCase{"help_with_a_file", "--help a.xm", 2,
                                                       false}),
                         CaseName());

TEST(PlayModule, PlaysAModuleOnceAndEnds) {
    TemporaryFolder folder;
    folder.write("song.xm", xmFixture(1));  // about two seconds
    ProcessResult result = runProcess(
        "SDL_AUDIODRIVER=dummy " + shellQuoted(PLAY_MODULE) + " song.xm", folder.path().string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "Playing song.xm; press Enter to stop.\n");
}

TEST(PlayModule, AFileItCannotLoadIsAFailure) {
    ProcessResult result =
        runProcess("SDL_AUDIODRIVER=dummy " + shellQuoted(PLAY_MODULE) + " missing.xm", ".");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("play-module: loading: The module file could not be read"),
              std::string::npos)
        << result.err;
}

}  // namespace
