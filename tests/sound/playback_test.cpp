// What the real sound layer hands its device, recorded through SDL's disk
// driver, against libopenmpt's own rendering of the same module.

#include "platform/sound/midas.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/xm_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The index of the first frame where two renderings differ, or the shorter
// length when one starts the other.
std::size_t firstDifference(const Samples& a, const Samples& b, std::size_t frames) {
    std::size_t end = std::min({a.size(), b.size(), frames * 2});
    auto [at, ignored] = std::mismatch(a.begin(), a.begin() + static_cast<long>(end), b.begin());
    return static_cast<std::size_t>(at - a.begin()) / 2;
}

class DeviceRecording : public SoundLayerTest {
  protected:
    // Brings the layer up on the disk driver with module loaded, then starts
    // background play and plays it at once, so that little silence comes first.
    MIDASplayHandle startPlaying(const ModuleBytes& module, int playOnce,
                                 unsigned bufferFrames = 0) {
        recordDeviceInto(recording_);
        EXPECT_NE(MIDASstartup(), 0);
        EXPECT_NE(MIDASconfig(), 0) << MIDASgetErrorMessage(MIDASgetLastError());
        EXPECT_NE(MIDASinit(), 0) << MIDASgetErrorMessage(MIDASgetLastError());
        module_ = MIDASloadModule(writeModule("a.xm", module).c_str());
        EXPECT_NE(module_, 0u) << MIDASgetErrorMessage(MIDASgetLastError());
        EXPECT_NE(MIDASstartBackgroundPlay(bufferFrames), 0)
            << MIDASgetErrorMessage(MIDASgetLastError());
        MIDASplayHandle play = MIDASplayModule(module_, playOnce);
        EXPECT_NE(play, 0u) << MIDASgetErrorMessage(MIDASgetLastError());
        return play;
    }

    // Closes the device and gives what it received, from its first sound on.
    Samples finishRecording() {
        MIDASstopBackgroundPlay();
        return fromFirstSound(readRecording(recording_));
    }

    std::string recording_ = folder_.file("device.raw");
    MIDASmodule module_ = 0;
};

struct RateCase : NamedCase {
    const char* rateSetting;  // null: the default rate
    int rate;
    unsigned bufferFrames;
};

class DevicePlaysTheModule : public DeviceRecording,
                             public ::testing::WithParamInterface<RateCase> {};

TEST_P(DevicePlaysTheModule, AsLibopenmptRendersItAndRepeatsIt) {
    const RateCase& c = GetParam();
    if (c.rateSetting != nullptr) {
        setenv("MIRRAVEL_AUDIO_RATE", c.rateSetting, 1);
    }
    ModuleBytes module = xmFixture(3);  // a song of 5.76 seconds
    std::size_t frames = static_cast<std::size_t>(c.rate) * 8;
    MIDASplayHandle play = startPlaying(module, 0, c.bufferFrames);
    waitForRecording(recording_, frames + static_cast<std::size_t>(c.rate));
    EXPECT_NE(MIDASisPlaying(play), 0);
    Samples received = finishRecording();

    ASSERT_GE(received.size(), frames * 2);
    Samples rendered = renderWithLibopenmpt(module, c.rate, true, frames);
    EXPECT_EQ(firstDifference(received, rendered, frames), frames);
    EXPECT_FALSE(isSilent(received, 0, frames));
    // The song's second time through.
    std::size_t rate = static_cast<std::size_t>(c.rate);
    EXPECT_FALSE(isSilent(received, 6 * rate, 8 * rate));
}

INSTANTIATE_TEST_SUITE_P(EachRate, DevicePlaysTheModule,
                         ::testing::Values(RateCase{"defaults", nullptr, 48000, 0},
                                           RateCase{"rate_22050_buffer_256", "22050", 22050, 256},
                                           RateCase{"rate_44100_buffer_4096", "44100", 44100,
                                                    4096}),
                         CaseName());

