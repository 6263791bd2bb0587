// The real sound layer's failures: each gives zero, its own code and a
// message that says why.

#include "platform/sound/midas.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

namespace {

using Call = std::function<std::uint32_t()>;
constexpr std::uint32_t stepBeforeFailed = 99;

// The calls that lead up to a failing one; each returns the failing call's
// result, or stepBeforeFailed if one before it failed.
std::uint32_t afterStartup(const Call& call) {
    return MIDASstartup() != 0 ? call() : stepBeforeFailed;
}
std::uint32_t afterInit(const Call& call) {
    return afterStartup([&] { return MIDASinit() != 0 ? call() : stepBeforeFailed; });
}
std::uint32_t afterConfigAndInit(const Call& call) {
    return afterStartup(
        [&] { return MIDASconfig() != 0 && MIDASinit() != 0 ? call() : stepBeforeFailed; });
}
std::uint32_t afterBackgroundPlay(const Call& call) {
    return afterInit([&] { return MIDASstartBackgroundPlay(0) != 0 ? call() : stepBeforeFailed; });
}

std::uint32_t configWithRate(const char* rate) {
    setenv("MIRRAVEL_AUDIO_RATE", rate, 1);
    return afterStartup(MIDASconfig);
}

ModuleBytes cutShort(ModuleBytes bytes, std::size_t missing) {
    bytes.resize(bytes.size() - missing);
    return bytes;
}

// Two patterns of the same size, then the instrument; the module header
// takes 336 bytes.
ModuleBytes xmEndingInItsSecondPattern() {
    std::size_t patternSize = xmFixture(1).size() - xmFixture(0).size();
    std::size_t instrumentSize = xmFixture(0).size() - 336;
    return cutShort(xmFixture(2), patternSize / 2 + instrumentSize);
}

struct FailureCase {
    std::string name;
    // Makes the failing call, after those that lead up to it; the folder
    // holds a good module "a.xm".
    std::function<std::uint32_t(const TemporaryFolder& folder)> failingCall;
    MIDASerrorCode code;
    std::string messagePart;
};

// Names the case in test lists.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

// A case that loads a file holding bytes.
FailureCase loading(std::string name, ModuleBytes bytes, MIDASerrorCode code,
                    std::string messagePart) {
    auto load = [bytes](const TemporaryFolder& folder) {
        folder.write("module.xm", bytes);
        return afterStartup([&] { return MIDASloadModule(folder.file("module.xm").c_str()); });
    };
    return {std::move(name), load, code, std::move(messagePart)};
}

class LayerFailure : public SoundLayerTest, public ::testing::WithParamInterface<FailureCase> {
  protected:
    void SetUp() override {
        SoundLayerTest::SetUp();
        writeModule("a.xm", xmFixture(1));
    }
};

TEST_P(LayerFailure, givesZeroWithItsCodeAndMessage) {
    const FailureCase& c = GetParam();
    EXPECT_EQ(c.failingCall(folder_), 0u);
    EXPECT_EQ(MIDASgetLastError(), c.code);
    std::string message = MIDASgetErrorMessage(MIDASgetLastError());
    EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
}

using F = FailureCase;
using Folder = const TemporaryFolder&;

INSTANTIATE_TEST_SUITE_P(
    CallsOutOfOrder, LayerFailure,
    ::testing::Values(
        F{"loadBeforeStartup", [](Folder f) { return MIDASloadModule(f.file("a.xm").c_str()); },
          MIDAS_ERROR_NOT_STARTED, "MIDASloadModule was called before MIDASstartup"},
        F{"initBeforeStartup", [](Folder) { return std::uint32_t(MIDASinit()); },
          MIDAS_ERROR_NOT_STARTED, "MIDASinit was called before MIDASstartup"},
        F{"startupTwice", [](Folder) { return afterStartup(MIDASstartup); }, MIDAS_ERROR_CALL_ORDER,
          "MIDASstartup while the layer is up"},
        F{"configAfterInit", [](Folder) { return afterInit(MIDASconfig); }, MIDAS_ERROR_CALL_ORDER,
          "MIDASconfig after MIDASinit"},
        F{"initTwice", [](Folder) { return afterInit(MIDASinit); }, MIDAS_ERROR_CALL_ORDER,
          "MIDASinit a second time"},
        F{"backgroundPlayBeforeInit",
          [](Folder) { return afterStartup([] { return MIDASstartBackgroundPlay(0); }); },
          MIDAS_ERROR_CALL_ORDER, "MIDASstartBackgroundPlay before MIDASinit"},
        F{"backgroundPlayTwice",
          [](Folder) { return afterBackgroundPlay([] { return MIDASstartBackgroundPlay(0); }); },
          MIDAS_ERROR_CALL_ORDER, "MIDASstartBackgroundPlay while background play runs"},
        F{"playBeforeBackgroundPlay",
          [](Folder f) {
              return afterInit(
                  [&] { return MIDASplayModule(MIDASloadModule(f.file("a.xm").c_str()), 0); });
          },
          MIDAS_ERROR_CALL_ORDER, "MIDASplayModule before MIDASstartBackgroundPlay"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    BadArgumentsAndSettings, LayerFailure,
    ::testing::Values(
        F{"bufferNotAPowerOfTwo",
          [](Folder) { return afterInit([] { return MIDASstartBackgroundPlay(1000); }); },
          MIDAS_ERROR_BAD_ARGUMENT, "a buffer of 1000 frames"},
        F{"bufferTooLarge",
          [](Folder) { return afterInit([] { return MIDASstartBackgroundPlay(1u << 15); }); },
          MIDAS_ERROR_BAD_ARGUMENT, "a buffer of 32768 frames"},
        F{"noFileName",
          [](Folder) { return afterStartup([] { return MIDASloadModule(nullptr); }); },
          MIDAS_ERROR_BAD_ARGUMENT, "no file name"},
        F{"rateNotANumber", [](Folder) { return configWithRate("fast"); }, MIDAS_ERROR_BAD_SETTING,
          "MIRRAVEL_AUDIO_RATE is \"fast\""},
        F{"rateZero", [](Folder) { return configWithRate("0"); }, MIDAS_ERROR_BAD_SETTING,
          "MIRRAVEL_AUDIO_RATE is \"0\""},
        F{"rateNegative", [](Folder) { return configWithRate("-48000"); }, MIDAS_ERROR_BAD_SETTING,
          "a whole number from 8000 to 192000"},
        F{"rateTooHigh", [](Folder) { return configWithRate("192001"); }, MIDAS_ERROR_BAD_SETTING,
          "\"192001\""},
        F{"rateWithAUnit", [](Folder) { return configWithRate("48000Hz"); },
          MIDAS_ERROR_BAD_SETTING, "\"48000Hz\""}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    AudioDriverAndDevice, LayerFailure,
    ::testing::Values(F{"noSuchDriver",
                        [](Folder) {
                            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
                            return afterStartup(MIDASinit);
                        },
                        MIDAS_ERROR_AUDIO_DRIVER, "No audio driver could be started: "},
                      F{"noSuchDevice",
                        [](Folder) {
                            setenv("MIRRAVEL_AUDIO_DEVICE", "nowhere", 1);
                            return afterConfigAndInit([] { return MIDASstartBackgroundPlay(0); });
                        },
                        MIDAS_ERROR_AUDIO_DEVICE,
                        "The audio device could not be opened: \"nowhere\": "}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    ModuleFiles, LayerFailure,
    ::testing::Values(
        F{"missingFile",
          [](Folder f) {
              return afterStartup([&] { return MIDASloadModule(f.file("Missing.xm").c_str()); });
          },
          MIDAS_ERROR_FILE_READ, "Missing.xm: No such file or directory"},
        F{"directoryForAFile",
          [](Folder f) { return afterStartup([&] { return MIDASloadModule(f.path().c_str()); }); },
          MIDAS_ERROR_FILE_READ, "Is a directory"},
        F{"endlessFile",
          [](Folder) { return afterStartup([] { return MIDASloadModule("/dev/zero"); }); },
          MIDAS_ERROR_FILE_READ, "larger than 64 MiB"},
        loading("emptyFile", {}, MIDAS_ERROR_NOT_A_MODULE, "not a music module: "),
        loading("textFile", {'n', 'o', ' ', 'm', 'u', 's', 'i', 'c'}, MIDAS_ERROR_NOT_A_MODULE,
                "module.xm (libopenmpt: "),
        loading("xmWithoutPatterns", xmFixture(0), MIDAS_ERROR_NO_PATTERNS,
                "module.xm has no patterns"),
        loading("xmLackingItsLastByte", cutShort(xmFixture(1), 1), MIDAS_ERROR_TRUNCATED_MODULE,
                "module.xm ends within the sample data of instrument 1"),
        loading("xmEndingInItsSecondPattern", xmEndingInItsSecondPattern(),
                MIDAS_ERROR_TRUNCATED_MODULE, "module.xm ends within pattern 2")),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Handles, LayerFailure,
    ::testing::Values(
        F{"playNoModule",
          [](Folder) { return afterBackgroundPlay([] { return MIDASplayModule(0, 0); }); },
          MIDAS_ERROR_UNKNOWN_MODULE, "MIDASplayModule was given no module (handle 0)"},
        F{"playUnknownModule",
          [](Folder) { return afterBackgroundPlay([] { return MIDASplayModule(4242, 0); }); },
          MIDAS_ERROR_UNKNOWN_MODULE, "handle 4242, which is no loaded module"},
        F{"freeTwice",
          [](Folder f) {
              return afterStartup([&]() -> std::uint32_t {
                  MIDASmodule module = MIDASloadModule(f.file("a.xm").c_str());
                  return MIDASfreeModule(module) != 0
                             ? static_cast<std::uint32_t>(MIDASfreeModule(module))
                             : stepBeforeFailed;
              });
          },
          MIDAS_ERROR_UNKNOWN_MODULE, "MIDASfreeModule was given handle"},
        F{"stopUnknownPlay",
          [](Folder) { return afterStartup([] { return MIDASstopModule(77); }); },
          MIDAS_ERROR_UNKNOWN_PLAY, "handle 77, which is not playing"},
        F{"stopAPlayThatTheNextOneEnded",
          [](Folder f) {
              return afterBackgroundPlay([&] {
                  MIDASmodule module = MIDASloadModule(f.file("a.xm").c_str());
                  MIDASplayHandle first = MIDASplayModule(module, 0);
                  static_cast<void>(MIDASplayModule(module, 0));
                  return MIDASstopModule(first);
              });
          },
          MIDAS_ERROR_UNKNOWN_PLAY, "which is not playing"},
        F{"stopAPlayOfAFreedModule",
          [](Folder f) {
              return afterBackgroundPlay([&] {
                  MIDASmodule module = MIDASloadModule(f.file("a.xm").c_str());
                  MIDASplayHandle play = MIDASplayModule(module, 0);
                  MIDASfreeModule(module);
                  return MIDASstopModule(play);
              });
          },
          MIDAS_ERROR_UNKNOWN_PLAY, "which is not playing"},
        F{"stopAPlayAfterBackgroundPlayEnded",
          [](Folder f) {
              return afterBackgroundPlay([&] {
                  MIDASplayHandle play =
                      MIDASplayModule(MIDASloadModule(f.file("a.xm").c_str()), 0);
                  MIDASstopBackgroundPlay();
                  return MIDASstopModule(play);
              });
          },
          MIDAS_ERROR_UNKNOWN_PLAY, "which is not playing"}),
    CaseName());

// A file cut anywhere is refused, never played in part, and never crashes
// the loader.
TEST_F(SoundLayerTest, refusesAnXmModuleCutAtAnyLength) {
    ModuleBytes whole = xmFixture(2);
    ASSERT_NE(MIDASstartup(), 0);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::string path = writeModule(
            "cut.xm", ModuleBytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        ASSERT_EQ(MIDASloadModule(path.c_str()), 0u) << "cut to " << length << " bytes";
        int code = MIDASgetLastError();
        EXPECT_TRUE(code == MIDAS_ERROR_NOT_A_MODULE || code == MIDAS_ERROR_TRUNCATED_MODULE)
            << "cut to " << length << " bytes: " << MIDASgetErrorMessage(code);
    }
    std::string path = writeModule("whole.xm", whole);
    EXPECT_NE(MIDASloadModule(path.c_str()), 0u) << MIDASgetErrorMessage(MIDASgetLastError());
}

}  // namespace
