// The demo's course through the headless host: scene lengths at a fixed frame
// step, key presses, missing and short pictures, and what the frames show.

#include "tests/demo/frames_at_default_step.h"
#include "tests/support/headless_run.h"
#include "tests/support/process.h"

#include "tests/support/case_name.h"

#include "gfx/screen.h"
#include "gfx/timeline.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace {

struct RunCase : NamedCase {
    const char* arguments;
    const char* missingFile;  // or null
    // Frames shown over the whole run, both scenes together.
    long frames;
    int exitCode;
};

class DemoRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(DemoRunTest, DrawsTheFramesAndExitsWithTheCode) {
    const RunCase& c = GetParam();
    HeadlessRun demo;
    if (c.missingFile != nullptr) {
        demo.remove(c.missingFile);
    }
    ProcessResult result = demo.run(c.arguments);
    EXPECT_EQ(framesOf(result), c.frames) << result.err;
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
}

// Key frames count from the start of the run, not of the scene, so 6500 tests scene 2 only while
// backgroundFrames stays below it. A key in scene 1 ends the run with no frame of scene 2, hence
// 100 in all. With a step of 200 the clock passes the end of either scene at once, which leaves
// one frame each. A missing picture costs its own scene and gives 42, while a missing font changes
// neither the frames nor the exit code.
INSTANTIATE_TEST_SUITE_P(
    Cases, DemoRunTest,
    ::testing::Values(
        RunCase{"full_run", "", nullptr, backgroundFrames + logoFrames, 0},
        RunCase{"key_waiting_from_the_start_shows_no_frame", "--key-at 0", nullptr, 0, 0},
        RunCase{"key_in_scene_1_ends_both_scenes", "--key-at 100", nullptr, 100, 0},
        RunCase{"key_in_scene_2_ends_it", "--key-at 6500", nullptr, 6500, 0},
        // A key press stays waiting: of two, the earliest counts, in any order.
        RunCase{"earliest_of_two_keys_counts", "--key-at 300 --key-at 100", nullptr, 100, 0},
        RunCase{"scene_lengths_follow_the_timer", "--step 0.5", nullptr,
                sceneFrames(backgroundSceneSeconds, 0.5) + sceneFrames(logoSceneSeconds, 0.5), 0},
        RunCase{"a_long_step_still_draws_a_frame_each", "--step 200", nullptr, 2, 0},
        RunCase{"missing_background_shows_nothing", "", "Tempel.raw", 0, 42},
        RunCase{"missing_logo_ends_after_scene_1", "", "Quorvane.raw", backgroundFrames, 42},
        RunCase{"missing_font_is_no_failure", "", "Dividivor.raw", backgroundFrames + logoFrames,
                0}),
    CaseName());

TEST(DemoRun, ShortBackgroundShowsNothing) {
    HeadlessRun demo;
    Bytes shortPicture = dataFile("Tempel.raw");
    // One byte less is the smallest cut there is, so even a nearly whole picture must be refused.
    shortPicture.pop_back();
    demo.replace("Tempel.raw", shortPicture);
    ProcessResult result = demo.run();
    EXPECT_EQ(framesOf(result), 0);
    EXPECT_EQ(result.exitCode, 42);
    EXPECT_EQ(result.err, "");  // a picture that fails to load shows no message
}

TEST(DemoRun, FramesShowThePicturesPixelForPixel) {
    HeadlessRun demo;
    // The late frame is drawn once the text has left the band; the logo's is
    // the first of scene 2.
    ProcessResult result =
        demo.run("--dump 1:first.png --dump " + std::to_string(textGoneFrame) +
                 ":late.png --dump " + std::to_string(backgroundFrames + 1) + ":logo.png");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    Bytes background = dataFile("Tempel.raw");
    // In frame 1 the text starts at column -1 and lies over the top glyphHeight rows, so only the
    // rows below can match the file.
    EXPECT_EQ(rows(demo.frame("first.png"), glyphHeight, screenHeight),
              rows(background, glyphHeight, screenHeight));
    // With the text gone the whole picture is compared, band included.
    EXPECT_EQ(demo.frame("late.png"), background);
    EXPECT_EQ(demo.frame("logo.png"), dataFile("Quorvane.raw"));
}

TEST(DemoRun, GraphicsErrorIsReportedAndEndsTheRun) {
    HeadlessRun demo;
    ProcessResult result = demo.run("--fail-at 3");
    EXPECT_EQ(result.exitCode, 42);
    // The third graphics operation comes before the first frame is shown, so the count stays at 0.
    EXPECT_EQ(framesOf(result), 0);
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // report be the first thing on standard error.
    EXPECT_EQ(result.err.rfind("Mirravel: injected failure", 0), 0U) << result.err;
}

TEST(DemoRun, BadCommandLineIsRefused) {
    HeadlessRun demo;
    // Each entry breaks a different rule: "--step" lacks its value, 1e300 is a valid double but
    // too large a step, "0:a.png" names a frame before the first, which is 1, and "5" gives no
    // file. Zero is refused for --fail-at although --key-at takes it.
    for (const char* arguments :
         {"--step", "--step -1", "--step 0", "--step 1e300", "--key-at x", "--key-at ' 5'",
          "--key-at +5", "--dump 0:a.png", "--dump 5", "--fail-at 0", "--frobnicate 1"}) {
        ProcessResult result = demo.run(arguments);
        // Exit code 2 keeps a refused command line apart from a run that failed, which gives 42.
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.err.find("usage:"), std::string::npos) << arguments;
    }
}

}  // namespace
