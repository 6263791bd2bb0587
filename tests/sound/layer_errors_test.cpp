// The real sound layer's failures: each gives zero, its own code and a
// message that says why.

#include "platform/sound/midas.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/xm_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Call = std::function<std::uint32_t()>;
// Not zero, so a case whose lead-up breaks fails the test's check for a zero result, where a plain
// 0 would pass for the failure the case is after.
constexpr std::uint32_t stepBeforeFailed = 99;

// The calls that lead up to a failing one; each returns the failing call's
// result, or stepBeforeFailed if one before it failed.
std::uint32_t afterStartup(const Call& call) {
    // A zero can come only from call itself: when MIDASstartup fails, call is not made and the
    // result is 99.
    return MIDASstartup() != 0 ? call() : stepBeforeFailed;
}
std::uint32_t afterInit(const Call& call) {
    // The lambda holds call by reference, which works because afterStartup runs it before
    // returning. MIDASconfig is left out, so the layer runs here on whatever settings it has
    // without that call.
    return afterStartup([&] { return MIDASinit() != 0 ? call() : stepBeforeFailed; });
}
// MIDASconfig goes before MIDASinit because the reverse order is an error of its own, as the case
// config_after_init shows. The && stops at the first of the two that fails, so MIDASinit is not
// tried after a failed MIDASconfig.
std::uint32_t afterConfigAndInit(const Call& call) {
    return afterStartup(
        [&] { return MIDASconfig() != 0 && MIDASinit() != 0 ? call() : stepBeforeFailed; });
}
// Builds on afterInit, so three calls must succeed before call runs: MIDASstartup, MIDASinit and
// MIDASstartBackgroundPlay. A case that calls MIDASstartBackgroundPlay in call is therefore making
// its second such call.
std::uint32_t afterBackgroundPlay(const Call& call) {
    return afterInit([&] { return MIDASstartBackgroundPlay(0) != 0 ? call() : stepBeforeFailed; });
}

std::uint32_t configWithRate(const char* rate) {
    // Set before the layer starts, so that MIDASconfig finds it; the 1 replaces a rate already in
    // the environment.
    setenv("MIRRAVEL_AUDIO_RATE", rate, 1);
    // MIDASconfig is the failing call here: a bad rate has to be refused by it, not by
    // MIDASstartup, which would give 99, nor only later when sound is opened.
    return afterStartup(MIDASconfig);
}

// Works on its own copy, so the caller's bytes keep their length. missing must not exceed
// bytes.size(): the subtraction is unsigned and would wrap round to a huge size.
ModuleBytes cutShort(ModuleBytes bytes, std::size_t missing) {
    bytes.resize(bytes.size() - missing);
    return bytes;
}

// Two patterns of the same size, then the instrument; the module header
// takes 336 bytes.
ModuleBytes xmEndingInItsSecondPattern() {
    // The fixtures with one pattern and with none differ by just that pattern, so their difference
    // is its size.
    std::size_t patternSize = xmFixture(1).size() - xmFixture(0).size();
    // Without patterns only the header and the instrument are left, so taking off the header's 336
    // bytes gives the instrument.
    std::size_t instrumentSize = xmFixture(0).size() - 336;
    // Cuts from the end: first the whole instrument, then half of the second pattern, rounded
    // down. If a pattern took 101 bytes, 50 would go and 51 stay, so the file ends inside pattern
    // 2 with pattern 1 intact.
    return cutShort(xmFixture(2), patternSize / 2 + instrumentSize);
}

// One row of the tables below. The name that CaseName() reports sits in the NamedCase base, so it
// comes first in a row's braces, ahead of the members here.
struct FailureCase : NamedCase {
    // Makes the failing call, after those that lead up to it; the folder
    // holds a good module "a.xm".
    std::function<std::uint32_t(const TemporaryFolder& folder)> failingCall;
    // What MIDASgetLastError must give right after the failing call.
    MIDASerrorCode code;
    // May stand anywhere in the message, so a folder's path before it or a library's own words
    // after it do not matter.
    std::string messagePart;
};

