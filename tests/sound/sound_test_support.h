#pragma once

// What the tests of the real sound layer share: a clean layer and
// environment for each test, modules written to files, the device's output
// through SDL's disk driver, and libopenmpt's own rendering to compare it with.

#include "platform/sound/midas.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/xm_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Samples = std::vector<std::int16_t>;  // interleaved stereo

// Each test starts with the layer down, SDL's dummy driver and none of the
// layer's settings; whatever the test leaves up is closed after it.
class SoundLayerTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes bytes to a file of that name in the test's folder; returns its path.
    std::string writeModule(const std::string& name, const ModuleBytes& bytes) const;

    TemporaryFolder folder_;
};

// MIDASstartup, MIDASconfig, MIDASinit and MIDASstartBackgroundPlay, each of
// which must succeed.
void bringLayerUp(unsigned bufferFrames = 0);

// Switches the layer's device to SDL's disk driver, which writes what the
// callback gives into file as fast as it can.
void recordDeviceInto(const std::string& file);

// Waits until done() holds; fails the test if that takes over a minute.
void waitUntil(const std::function<bool()>& done, const std::string& what);

// Waits until the recording in file holds frames frames.
void waitForRecording(const std::string& file, std::size_t frames);

Samples readRecording(const std::string& file);

// libopenmpt's rendering of module alone: no dither, repeating forever or
// ending once, frames frames at rate.
Samples renderWithLibopenmpt(const ModuleBytes& module, int rate, bool repeatForever,
                             std::size_t frames);

// samples without the silent frames at their start: the device plays
// silence until a module plays.
Samples fromFirstSound(const Samples& samples);

bool isSilent(const Samples& samples, std::size_t firstFrame, std::size_t endFrame);
