// play-module run as a user runs it: its command line answered before the
// sound layer starts; each file read and checked before the sound device
// opens; each song's details; and in a terminal the position line and the
// keys that pause, seek, skip and quit, the terminal left as it was.

#include "tests/play_module/terminal_run.h"
#include "tests/support/case_name.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/xm_fixture.h"

#include <sys/stat.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// A driver that cannot start: any use of the sound device would fail.
const std::string withoutAudio = "SDL_AUDIODRIVER=no-such-driver ";
const std::string dummyAudio = "SDL_AUDIODRIVER=dummy ";

struct CommandCase : NamedCase {
    const char* arguments;
    const char* complaint;  // the line before the usage on standard error
};

class PlayModuleCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PlayModuleCommandTest, RefusesAWrongCommandLineWithoutTouchingTheDevice) {
    const CommandCase& c = GetParam();
    ProcessResult result =
        runProcess(withoutAudio + shellQuoted(PLAY_MODULE) + " " + c.arguments, ".");
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_EQ(result.err.find(std::string("play-module: ") + c.complaint +
                              "\nusage: play-module [--loop] FILE...\n"),
              0U)
        << result.err;
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayModuleCommandTest,
    ::testing::Values(CommandCase{"no_file", "", "give at least one module file"},
                      CommandCase{"loop_alone", "--loop", "give at least one module file"},
                      CommandCase{"unknown_option", "--lop a.xm", "unknown option --lop"},
                      CommandCase{"unknown_short_option", "a.xm -x", "unknown option -x"}),
    CaseName());

TEST(PlayModule, HelpNamesEveryOptionAndKey) {
    ProcessResult result = runProcess(withoutAudio + shellQuoted(PLAY_MODULE) + " --help", ".");
    EXPECT_EQ(result.exitCode, 0);
    for (const char* part : {"--loop", "space", "left, right", "n, p", "q, Enter"}) {
        EXPECT_NE(result.out.find(part), std::string::npos) << part;
    }
}

const std::string missingFile = "No such file or directory";

// What a message adds to a file that is not there: the folder it was looked for in.
std::string lookedIn(const TemporaryFolder& folder) {
    return " in " + std::filesystem::canonical(folder.path()).string() +
           " (files are read from the folder the program is started in)";
}

struct UnreadableCase : NamedCase {
    const char* driver;
    const char* file;  // "fifo" is a FIFO that no one writes
    const char* reason;
};

class UnreadableFileTest : public ::testing::TestWithParam<UnreadableCase> {};

// Read and checked before the device opens: reported as what it is, also
// where no sound could start, and without waiting for a writer.
TEST_P(UnreadableFileTest, IsReportedAsSuchBeforeTheSoundStarts) {
    const UnreadableCase& c = GetParam();
    TemporaryFolder folder;
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    ProcessResult result = runProcess(std::string("SDL_AUDIODRIVER=") + c.driver + " timeout 20 " +
                                          shellQuoted(PLAY_MODULE) + " " + c.file,
                                      folder.path().string());
    EXPECT_EQ(result.exitCode, 1) << result.err;
    std::string reason = c.reason;
    if (reason == missingFile) {
        reason += lookedIn(folder);
    }
    EXPECT_EQ(result.err, std::string("play-module: loading: The module file could not be read: ") +
                              c.file + ": " + reason + "\n");
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFileTest,
                         ::testing::Values(UnreadableCase{"missing_file_without_sound",
                                                          "no-such-driver", "missing.xm",
                                                          "No such file or directory"},
                                           UnreadableCase{"fifo_without_sound", "no-such-driver",
                                                          "fifo", "a FIFO, not a regular file"},
                                           UnreadableCase{"fifo_with_sound", "dummy", "fifo",
                                                          "a FIFO, not a regular file"}),
                         CaseName());

const char* const fixtureDetails =
    "  title     fixture\n"
    "  format    FastTracker 2 v1.04 (xm)\n"
    "  length    0:01.9\n"
    "  channels  2\n";

// Away from a terminal: each song's details once, no position line, each
// played to its end; a file that cannot be read is reported and skipped.
TEST(PlayModule, PlaysEachFileToItsEndAndSaysWhatItPlays) {
    TemporaryFolder folder;
    folder.write("a.xm", xmFixture(1));  // 1.92 seconds
    folder.write("b.xm", xmFixture(1));
    ProcessResult result = runProcess(
        dummyAudio + shellQuoted(PLAY_MODULE) + " a.xm missing.xm b.xm", folder.path().string());
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_EQ(result.out, std::string("Playing a.xm (1 of 3)\n") + fixtureDetails +
                              "Playing b.xm (3 of 3)\n" + fixtureDetails);
    EXPECT_EQ(result.err, "play-module: loading: The module file could not be read: missing.xm: " +
                              missingFile + lookedIn(folder) + "\n");
}

// Titles come from the file: control characters in them must not reach the
// terminal, where they could move the cursor or retitle the window.
TEST(PlayModule, ShowsATitleWithoutItsControlCharacters) {
    TemporaryFolder folder;
    ModuleBytes module = xmFixture(1);
    const std::string title = "\x1b]0;x\x07\x1b[2J";
    std::copy(title.begin(), title.end(), module.begin() + 17);
    folder.write("a.xm", module);
    ProcessResult result =
        runProcess(dummyAudio + shellQuoted(PLAY_MODULE) + " a.xm", folder.path().string());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find('\x07'), std::string::npos) << result.out;
}

