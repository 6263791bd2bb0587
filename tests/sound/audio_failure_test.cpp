// Where the sound layer cannot reach the sound hardware, its message ends
// with the way to run without it, unless that way is the one that failed.

#include "platform/sound/midas.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* wayOut = " (set SDL_AUDIODRIVER=dummy to run without sound)";

struct AudioCase : NamedCase {
    const char* driver;
    bool diskFileIsAFolder;  // the disk driver cannot write its file
    const char* device;      // or null: the default one
    MIDASerrorCode code;
    const char* messageStart;
    bool hinted;  // the message ends with the way to run without sound
};

class AudioFailureTest : public SoundLayerTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioFailureTest, MessageSaysWhatFailedAndTheWayToRunWithoutSound) {
    const AudioCase& c = GetParam();
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    if (c.diskFileIsAFolder) {
        setenv("SDL_DISKAUDIOFILE", folder_.path().c_str(), 1);
    }
    if (c.device != nullptr) {
        setenv("MIRRAVEL_AUDIO_DEVICE", c.device, 1);
    }
    ASSERT_NE(MIDASstartup(), 0);
    ASSERT_NE(MIDASconfig(), 0);
    bool failed = MIDASinit() == 0 || MIDASstartBackgroundPlay(0) == 0;
    ASSERT_TRUE(failed);
    EXPECT_EQ(MIDASgetLastError(), c.code);
    std::string message = MIDASgetErrorMessage(MIDASgetLastError());
    EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << message;
    EXPECT_EQ(message.find(wayOut) != std::string::npos, c.hinted) << message;
    if (c.hinted) {
        ASSERT_GE(message.size(), std::string(wayOut).size());
        EXPECT_EQ(message.substr(message.size() - std::string(wayOut).size()), wayOut) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioFailureTest,
    ::testing::Values(
        AudioCase{"driver_that_does_not_exist", "no-such-driver", false, nullptr,
                  MIDAS_ERROR_AUDIO_DRIVER, "No audio driver could be started: ", true},
        AudioCase{"device_that_cannot_open", "disk", true, nullptr, MIDAS_ERROR_AUDIO_DEVICE,
                  "The audio device could not be opened: the default device: ", true},
        AudioCase{"device_that_does_not_exist", "dummy", false, "nowhere", MIDAS_ERROR_AUDIO_DEVICE,
                  "The audio device could not be opened: \"nowhere\": ", false},
        // A pasted name is quoted cut short.
        AudioCase{"device_with_a_long_name", "dummy", false,
                  "a-device-name-far-longer-than-any-message-should-echo-back",
                  MIDAS_ERROR_AUDIO_DEVICE,
                  "The audio device could not be opened: "
                  "\"a-device-name-far-longer-than-any-messag...\": ",
                  false}),
    CaseName());

}  // namespace
