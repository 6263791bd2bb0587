// startMusic and stopMusic against a sound layer that records its calls.

#include "music/music.h"
#include "tests/music/recording_midas.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The order matters: each case expects a prefix of this list, and the cases compare whole vectors.
// The last entry's 0x11 is the recorder's default loadedModule as hex() prints it.
const Calls allStartCalls = {
    "MIDASstartup()",
    "MIDASconfig()",
    "MIDASinit()",
    "MIDASstartBackgroundPlay(0)",
    "MIDASloadModule(Mirravel.xm)",
    "MIDASplayModule(0x11, 0)",
};

// The failing call counts too, since the recorder notes a call before failing it: a failing
// MIDASconfig expects firstStartCalls(2), startup and config. A count above 6 would run past the
// list.
Calls firstStartCalls(std::size_t count) {
    return Calls(allStartCalls.begin(), allStartCalls.begin() + static_cast<long>(count));
}

struct MusicCase : NamedCase {
    std::string failingCall;
    MIDASplayHandle playHandle;
    bool started;
    Calls startCalls;
    Calls stopCalls;
};

const Calls closeCalls = {"MIDASstopBackgroundPlay()", "MIDASclose()"};

// Takes its list by value, so the caller's list stays as it was.
Calls withClose(Calls calls) {
    calls.insert(calls.end(), closeCalls.begin(), closeCalls.end());
    return calls;
}

class MusicStartAndStop : public ::testing::TestWithParam<MusicCase> {
  protected:
    // The recorder and the music handles outlive a test. The recorder can be replaced here, but
    // the handles are only checked, so every case has to end in stopMusic().
    void SetUp() override {
        recordingMidas() = RecordingMidas{};
        ASSERT_EQ(musicHandles().module, 0u) << "the last case left a module behind";
        ASSERT_EQ(musicHandles().playHandle, 0u) << "the last case left a play behind";
    }
};

TEST_P(MusicStartAndStop, MakesTheCallsOfEachStepAndUndoesThem) {
    const MusicCase& c = GetParam();
    RecordingMidas& midas = recordingMidas();
    midas.failingCall = c.failingCall;
    midas.playHandle = c.playHandle;

    EXPECT_EQ(startMusic(), c.started);
    EXPECT_EQ(midas.calls, c.startCalls);
    // Loading is the fifth call, so five expected calls mean it was reached; load_fails also has
    // five, hence the check of the failing name.
    bool loaded = c.startCalls.size() >= 5 && c.failingCall != "MIDASloadModule";
    EXPECT_EQ(musicHandles().module, loaded ? midas.loadedModule : 0);
    EXPECT_EQ(musicHandles().playHandle, c.startCalls.size() == 6 ? c.playHandle : 0);

    // Leaves failingCall set, so the stop runs under the same failure and its calls are compared
    // on their own.
    midas.calls.clear();
    stopMusic();
    EXPECT_EQ(midas.calls, c.stopCalls);
    EXPECT_EQ(musicHandles().module, 0u);
    EXPECT_EQ(musicHandles().playHandle, 0u);
}

// Cases that fail early still offer the handle 0x22, so a start that wrongly went on to play would
// leave a non-zero handle.
INSTANTIATE_TEST_SUITE_P(
    EachStep, MusicStartAndStop,
    ::testing::Values(
        MusicCase{"startup_fails", "MIDASstartup", 0x22, false, firstStartCalls(1), closeCalls},
        MusicCase{"config_fails", "MIDASconfig", 0x22, false, firstStartCalls(2), closeCalls},
        MusicCase{"init_fails", "MIDASinit", 0x22, false, firstStartCalls(3), closeCalls},
        MusicCase{"background_play_fails", "MIDASstartBackgroundPlay", 0x22, false,
                  firstStartCalls(4), closeCalls},
        MusicCase{"load_fails", "MIDASloadModule", 0x22, false, firstStartCalls(5), closeCalls},
        // A play that does not start goes unnoticed; the module is still freed.
        MusicCase{"play_gives_zero", "", 0, true, allStartCalls,
                  withClose({"MIDASfreeModule(0x11)"})},
        MusicCase{"every_step_succeeds", "", 0x22, true, allStartCalls,
                  withClose({"MIDASstopModule(0x22)", "MIDASfreeModule(0x11)"})}),
    CaseName());

// Runs without the fixture, so it resets the recorder itself.
TEST(MusicStop, WithoutAStartOnlyClosesTheLayer) {
    recordingMidas() = RecordingMidas{};
    stopMusic();
    EXPECT_EQ(recordingMidas().calls, closeCalls);
}

}  // namespace
