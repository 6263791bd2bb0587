// Which module files the real sound layer loads, and that what it loads
// plays as libopenmpt renders it.

#include "platform/sound/midas.h"
#include "tests/sound/sound_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr int rate = 48000;

TEST_F(SoundLayerTest, PlaysAModuleOfAnotherFormatAsLibopenmptRendersIt) {
    ModuleBytes song = modFixture();
    std::string recording = folder_.file("device.raw");
    recordDeviceInto(recording);
    ASSERT_NE(MIDASstartup(), 0);
    ASSERT_NE(MIDASinit(), 0) << MIDASgetErrorMessage(MIDASgetLastError());
    // Loaded before the device starts, so that little silence comes first.
    MIDASmodule module = MIDASloadModule(writeModule("song.mod", song).c_str());
    ASSERT_NE(module, 0u) << MIDASgetErrorMessage(MIDASgetLastError());
    ASSERT_NE(MIDASstartBackgroundPlay(0), 0) << MIDASgetErrorMessage(MIDASgetLastError());
    ASSERT_NE(MIDASplayModule(module, 0), 0u) << MIDASgetErrorMessage(MIDASgetLastError());
    waitForRecording(recording, 2 * rate);
    MIDASstopBackgroundPlay();

    Samples received = fromFirstSound(readRecording(recording));
    Samples rendered = fromFirstSound(renderWithLibopenmpt(song, rate, true, rate));
    ASSERT_GE(received.size(), rendered.size());
    received.resize(rendered.size());
    EXPECT_EQ(received, rendered);
    EXPECT_GT(rendered.size(), std::size_t{rate});  // it sounds from near its start
}

}  // namespace