// A case that loads a file holding bytes.
FailureCase loading(const char* name, const ModuleBytes& bytes, MIDASerrorCode code,
                    std::string messagePart) {
    // bytes is captured by value because the tables are built long before the tests run: the
    // arguments given to loading are gone by then, and a reference would dangle.
    auto load = [bytes](const TemporaryFolder& folder) {
        // Each such case uses the same file name, which is why the expected messages can speak of
        // module.xm.
        folder.write("module.xm", bytes);
        return afterStartup([&] { return MIDASloadModule(folder.file("module.xm").c_str()); });
    };
    return {name, load, code, std::move(messagePart)};
}

class LayerFailure : public SoundLayerTest, public ::testing::WithParamInterface<FailureCase> {
  protected:
    void SetUp() override {
        // The override hides the base's SetUp, so it has to be called here, and before the folder
        // is used.
        SoundLayerTest::SetUp();
        // A module with one pattern that loads without error, so that a case using it fails for
        // its own reason and not for the file's. The case file_too_large changes it in place.
        writeModule("a.xm", xmFixture(1));
    }
};

TEST_P(LayerFailure, GivesZeroWithItsCodeAndMessage) {
    const FailureCase& c = GetParam();
    // A result of 99 here means that a call leading up to the failing one went wrong, not that the
    // failing call succeeded.
    EXPECT_EQ(c.failingCall(folder_), 0u);
    EXPECT_EQ(MIDASgetLastError(), c.code);
    // The message is fetched by the code just checked, with no other layer call in between that
    // could put a new error in its place.
    std::string message = MIDASgetErrorMessage(MIDASgetLastError());
    EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
}

using F = FailureCase;
using Folder = const TemporaryFolder&;

// Each row makes a call either before the one it depends on or a second time. A call passed
// straight to a helper is the repeated or late one: afterStartup(MIDASstartup) starts the layer
// and then tries to start it again.
INSTANTIATE_TEST_SUITE_P(
    CallsOutOfOrder, LayerFailure,
    ::testing::Values(
        F{"load_before_startup", [](Folder f) { return MIDASloadModule(f.file("a.xm").c_str()); },
          MIDAS_ERROR_NOT_STARTED, "MIDASloadModule was called before MIDASstartup"},
        F{"init_before_startup", [](Folder) { return std::uint32_t(MIDASinit()); },
          MIDAS_ERROR_NOT_STARTED, "MIDASinit was called before MIDASstartup"},
        F{"startup_twice", [](Folder) { return afterStartup(MIDASstartup); },
          MIDAS_ERROR_CALL_ORDER, "MIDASstartup while the layer is up"},
        F{"config_after_init", [](Folder) { return afterInit(MIDASconfig); },
          MIDAS_ERROR_CALL_ORDER, "MIDASconfig after MIDASinit"},
        F{"init_twice", [](Folder) { return afterInit(MIDASinit); }, MIDAS_ERROR_CALL_ORDER,
          "MIDASinit a second time"},
        F{"background_play_before_init",
          [](Folder) { return afterStartup([] { return MIDASstartBackgroundPlay(0); }); },
          MIDAS_ERROR_CALL_ORDER, "MIDASstartBackgroundPlay before MIDASinit"},
        F{"background_play_twice",
          [](Folder) { return afterBackgroundPlay([] { return MIDASstartBackgroundPlay(0); }); },
          MIDAS_ERROR_CALL_ORDER, "MIDASstartBackgroundPlay while background play runs"},
        F{"play_before_background_play",
          [](Folder f) {
              // The load is allowed at this point, so the missing MIDASstartBackgroundPlay is the
              // only thing wrong with the play.
              return afterInit(
                  [&] { return MIDASplayModule(MIDASloadModule(f.file("a.xm").c_str()), 0); });
          },
          MIDAS_ERROR_CALL_ORDER, "MIDASplayModule before MIDASstartBackgroundPlay"}),
    CaseName());

