// Every hand-run program answers -h, --help and --version on standard output
// with exit code 0, before it touches a file, a window or a sound device, and
// calls an option it does not know by that name, exit code 2.

#include "tests/support/case_name.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

struct ProgramCase : NamedCase {
    const char* program;
    const char* called;  // as --version names it
    const char* usage;   // the start of its usage
};

class ProgramOptionsTest : public ::testing::TestWithParam<ProgramCase> {};

// Neither a sound driver nor a display could start: answering must not need one.
ProcessResult runAlone(const ProgramCase& c, const std::string& arguments) {
    return runProcess("SDL_AUDIODRIVER=no-such-driver DISPLAY= WAYLAND_DISPLAY= " +
                          shellQuoted(c.program) + " " + arguments,
                      ".");
}

TEST_P(ProgramOptionsTest, AnswersHelpOnStandardOutput) {
    const ProgramCase& c = GetParam();
    for (const char* help : {"-h", "--help"}) {
        ProcessResult result = runAlone(c, help);
        EXPECT_EQ(result.exitCode, 0) << help << result.err;
        EXPECT_EQ(result.out.find(c.usage), 0U) << help << result.out;
        EXPECT_EQ(result.err, "") << help;
    }
}

TEST_P(ProgramOptionsTest, AnswersVersionOnStandardOutput) {
    const ProgramCase& c = GetParam();
    ProcessResult result = runAlone(c, "--version");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, std::string(c.called) + " (Mirravel) " + MIRRAVEL_VERSION + "\n");
}

TEST_P(ProgramOptionsTest, CallsAnUnknownOptionSo) {
    const ProgramCase& c = GetParam();
    // Last on the line too, where it might be taken for one missing its value.
    for (const char* arguments : {"--foo", "--foo x"}) {
        ProcessResult result = runAlone(c, arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_EQ(result.err.find(std::string(c.called) + ": unknown option --foo\n"), 0U)
            << arguments << result.err;
        EXPECT_EQ(result.out, "") << arguments;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramOptionsTest,
    ::testing::Values(ProgramCase{"headless_host", MIRRAVEL_HEADLESS, "mirravel-headless",
                                  "usage: mirravel-headless "},
                      ProgramCase{"play_module", PLAY_MODULE, "play-module", "usage: play-module "},
                      ProgramCase{"show_picture", SHOW_PICTURE, "show-picture",
                                  "usage: show-picture "}),
    CaseName());

}  // namespace
