// What a module player asks of the layer: a module's details, where a play
// stands, a pause that keeps the place, and a seek within the song.

#include "platform/sound/midas.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/xm_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

struct InfoCase : NamedCase {
    ModuleBytes module;
    const char* title;
    const char* type;
    const char* formatPart;
    double lengthSeconds;
    int channels;
    int orders;
};

class ModuleInfoTest : public SoundLayerTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(ModuleInfoTest, SaysWhatTheModuleIs) {
    const InfoCase& c = GetParam();
    ASSERT_NE(MIDASstartup(), 0);
    MIDASmodule module = MIDASloadModule(writeModule("song", c.module).c_str());
    ASSERT_NE(module, 0u) << MIDASgetErrorMessage(MIDASgetLastError());
    MIDASmoduleInfo info{};
    ASSERT_NE(MIDASgetModuleInfo(module, &info), 0);
    EXPECT_STREQ(info.title, c.title);
    EXPECT_STREQ(info.type, c.type);
    EXPECT_NE(std::string(info.format).find(c.formatPart), std::string::npos) << info.format;
    EXPECT_NEAR(info.lengthSeconds, c.lengthSeconds, 0.01);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.orders, c.orders);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleInfoTest,
    ::testing::Values(InfoCase{"xm", xmFixture(3), "fixture", "xm", "FastTracker", 5.76, 2, 3},
                      InfoCase{"mod", modFixture(), "fixture", "mod", "", 7.68, 4, 1}),
    CaseName());

class PlayerCalls : public SoundLayerTest {
  protected:
    // xmFixture(3): three orders of 1.92 s each.
    MIDASplayHandle startPlaying(int playOnce) {
        bringLayerUp();
        module_ = MIDASloadModule(writeModule("a.xm", xmFixture(3)).c_str());
        EXPECT_NE(module_, 0u) << MIDASgetErrorMessage(MIDASgetLastError());
        MIDASplayHandle play = MIDASplayModule(module_, playOnce);
        EXPECT_NE(play, 0u) << MIDASgetErrorMessage(MIDASgetLastError());
        return play;
    }

    static MIDASplayStatus statusOf(MIDASplayHandle play) {
        MIDASplayStatus status{};
        EXPECT_NE(MIDASgetPlayStatus(play, &status), 0)
            << MIDASgetErrorMessage(MIDASgetLastError());
        return status;
    }

    MIDASmodule module_ = 0;
};

TEST_F(PlayerCalls, APauseSilencesTheDeviceAndHoldsThePlace) {
    std::string recording = folder_.file("device.raw");
    recordDeviceInto(recording);
    MIDASplayHandle play = startPlaying(0);
    waitForRecording(recording, 48000);
    ASSERT_NE(MIDASpauseModule(play, 1), 0);
    MIDASplayStatus paused = statusOf(play);
    EXPECT_NE(paused.paused, 0);
    EXPECT_NE(MIDASisPlaying(play), 0);
    std::size_t pausedAt = readRecording(recording).size() / 2;
    // The device goes on asking for sound: a second of it later, the place
    // is the same and what it got was silence (after the buffer that may
    // have been under way).
    waitForRecording(recording, pausedAt + 48000 + 4096);
    EXPECT_EQ(statusOf(play).seconds, paused.seconds);
    EXPECT_TRUE(isSilent(readRecording(recording), pausedAt + 4096, pausedAt + 48000));

    ASSERT_NE(MIDASpauseModule(play, 0), 0);
    EXPECT_EQ(statusOf(play).paused, 0);
    std::size_t resumedAt = readRecording(recording).size() / 2;
    waitForRecording(recording, resumedAt + 48000);
    EXPECT_GT(statusOf(play).seconds, paused.seconds);
    EXPECT_FALSE(isSilent(readRecording(recording), resumedAt + 4096, resumedAt + 48000));
}

TEST_F(PlayerCalls, ASeekMovesThePlayWithinTheSong) {
    MIDASplayHandle play = startPlaying(1);
    ASSERT_NE(MIDASpauseModule(play, 1), 0);
    ASSERT_NE(MIDASsetPosition(play, 4.0), 0);
    MIDASplayStatus status = statusOf(play);
    // To a row's start: rows take 0.12 s, the third order starts at 3.84 s.
    EXPECT_NEAR(status.seconds, 4.0, 0.13);
    EXPECT_EQ(status.order, 2);
    EXPECT_EQ(status.pattern, 2);
    EXPECT_GE(status.row, 1);
    EXPECT_LE(status.row, 2);
    EXPECT_EQ(status.rows, 16);

    ASSERT_NE(MIDASsetPosition(play, -3.0), 0);
    EXPECT_EQ(statusOf(play).seconds, 0.0);
    EXPECT_EQ(statusOf(play).order, 0);

    // Past the end a play once ends; back within the song it sounds again.
    ASSERT_NE(MIDASpauseModule(play, 0), 0);
    ASSERT_NE(MIDASsetPosition(play, 100.0), 0);
    waitUntil([&] { return MIDASisPlaying(play) == 0; }, "the end of the song");
    ASSERT_NE(MIDASsetPosition(play, 1.0), 0);
    EXPECT_NE(MIDASisPlaying(play), 0);
    EXPECT_EQ(statusOf(play).order, 0);
}

}  // namespace