// Each value breaks one rule. 1000 lies between the powers 512 and 1024; 1u << 15 is 32768, a
// power of two, so it is refused for its size alone. Of the rates, 192001 is one above the highest
// allowed, and "48000Hz" begins with a good rate, so the whole text must be a number, not just its
// start.
INSTANTIATE_TEST_SUITE_P(
    BadArgumentsAndSettings, LayerFailure,
    ::testing::Values(
        F{"buffer_not_a_power_of_two",
          [](Folder) { return afterInit([] { return MIDASstartBackgroundPlay(1000); }); },
          MIDAS_ERROR_BAD_ARGUMENT, "a buffer of 1000 frames"},
        F{"buffer_too_large",
          [](Folder) { return afterInit([] { return MIDASstartBackgroundPlay(1u << 15); }); },
          MIDAS_ERROR_BAD_ARGUMENT, "a buffer of 32768 frames"},
        F{"no_file_name",
          [](Folder) { return afterStartup([] { return MIDASloadModule(nullptr); }); },
          MIDAS_ERROR_BAD_ARGUMENT, "no file name"},
        F{"rate_not_a_number", [](Folder) { return configWithRate("fast"); },
          MIDAS_ERROR_BAD_SETTING, "MIRRAVEL_AUDIO_RATE is \"fast\""},
        F{"rate_zero", [](Folder) { return configWithRate("0"); }, MIDAS_ERROR_BAD_SETTING,
          "MIRRAVEL_AUDIO_RATE is \"0\""},
        F{"rate_negative", [](Folder) { return configWithRate("-48000"); }, MIDAS_ERROR_BAD_SETTING,
          "a whole number from 8000 to 192000"},
        F{"rate_too_high", [](Folder) { return configWithRate("192001"); }, MIDAS_ERROR_BAD_SETTING,
          "\"192001\""},
        F{"rate_with_a_unit", [](Folder) { return configWithRate("48000Hz"); },
          MIDAS_ERROR_BAD_SETTING, "\"48000Hz\""}),
    CaseName());

// The two names are refused at different steps: an unknown driver by MIDASinit, an unknown device
// only by MIDASstartBackgroundPlay. The helpers rely on this, since a refusal any earlier would
// give 99.
INSTANTIATE_TEST_SUITE_P(
    AudioDriverAndDevice, LayerFailure,
    ::testing::Values(F{"no_such_driver",
                        [](Folder) {
                            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
                            return afterStartup(MIDASinit);
                        },
                        MIDAS_ERROR_AUDIO_DRIVER, "No audio driver could be started: "},
                      F{"no_such_device",
                        [](Folder) {
                            setenv("MIRRAVEL_AUDIO_DEVICE", "nowhere", 1);
                            // MIDASconfig and MIDASinit both have to succeed with the bad device
                            // name already set.
                            return afterConfigAndInit([] { return MIDASstartBackgroundPlay(0); });
                        },
                        MIDAS_ERROR_AUDIO_DEVICE,
                        "The audio device could not be opened: \"nowhere\": "}),
    CaseName());

// The loading rows go from no bytes at all to a file one byte short. The fixture ends with its
// instrument's sample data, so losing the last byte is reported there, while the deeper cut is
// reported in pattern 2. xmFixture(0) is not cut: it is refused for having no patterns.
INSTANTIATE_TEST_SUITE_P(
    ModuleFiles, LayerFailure,
    ::testing::Values(
        F{"missing_file",
          [](Folder f) {
              return afterStartup([&] { return MIDASloadModule(f.file("Missing.xm").c_str()); });
          },
          MIDAS_ERROR_FILE_READ, "Missing.xm: No such file or directory"},
        F{"directory_for_a_file",
          [](Folder f) { return afterStartup([&] { return MIDASloadModule(f.path().c_str()); }); },
          MIDAS_ERROR_FILE_READ, "Is a directory"},
        F{"file_too_large",
          [](Folder f) {
              // Sparse: 65 MiB of zeros that take no room on the disk.
              std::filesystem::resize_file(f.file("a.xm"), std::uintmax_t{65} << 20);
              // The size is 68157440 bytes against a limit of 67108864. The file still begins with
              // the good module, so its length is what gets it refused.
              return afterStartup([&] { return MIDASloadModule(f.file("a.xm").c_str()); });
          },
          MIDAS_ERROR_FILE_READ, "a.xm: larger than 64 MiB"},
        // Refused without reading, or waiting for a writer that never comes.
        F{"endless_device",
          [](Folder) { return afterStartup([] { return MIDASloadModule("/dev/zero"); }); },
          MIDAS_ERROR_FILE_READ, "/dev/zero: a device, not a regular file"},
        F{"fifo_without_a_writer",
          [](Folder f) {
              std::string fifo = f.file("fifo.xm");
              // The result needs no check: without the FIFO the path would name nothing, and the
              // expected message would not come.
              mkfifo(fifo.c_str(), 0600);
              return afterStartup([&] { return MIDASloadModule(fifo.c_str()); });
          },
          MIDAS_ERROR_FILE_READ, "fifo.xm: a FIFO, not a regular file"},
        loading("empty_file", {}, MIDAS_ERROR_NOT_A_MODULE, "not a music module: "),
        loading("text_file", {'n', 'o', ' ', 'm', 'u', 's', 'i', 'c'}, MIDAS_ERROR_NOT_A_MODULE,
                "module.xm (libopenmpt: "),
        loading("xm_without_patterns", xmFixture(0), MIDAS_ERROR_NO_PATTERNS,
                "module.xm has no patterns"),
        loading("xm_lacking_its_last_byte", cutShort(xmFixture(1), 1), MIDAS_ERROR_TRUNCATED_MODULE,
                "module.xm ends within the sample data of instrument 1"),
        loading("xm_ending_in_its_second_pattern", xmEndingInItsSecondPattern(),
                MIDAS_ERROR_TRUNCATED_MODULE, "module.xm ends within pattern 2")),
    CaseName());