TEST_F(DeviceRecording, ASongPlayedOnceEndsInSilence) {
    ModuleBytes module = xmFixture(1);  // 1.92 seconds
    std::size_t frames = 48000 * 4;
    MIDASplayHandle play = startPlaying(module, 1);
    waitForRecording(recording_, frames + 48000);
    EXPECT_EQ(MIDASisPlaying(play), 0);
    Samples received = finishRecording();

    ASSERT_GE(received.size(), frames * 2);
    Samples rendered = renderWithLibopenmpt(module, 48000, false, frames);
    EXPECT_EQ(firstDifference(received, rendered, frames), frames);
    // libopenmpt lets the last row ring out for a tenth of a second.
    EXPECT_FALSE(isSilent(received, 0, 48000));
    EXPECT_TRUE(isSilent(received, 48000 * 5 / 2, frames));
}

TEST_F(DeviceRecording, PlayingTheModuleAgainStartsItFromTheTop) {
    ModuleBytes module = xmFixture(1);
    MIDASplayHandle first = startPlaying(module, 0);
    waitForRecording(recording_, 48000);
    // A stop and some silence, then the module once more, to its end: the
    // whole song must come last, not the rest of the first play.
    MIDASstopModule(first);
    waitForRecording(recording_, readRecording(recording_).size() / 2 + 24000);
    MIDASplayHandle again = MIDASplayModule(module_, 1);
    waitUntil([&] { return MIDASisPlaying(again) == 0; }, "the end of the second play");
    Samples received = finishRecording();

    Samples once = renderWithLibopenmpt(module, 48000, false, 48000 * 3);
    std::size_t songFrames = once.size() / 2;
    while (songFrames > 0 && isSilent(once, songFrames - 1, songFrames)) {
        --songFrames;
    }
    std::size_t end = received.size() / 2;
    while (end > 0 && isSilent(received, end - 1, end)) {
        --end;
    }
    ASSERT_GE(end, songFrames);
    // A rewound module ramps out the voices it was playing over its first
    // frames, against clicks; from then on it is the song from its top.
    std::size_t ramp = 480;
    Samples secondPlay(received.begin() + static_cast<long>((end - songFrames + ramp) * 2),
                       received.begin() + static_cast<long>(end * 2));
    Samples songAfterRamp(once.begin() + static_cast<long>(ramp * 2),
                          once.begin() + static_cast<long>(songFrames * 2));
    EXPECT_EQ(firstDifference(secondPlay, songAfterRamp, songFrames - ramp), songFrames - ramp);
}

struct EndCase : NamedCase {
    std::function<void(MIDASmodule, MIDASplayHandle)> end;
};

class EndingAPlay : public DeviceRecording, public ::testing::WithParamInterface<EndCase> {};

// After the play ends the device goes on, in silence.
TEST_P(EndingAPlay, SilencesTheDeviceAtOnce) {
    ModuleBytes module = xmFixture(1);
    MIDASplayHandle play = startPlaying(module, 0);
    waitForRecording(recording_, 48000);
    GetParam().end(module_, play);
    // The device may have rendered one more buffer before the stop that it
    // has not written yet: a second's silence is waited for past that too.
    std::size_t endedAt = readRecording(recording_).size() / 2;
    waitForRecording(recording_, endedAt + 2 * 48000);
    Samples received = finishRecording();

    std::size_t sounding = received.size() / 2;
    while (sounding > 0 && isSilent(received, sounding - 1, sounding)) {
        --sounding;
    }
    ASSERT_GT(sounding, 0u);
    EXPECT_GE(received.size() / 2 - sounding, std::size_t{48000});
    Samples rendered = renderWithLibopenmpt(module, 48000, true, sounding);
    EXPECT_EQ(firstDifference(received, rendered, sounding), sounding);
}

INSTANTIATE_TEST_SUITE_P(EachWay, EndingAPlay,
                         ::testing::Values(EndCase{"stop_module",
                                                   [](MIDASmodule, MIDASplayHandle play) {
                                                       EXPECT_NE(MIDASstopModule(play), 0);
                                                   }},
                                           EndCase{"free_module",
                                                   [](MIDASmodule module, MIDASplayHandle play) {
                                                       EXPECT_NE(MIDASfreeModule(module), 0);
                                                       EXPECT_EQ(MIDASisPlaying(play), 0);
                                                   }}),
                         CaseName());

}  // namespace
