#pragma once

// libopenmpt's reading and rendering of module bytes: the reference that the
// sound the demo's programs make is held to, and the measurements the music
// tests make on what it renders.

#include <libopenmpt/libopenmpt.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A module as libopenmpt loads it, with everything it logged while loading.
// Named apart from the sound layer's own LoadedModule, which a test or a
// benchmark may link beside it.
class OpenmptModule {
  public:
    // Throws openmpt::exception where libopenmpt cannot load the bytes.
    explicit OpenmptModule(const std::vector<std::uint8_t>& bytes);

    openmpt::module& module() { return module_; }
    std::string log() const { return log_.str(); }

  private:
    std::ostringstream log_;  // before module_: it is written while module_ loads
    openmpt::module module_;
};

// libopenmpt's own rendering of a module as the sound layer has one play:
// 16-bit stereo, no dither, repeating for ever or ending once. The reference
// that the layer's sound, the recorder's and the Windows program's must equal
// sample for sample, and the audio benchmark's baseline.
class ReferenceRender {
  public:
    // Null where libopenmpt cannot load the bytes.
    static std::unique_ptr<ReferenceRender> load(const std::vector<std::uint8_t>& bytes,
                                                 bool repeatForever);

    // Renders frames stereo frames at rate into out, interleaved, asking
    // again until they are all there or the song ends; returns how many it
    // rendered. Each call goes on where the last one stopped.
    std::size_t render(int rate, std::int16_t* out, std::size_t frames);

  private:
    ReferenceRender(const std::vector<std::uint8_t>& bytes, bool repeatForever);

    OpenmptModule loaded_;
};

inline constexpr int renderRate = 48000;

// Interleaved stereo at renderRate, until the song ends or after maxSeconds.
std::vector<float> renderStereo(openmpt::module& module, double maxSeconds);
// The left and right channels added, halved.
std::vector<float> mixToMono(const std::vector<float>& stereo);

double peakDecibels(const std::vector<float>& samples);
double rmsDecibels(const std::vector<float>& samples, std::size_t first, std::size_t count);

// The frequency near `expectedHertz` (within a semitone either way) where a
// Hann-windowed spectrum of the mono samples peaks, to a tenth of a cent.
double strongestFrequencyNear(const std::vector<float>& mono, double expectedHertz);
// The power-weighted mean frequency within 50 cents of `expectedHertz`.
double centroidFrequencyNear(const std::vector<float>& mono, double expectedHertz);
// The share of the samples' power at one frequency, 0..1.
double powerShareAt(const std::vector<float>& mono, double hertz);
// Pitch difference in cents.
double centsBetween(double hertz, double referenceHertz);

std::vector<std::uint8_t> readFile(const std::string& path);