// Handles that were never given out, such as 4242 and 77, and handles that were good once must
// fail alike. The rows that pass a null pointer or NaN use a real module or play, so that the
// handle is not what is refused.
INSTANTIATE_TEST_SUITE_P(
    Handles, LayerFailure,
    ::testing::Values(
        F{"play_no_module",
          [](Folder) { return afterBackgroundPlay([] { return MIDASplayModule(0, 0); }); },
          MIDAS_ERROR_UNKNOWN_MODULE, "MIDASplayModule was given no module (handle 0)"},
        F{"play_unknown_module",
          [](Folder) { return afterBackgroundPlay([] { return MIDASplayModule(4242, 0); }); },
          MIDAS_ERROR_UNKNOWN_MODULE, "handle 4242, which is no loaded module"},
        F{"free_twice",
          [](Folder f) {
              return afterStartup([&]() -> std::uint32_t {
                  MIDASmodule module = MIDASloadModule(f.file("a.xm").c_str());
                  // The condition does the first free, which must succeed; the second, on the same
                  // handle, is the one under test.
                  return MIDASfreeModule(module) != 0
                             ? static_cast<std::uint32_t>(MIDASfreeModule(module))
                             : stepBeforeFailed;
              });
          },
          MIDAS_ERROR_UNKNOWN_MODULE, "MIDASfreeModule was given handle"},
        F{"stop_unknown_play",
          [](Folder) { return afterStartup([] { return MIDASstopModule(77); }); },
          MIDAS_ERROR_UNKNOWN_PLAY, "handle 77, which is not playing"},
        F{"stop_a_play_that_the_next_one_ended",
          [](Folder f) {
              return afterBackgroundPlay([&] {
                  MIDASmodule module = MIDASloadModule(f.file("a.xm").c_str());
                  MIDASplayHandle first = MIDASplayModule(module, 0);
                  // Starting a second play ends the first, even of the same module, so first no
                  // longer names anything that plays although the module is still loaded.
                  static_cast<void>(MIDASplayModule(module, 0));
                  return MIDASstopModule(first);
              });
          },
          MIDAS_ERROR_UNKNOWN_PLAY, "which is not playing"},
        F{"stop_a_play_of_a_freed_module",
          [](Folder f) {
              return afterBackgroundPlay([&] {
                  MIDASmodule module = MIDASloadModule(f.file("a.xm").c_str());
                  MIDASplayHandle play = MIDASplayModule(module, 0);
                  // Freeing a module also ends its plays, so the handle from MIDASplayModule is
                  // stale from here on.
                  MIDASfreeModule(module);
                  return MIDASstopModule(play);
              });
          },
          MIDAS_ERROR_UNKNOWN_PLAY, "which is not playing"},
        F{"stop_a_play_after_background_play_ended",
          [](Folder f) {
              return afterBackgroundPlay([&] {
                  MIDASplayHandle play =
                      MIDASplayModule(MIDASloadModule(f.file("a.xm").c_str()), 0);
                  // Ending background play ends the plays that ran in it, and their handles do not
                  // outlive it.
                  MIDASstopBackgroundPlay();
                  return MIDASstopModule(play);
              });
          },
          MIDAS_ERROR_UNKNOWN_PLAY, "which is not playing"},
        // A player's calls on a module or a play.
        F{"info_of_an_unknown_module",
          [](Folder) {
              return afterStartup([] {
                  MIDASmoduleInfo details{};
                  // details is a real place to write to, which leaves the unknown handle as the
                  // only fault.
                  return MIDASgetModuleInfo(4242, &details);
              });
          },
          MIDAS_ERROR_UNKNOWN_MODULE, "MIDASgetModuleInfo was given handle 4242"},
        F{"info_into_nothing",
          [](Folder f) {
              return afterStartup([&] {
                  return MIDASgetModuleInfo(MIDASloadModule(f.file("a.xm").c_str()), nullptr);
              });
          },
          MIDAS_ERROR_BAD_ARGUMENT, "MIDASgetModuleInfo was given no info"},
        F{"status_of_an_unknown_play",
          [](Folder) {
              return afterBackgroundPlay([] {
                  MIDASplayStatus status{};
                  return MIDASgetPlayStatus(77, &status);
              });
          },
          MIDAS_ERROR_UNKNOWN_PLAY, "MIDASgetPlayStatus was given handle 77"},
        F{"status_into_nothing",
          [](Folder f) {
              return afterBackgroundPlay([&] {
                  return MIDASgetPlayStatus(
                      MIDASplayModule(MIDASloadModule(f.file("a.xm").c_str()), 0), nullptr);
              });
          },
          MIDAS_ERROR_BAD_ARGUMENT, "MIDASgetPlayStatus was given no status"},
        F{"pause_a_stopped_play",
          [](Folder f) {
              return afterBackgroundPlay([&] {
                  MIDASplayHandle play =
                      MIDASplayModule(MIDASloadModule(f.file("a.xm").c_str()), 0);
                  MIDASstopModule(play);
                  // A pause on a play that has ended is an error, not a call without effect.
                  return MIDASpauseModule(play, 1);
              });
          },
          MIDAS_ERROR_UNKNOWN_PLAY, "MIDASpauseModule was given handle"},
        F{"seek_an_unknown_play",
          [](Folder) { return afterStartup([] { return MIDASsetPosition(5, 1.0); }); },
          MIDAS_ERROR_UNKNOWN_PLAY, "MIDASsetPosition was given handle 5"},
        F{"seek_to_nan",
          [](Folder f) {
              return afterBackgroundPlay([&] {
                  // The play is running, so the position is the only bad argument.
                  return MIDASsetPosition(
                      MIDASplayModule(MIDASloadModule(f.file("a.xm").c_str()), 0), std::nan(""));
              });
          },
          MIDAS_ERROR_BAD_ARGUMENT, "MIDASsetPosition was given NaN seconds"}),
    CaseName());

