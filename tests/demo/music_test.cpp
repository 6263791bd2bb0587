// The music start as the demo meets it, through the headless host: a module
// that cannot be played ends the run before any frame, with the sound layer's
// message under the caption "Mirravel" (on standard error: the headless host
// shows no boxes) and exit code 42.

#include "tests/support/headless_run.h"
#include "tests/support/process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Music, MissingModuleEndsTheRunBeforeAnyFrame) {
    HeadlessRun demo;
    demo.remove("Mirravel.xm");
    ProcessResult result = demo.run();
    EXPECT_EQ(result.exitCode, 42);
    EXPECT_EQ(framesOf(result), 0);
    EXPECT_EQ(result.err.rfind("Mirravel: The module file could not be read", 0), 0U) << result.err;
    EXPECT_NE(result.err.find("Mirravel.xm"), std::string::npos) << result.err;
}

TEST(Music, FileThatIsNoModuleEndsTheRunBeforeAnyFrame) {
    HeadlessRun demo;
    demo.replace("Mirravel.xm", Bytes(4000, 'x'));
    ProcessResult result = demo.run();
    EXPECT_EQ(result.exitCode, 42);
    EXPECT_EQ(framesOf(result), 0);
    EXPECT_EQ(result.err.rfind("Mirravel: The file is not a music module", 0), 0U) << result.err;
}

TEST(Music, AudioDeviceThatCannotOpenSaysHowToRunWithoutSound) {
    HeadlessRun demo;
    // The disk driver cannot write its samples into a folder.
    ProcessResult result =
        runProcess("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=. " + shellQuoted(MIRRAVEL_HEADLESS),
                   demo.path(""));
    EXPECT_EQ(result.exitCode, 42);
    EXPECT_EQ(framesOf(result), 0);
    EXPECT_EQ(result.err.rfind("Mirravel: The audio device could not be opened: ", 0), 0U)
        << result.err;
    std::string wayOut = "(set SDL_AUDIODRIVER=dummy to run without sound)\n";
    ASSERT_GE(result.err.size(), wayOut.size());
    EXPECT_EQ(result.err.substr(result.err.size() - wayOut.size()), wayOut) << result.err;
}

TEST(Music, MissingAudioDriverEndsTheRunBeforeAnyFrame) {
    HeadlessRun demo;
    ProcessResult result = runProcess(
        "SDL_AUDIODRIVER=no-such-driver " + shellQuoted(MIRRAVEL_HEADLESS), demo.path(""));
    EXPECT_EQ(result.exitCode, 42);
    EXPECT_EQ(framesOf(result), 0);
    EXPECT_EQ(result.err.rfind("Mirravel: ", 0), 0U) << result.err;
}

}  // namespace