// The time of the last position line on screen, -1 if none.
double lastTime(const std::string& screen) {
    std::size_t at = screen.rfind("\x1b[K  ");
    int minutes = 0;
    double seconds = 0;
    if (at == std::string::npos ||
        std::sscanf(screen.c_str() + at + 5, "%d:%lf", &minutes, &seconds) != 2) {
        return -1;
    }
    return minutes * 60 + seconds;
}

class TerminalTest : public ::testing::Test {
  protected:
    TerminalTest() {
        folder_.write("a.xm", xmFixture(1));     // 1.92 seconds
        folder_.write("long.xm", xmFixture(8));  // 15.36 seconds
    }

    TerminalRun start(const std::string& arguments) const {
        return TerminalRun("env " + dummyAudio + shellQuoted(PLAY_MODULE) + " " + arguments,
                           folder_.path().string());
    }

    // The terminal is as the shell left it: lines and echo.
    static void expectTerminalRestored(const TerminalRun& run) {
        termios settings = run.settings();
        EXPECT_NE(settings.c_lflag & ICANON, 0U);
        EXPECT_NE(settings.c_lflag & ECHO, 0U);
    }

    TemporaryFolder folder_;
};

TEST_F(TerminalTest, ShowsTheSongThenWhereItIsAndEndsWithIt) {
    TerminalRun run = start("a.xm");
    EXPECT_EQ(run.exitCode(), 0) << run.screen();
    std::string screen = run.screen();
    // The terminal turns each newline into a carriage return and a newline.
    std::string details = std::string("Playing a.xm\n") + fixtureDetails;
    std::string shown;
    for (char c : details) {
        shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(screen.find(shown), 0U) << screen;
    EXPECT_NE(screen.find("\r\x1b[K  0:00.0 / 0:01.9  order 1/1  pattern 0  row 0/16"),
              std::string::npos)
        << screen;
    EXPECT_GT(lastTime(screen), 1.0) << screen;
    expectTerminalRestored(run);
}

struct KeyCase : NamedCase {
    const char* arguments;
    // Each key typed once the screen shows the text before it.
    std::vector<std::pair<std::string, std::string>> steps;
    std::string finally;  // on the screen after the last key
};

class KeyTest : public TerminalTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, DoesWhatItSays) {
    const KeyCase& c = GetParam();
    TerminalRun run = start(c.arguments);
    for (const auto& [shown, key] : c.steps) {
        std::size_t from = run.screen().size();
        ASSERT_TRUE(run.waitFor(shown, from == 0 ? 0 : from)) << shown << "\n" << run.screen();
        run.type(key);
    }
    std::size_t from = run.screen().size();
    EXPECT_TRUE(c.finally.empty() || run.waitFor(c.finally, from)) << c.finally << run.screen();
    run.type("q");
    EXPECT_EQ(run.exitCode(), 0) << run.screen();
    expectTerminalRestored(run);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTest,
    ::testing::Values(
        KeyCase{"q_quits", "--loop long.xm", {{"row ", "q"}}, ""},
        KeyCase{"enter_quits", "--loop long.xm", {{"row ", "\r"}}, ""},
        KeyCase{"ctrl_c_quits", "--loop long.xm", {{"row ", "\x03"}}, ""},
        // Resumed, a line without "paused" follows.
        KeyCase{
            "space_pauses_and_resumes", "long.xm", {{"row ", " "}, {"paused", " "}}, "/16\r\x1b[K"},
        KeyCase{"n_plays_the_next_file", "long.xm a.xm", {{"row ", "n"}}, "Playing a.xm (2 of 2)"},
        KeyCase{"p_plays_the_previous_file",
                "a.xm long.xm",
                {{"Playing long.xm (2 of 2)", "p"}},
                "Playing a.xm (1 of 2)"},
        KeyCase{
            "p_on_the_first_file_plays_it_again", "long.xm", {{"row ", "p"}}, "Playing long.xm"},
        // The song of 1.92 s comes round again instead of ending.
        KeyCase{"loop_repeats_the_song", "--loop a.xm", {{" 0:01.", ""}}, " 0:00."}),
    CaseName());

// Seeks are made while paused, so that only they move the time.
TEST_F(TerminalTest, TheArrowsSeekFiveSeconds) {
    TerminalRun run = start("long.xm");
    ASSERT_TRUE(run.waitFor("row ")) << run.screen();
    run.type(" ");
    ASSERT_TRUE(run.waitFor("paused")) << run.screen();
    double before = lastTime(run.screen());
    run.type("\x1b[C");
    ASSERT_TRUE(run.waitFor([&](const std::string& s) { return lastTime(s) > before + 4.5; }))
        << run.screen();
    EXPECT_LT(lastTime(run.screen()), before + 5.2);
    // Application-mode arrows, as some terminals send them.
    run.type("\x1bOD");
    ASSERT_TRUE(run.waitFor([&](const std::string& s) { return lastTime(s) < before + 0.5; }))
        << run.screen();
    run.type("q");
    EXPECT_EQ(run.exitCode(), 0);
}

}  // namespace