// A file cut anywhere is refused, never played in part, and never crashes
// the loader.
TEST_F(SoundLayerTest, RefusesAnXmModuleCutAtAnyLength) {
    ModuleBytes whole = xmFixture(2);
    // Started once for all the cuts, so each refused file must also leave the layer fit for the
    // next load.
    ASSERT_NE(MIDASstartup(), 0);
    // Runs from 0 to one byte short of the whole, so the complete module is not among the cuts.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::string path = writeModule(
            "cut.xm", ModuleBytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        ASSERT_EQ(MIDASloadModule(path.c_str()), 0u) << "cut to " << length << " bytes";
        int code = MIDASgetLastError();
        // Either code will do: a very short piece may not be recognised as a module at all, while
        // a longer one is recognised but found to end too early.
        EXPECT_TRUE(code == MIDAS_ERROR_NOT_A_MODULE || code == MIDAS_ERROR_TRUNCATED_MODULE)
            << "cut to " << length << " bytes: " << MIDASgetErrorMessage(code);
    }
    std::string path = writeModule("whole.xm", whole);
    // Without this load, a loader that refused every file would pass. It also shows that the layer
    // still works after all those failures.
    EXPECT_NE(MIDASloadModule(path.c_str()), 0u) << MIDASgetErrorMessage(MIDASgetLastError());
}

}  // namespace
