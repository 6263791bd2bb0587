/*
 * Puts each sound test on a known footing through environment variables and takes the layer
 * through its real start sequence. SDL picks its driver from the environment, so a test that wants
 * a recording calls recordDeviceInto before bringLayerUp, then polls the growing file with
 * waitForRecording and examines it with readRecording and isSilent. Waiting and silence checks
 * count in stereo frames, while Samples holds single 16-bit values, two to a frame.
 */
#include "tests/sound/sound_test_support.h"

#include "platform/sound/midas.h"
#include "tests/support/module_render.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <thread>

void SoundLayerTest::SetUp() {
    // Closed before the variables change, so that the test's own start is the one that reads them.
    MIDASclose();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("MIRRAVEL_AUDIO_DEVICE");
    unsetenv("MIRRAVEL_AUDIO_RATE");
}

void SoundLayerTest::TearDown() {
    MIDASclose();
    unsetenv("MIRRAVEL_AUDIO_DEVICE");
    unsetenv("MIRRAVEL_AUDIO_RATE");
    // SDL_AUDIODRIVER can stay as the test left it, because the next SetUp overwrites it.
    unsetenv("SDL_DISKAUDIOFILE");
}

std::string SoundLayerTest::writeModule(const std::string& name, const ModuleBytes& bytes) const {
    folder_.write(name, bytes);
    return folder_.file(name);
}

void bringLayerUp(unsigned bufferFrames) {
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_NE(MIDASstartup(), 0) << MIDASgetErrorMessage(MIDASgetLastError());
    ASSERT_NE(MIDASconfig(), 0) << MIDASgetErrorMessage(MIDASgetLastError());
    ASSERT_NE(MIDASinit(), 0) << MIDASgetErrorMessage(MIDASgetLastError());
    ASSERT_NE(MIDASstartBackgroundPlay(bufferFrames), 0)
        << MIDASgetErrorMessage(MIDASgetLastError());
}

void recordDeviceInto(const std::string& file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
}

void waitUntil(const std::function<bool()>& done, const std::string& what) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "waited in vain for " << what;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void waitForRecording(const std::string& file, std::size_t frames) {
    waitUntil(
        [&] {
            std::error_code error;
            std::uintmax_t size = std::filesystem::file_size(file, error);
            // A frame takes four bytes, so 48000 frames need 192000. While the file does not exist
            // yet, error keeps the wait going.
            return !error && size >= frames * 4;
        },
        std::to_string(frames) + " frames in " + file);
}

Samples readRecording(const std::string& file) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    Samples samples(error ? 0 : size / sizeof(std::int16_t));
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
    // The recording may still be growing, so only the size seen above is read, and anything not
    // delivered is cut off. A file that cannot be opened gives no samples.
    samples.resize(static_cast<std::size_t>(in.gcount()) / sizeof(std::int16_t));
    return samples;
}

Samples renderWithLibopenmpt(const ModuleBytes& module, int rate, bool repeatForever,
                             std::size_t frames) {
    std::unique_ptr<ReferenceRender> loaded = ReferenceRender::load(module, repeatForever);
    EXPECT_NE(loaded, nullptr);
    // The zeros remain wherever a song that ends early leaves frames unwritten.
    Samples samples(frames * 2, 0);
    if (loaded == nullptr) {
        return samples;
    }
    loaded->render(rate, samples.data(), frames);
    return samples;
}

Samples fromFirstSound(const Samples& samples) {
    std::size_t first = 0;
    // Steps by whole frames so that left and right keep their places: {0, 0, 0, 5} becomes {0, 5}.
    while (first + 1 < samples.size() && samples[first] == 0 && samples[first + 1] == 0) {
        first += 2;
    }
    return Samples(samples.begin() + static_cast<long>(first), samples.end());
}

bool isSilent(const Samples& samples, std::size_t firstFrame, std::size_t endFrame) {
    // Clamped to what was recorded: with 10 frames, a range of 5 to 20 checks samples 10 to 19. An
    // empty range counts as silent.
    endFrame = std::min(endFrame, samples.size() / 2);
    return std::all_of(samples.begin() + static_cast<long>(std::min(firstFrame, endFrame) * 2),
                       samples.begin() + static_cast<long>(endFrame * 2),
                       [](std::int16_t sample) { return sample == 0; });
}
