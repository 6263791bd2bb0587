// The headless host's --step: a step too small for the single-precision scene
// clock to reach the end of both scenes would run for ever, so the host
// refuses it, with zero, negative, NaN and infinite ones, naming the smallest
// step it takes; that step and every larger one carry the clock to the end.

#include "tests/support/headless_run.h"

#include "tests/support/case_name.h"
#include "tests/support/process.h"

#include "gfx/timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

namespace {

// Whether a clock that starts at 0 and steps as the demo's scene clock does
// (a float, each frame the float nearest to it plus step) reaches limit.
bool clockReaches(double step, float limit) {
    float clock = 0.0f;
    while (clock < limit) {
        auto next = static_cast<float>(static_cast<double>(clock) + step);
        if (next == clock) {
            return false;
        }
        clock = next;
    }
    return true;
}

// The smallest step allowed, as the host names it when it refuses one.
double smallestStepNamed() {
    ProcessResult refusal = HeadlessRun().run("--step 0");
    std::string marker = "--step wants seconds from ";
    std::size_t at = refusal.err.find(marker);
    return at == std::string::npos ? std::nan("")
                                   : std::stod(refusal.err.substr(at + marker.size()));
}

struct StepCase : NamedCase {
    const char* step;
};

class RefusedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(RefusedStepTest, IsAUsageErrorThatNamesTheSmallestStep) {
    HeadlessRun demo;
    ProcessResult result = demo.run(std::string("--step ") + GetParam().step);
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_EQ(framesOf(result), -1);
    EXPECT_NE(result.err.find("--step wants seconds from 3.814697272730428e-06 (the smallest step "
                              "that carries the scene clock to " +
                              std::to_string(static_cast<int>(backgroundSceneSeconds)) +
                              " s) to 86400, not " + GetParam().step),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("usage:"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedStepTest,
                         ::testing::Values(StepCase{"zero", "0"}, StepCase{"negative_zero", "-0"},
                                           StepCase{"negative", "-0.5"}, StepCase{"nan", "nan"},
                                           StepCase{"infinite", "inf"},
                                           StepCase{"negative_infinite", "-inf"},
                                           StepCase{"one_microsecond", "0.000001"},
                                           StepCase{"half_the_spacing_at_101", "0x1p-18"},
                                           StepCase{"just_below_the_smallest", "0x1.00000008p-18"},
                                           StepCase{"more_than_a_day", "86401"}),
                         CaseName());

class AcceptedStepTest : public ::testing::TestWithParam<StepCase> {};

// A key waiting from the start keeps each run short.
TEST_P(AcceptedStepTest, RunsTheDemo) {
    HeadlessRun demo;
    ProcessResult result = demo.run(std::string("--key-at 0 --step ") + GetParam().step);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(framesOf(result), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AcceptedStepTest,
                         ::testing::Values(StepCase{"the_smallest", "3.814697272730428e-06"},
                                           StepCase{"the_smallest_in_hex", "0x1.0000000800001p-18"},
                                           StepCase{"four_microseconds", "0.000004"},
                                           StepCase{"a_day", "86400"}),
                         CaseName());

TEST(Step, TheSmallestStepCarriesTheClockThroughBothScenesAndTheOneBelowItDoesNot) {
    double smallest = smallestStepNamed();
    ASSERT_EQ(smallest, 0x1p-18 + 0x1p-47 + 0x1p-70);
    double below = std::nextafter(smallest, 0.0);
    EXPECT_TRUE(clockReaches(smallest, backgroundSceneSeconds));
    EXPECT_TRUE(clockReaches(smallest, logoSceneSeconds));
    EXPECT_FALSE(clockReaches(below, backgroundSceneSeconds));
}

}  // namespace
