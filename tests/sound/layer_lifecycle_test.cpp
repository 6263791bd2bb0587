// The real sound layer's error texts, its sticking last error, and the calls
// that must be harmless at any point.

#include "platform/sound/midas.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/xm_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>

namespace {

// The codes must run without gaps from MIDAS_OK, which is 0, to MIDAS_ERROR_INJECTED as the last
// one. A code added after it would stay out of the loop and fail the check that the next number is
// unknown.
TEST_F(SoundLayerTest, EveryErrorCodeHasATextOfItsOwn) {
    std::set<std::string> texts;
    for (int code = MIDAS_OK; code <= MIDAS_ERROR_INJECTED; ++code) {
        const char* text = MIDASgetErrorMessage(code);
        ASSERT_NE(text, nullptr);
        EXPECT_GT(std::string(text).size(), 5u);
        texts.insert(text);
    }
    // The set drops duplicates, so two codes that share a text leave it smaller than the number of
    // codes.
    EXPECT_EQ(texts.size(), std::size_t{MIDAS_ERROR_INJECTED + 1});
    for (int code : {-1, MIDAS_ERROR_INJECTED + 1, 1000}) {
        const char* text = MIDASgetErrorMessage(code);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), "Unknown sound layer error code") << code;
    }
}

// The first failure comes from loading a file that was never written.
TEST_F(SoundLayerTest, LastErrorSticksUntilTheNextFailure) {
    std::string missing = folder_.file("Missing.xm");
    ASSERT_NE(MIDASstartup(), 0);
    ASSERT_EQ(MIDASloadModule(missing.c_str()), 0u);
    // Copied into a std::string, so that the later comparison holds the words as they stand now,
    // whatever later calls do to the layer's own text.
    std::string failure = MIDASgetErrorMessage(MIDAS_ERROR_FILE_READ);

    // Calls that succeed, a close and a new start leave it as it was.
    EXPECT_NE(MIDASconfig(), 0);
    EXPECT_NE(MIDASinit(), 0);
    EXPECT_NE(MIDASclose(), 0);
    // This start also prepares the next failure: the layer is now up, so one more startup is out
    // of order.
    EXPECT_NE(MIDASstartup(), 0);
    EXPECT_EQ(MIDASgetLastError(), MIDAS_ERROR_FILE_READ);
    EXPECT_EQ(MIDASgetErrorMessage(MIDAS_ERROR_FILE_READ), failure);

    // The next failure takes its place; the earlier code's text is its plain one again.
    EXPECT_EQ(MIDASstartup(), 0);
    EXPECT_EQ(MIDASgetLastError(), MIDAS_ERROR_CALL_ORDER);
    EXPECT_EQ(std::string(MIDASgetErrorMessage(MIDAS_ERROR_FILE_READ)),
              "The module file could not be read");
}

// The leading string in each braced case initialises the NamedCase base; reach then brings a
// closed layer to the stage that the case is named for.
struct StageCase : NamedCase {
    std::function<void(const std::string& module)> reach;
};

class HarmlessCalls : public SoundLayerTest, public ::testing::WithParamInterface<StageCase> {};

// MIDASstopBackgroundPlay and MIDASclose, twice each, wherever the layer
// stands: they succeed, leave the last error alone, and leave a layer that
// comes up and plays again.
TEST_P(HarmlessCalls, StopAndCloseAtAnyPointLeaveALayerThatWorks) {
    // Written before reach runs, because some stages load it; the same file is loaded again once
    // the layer has been closed.
    std::string module = writeModule("a.xm", xmFixture(1));
    GetParam().reach(module);
    // Read after reach, since a stage such as the failed init may leave an error of its own. The
    // calls below must keep that value, not reset it to MIDAS_OK.
    int lastError = MIDASgetLastError();
    EXPECT_NE(MIDASstopBackgroundPlay(), 0);
    EXPECT_NE(MIDASstopBackgroundPlay(), 0);
    EXPECT_NE(MIDASclose(), 0);
    EXPECT_NE(MIDASclose(), 0);
    EXPECT_NE(MIDASstopBackgroundPlay(), 0);
    EXPECT_EQ(MIDASgetLastError(), lastError);

    // The failed init stage leaves a driver name that SDL doesn't know in the environment. Without
    // this overwrite, that stage could not bring the layer up again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bringLayerUp();
    MIDASmodule loaded = MIDASloadModule(module.c_str());
    ASSERT_NE(loaded, 0u) << MIDASgetErrorMessage(MIDASgetLastError());
    MIDASplayHandle play = MIDASplayModule(loaded, 0);
    ASSERT_NE(play, 0u) << MIDASgetErrorMessage(MIDASgetLastError());
    EXPECT_NE(MIDASisPlaying(play), 0);
    EXPECT_NE(MIDASstopModule(play), 0);
    EXPECT_NE(MIDASfreeModule(loaded), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachStage, HarmlessCalls,
    ::testing::Values(
        StageCase{"before_startup", [](const std::string&) {}},
        StageCase{"after_startup", [](const std::string&) { static_cast<void>(MIDASstartup()); }},
        StageCase{"after_a_failed_init",
                  [](const std::string&) {
                      // SDL looks up this name when its audio is initialised, so MIDASinit fails
                      // while MIDASstartup still succeeds.
                      setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
                      static_cast<void>(MIDASstartup());
                      static_cast<void>(MIDASinit());
                  }},
        StageCase{"after_init",
                  [](const std::string&) {
                      static_cast<void>(MIDASstartup());
                      static_cast<void>(MIDASinit());
                  }},
        StageCase{"while_background_play_runs", [](const std::string&) { bringLayerUp(); }},
        StageCase{"while_a_module_plays",
                  [](const std::string& module) {
                      bringLayerUp();
                      // Neither handle is kept, so ending the play and freeing the module is left
                      // to MIDASclose.
                      static_cast<void>(MIDASplayModule(MIDASloadModule(module.c_str()), 0));
                  }},
        StageCase{"with_a_module_loaded_before_init",
                  [](const std::string& module) {
                      static_cast<void>(MIDASstartup());
                      static_cast<void>(MIDASloadModule(module.c_str()));
                  }}),
    CaseName());

TEST_F(SoundLayerTest, CloseFreesWhatIsLeftAndHandlesAreNeverReused) {
    std::string module = writeModule("a.xm", xmFixture(1));
    bringLayerUp();
    MIDASmodule first = MIDASloadModule(module.c_str());
    MIDASmodule second = MIDASloadModule(module.c_str());
    MIDASplayHandle play = MIDASplayModule(first, 0);
    // Modules and plays go into one set: a size of 3 shows that a play handle differs from the
    // module handles too, and 0 stays reserved for failure.
    std::set<std::uint32_t> handles{first, second, play};
    EXPECT_EQ(handles.size(), 3u);
    EXPECT_EQ(handles.count(0), 0u);

    MIDASclose();
    bringLayerUp();
    // The close has already freed this module, so its old handle must be refused even though the
    // layer is up again.
    EXPECT_EQ(MIDASfreeModule(first), 0);
    EXPECT_EQ(MIDASgetLastError(), MIDAS_ERROR_UNKNOWN_MODULE);
    EXPECT_EQ(MIDASisPlaying(play), 0);
    MIDASmodule again = MIDASloadModule(module.c_str());
    // A new module must not get an old number, or a stale handle kept by a caller would act on it.
    EXPECT_EQ(handles.count(again), 0u);
}

}  // namespace
