#pragma once

// Writes a song as the bytes of an XM file (Extended Module, version 0x0104).
// The writer knows the file layout only; what the song says is the caller's.
//
//     XmSong song;                        // 2 channels, speed 6, 125 BPM
//     song.patterns.emplace_back(64, song.channels);
//     song.patterns[0].at(0, 0) = {xmNote(4, 0), 1};   // C-4, instrument 1
//     song.orders = {0};
//     XmSample& tone = song.instruments.emplace_back().samples.emplace_back();
//     tone.frames = {...};                // signed 16-bit values
//     std::vector<std::uint8_t> file = writeXm(song);  // throws XmError
//
// Numbers follow the format: notes count from 1 (C-0) to 96 (B-7) with 97 for
// key off, instruments from 1, and 0 means "nothing here" in every cell field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A song the format cannot hold; the message names the field.
class XmError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

inline constexpr std::uint8_t xmKeyOff = 97;

// The note number of a pitch: octave 0..7, semitone 0 (C) .. 11 (B).
constexpr std::uint8_t xmNote(int octave, int semitone) {
    return static_cast<std::uint8_t>(octave * 12 + semitone + 1);
}

struct XmCell {
    std::uint8_t note = 0;        // 0 none, 1..96, or xmKeyOff
    std::uint8_t instrument = 0;  // 0 none, else 1..instrument count
    std::uint8_t volume = 0;      // volume column byte: 0 none, 0x10..0x50 set volume, ...
    std::uint8_t effect = 0;      // effect type 0..35 (0-9, then A-Z)
    std::uint8_t parameter = 0;

    bool operator==(const XmCell&) const = default;
};

// rows x channels cells, row by row.
struct XmPattern {
    XmPattern(int rowCount, int channelCount)
        : rows(rowCount),
          channels(channelCount),
          cells(rowCount > 0 && channelCount > 0
                    ? static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(channelCount)
                    : 0) {}

    // No bounds check: for building a pattern whose size is known.
    XmCell& at(int row, int channel) {
        return cells[static_cast<std::size_t>(row * channels + channel)];
    }
    const XmCell& at(int row, int channel) const {
        return cells[static_cast<std::size_t>(row * channels + channel)];
    }

    int rows;
    int channels;  // must equal the song's channel count
    std::vector<XmCell> cells;
};

struct XmEnvelopePoint {
    int tick = 0;   // 0 for the first point, rising, at most 65535
    int value = 0;  // 0..64
};

// Off while it has no points. Sustain and loop name point indices; -1 is none.
struct XmEnvelope {
    std::vector<XmEnvelopePoint> points;  // at most 12
    int sustainPoint = -1;
    int loopStart = -1;
    int loopEnd = -1;  // set together with loopStart
};

enum class XmLoop { none, forward, pingPong };

struct XmSample {
    std::string name;        // at most 22 characters
    bool sixteenBit = true;  // else each frame must fit in -128..127
    std::vector<std::int16_t> frames;
    XmLoop loop = XmLoop::none;
    std::uint32_t loopStart = 0;   // in frames, both within frames
    std::uint32_t loopLength = 0;  // in frames, at least 1 when looped
    int volume = 64;               // 0..64
    int finetune = 0;              // -128..127 in 1/128 semitone; FT2 uses steps of 8
    int panning = 128;             // 0 (left) .. 255 (right)
    int relativeNote = 0;          // -128..127 semitones; 0 plays C-4 at 8363 Hz
};

struct XmAutoVibrato {
    int type = 0;  // 0 sine, 1 square, 2 ramp down, 3 ramp up
    int sweep = 0;
    int depth = 0;
    int rate = 0;
};

struct XmInstrument {
    std::string name;                             // at most 22 characters
    std::vector<XmSample> samples;                // at most 16
    std::array<std::uint8_t, 96> sampleOfNote{};  // per note 1..96, an index into samples
    XmEnvelope volumeEnvelope;
    XmEnvelope panningEnvelope;
    XmAutoVibrato vibrato;
    int fadeout = 0;  // 0..65535, volume lost per tick after key off, in 1/65536
};

struct XmSong {
    std::string name;                                // at most 20 characters
    std::string trackerName = "Mirravel XM writer";  // at most 20 characters
    int channels = 2;                                // even, 2..32
    int speed = 6;                                   // ticks per row, 1..31
    int bpm = 125;                                   // 32..255
    bool linearFrequencies = true;                   // else the Amiga period table
    std::vector<std::uint8_t> orders;                // 1..256 pattern numbers
    int restartPosition = 0;                         // an index into orders
    std::vector<XmPattern> patterns;                 // 1..256, each of 1..256 rows
    std::vector<XmInstrument> instruments;           // at most 128
};

// The whole file. Throws XmError, and writes nothing, for a song out of range.
std::vector<std::uint8_t> writeXm(const XmSong& song);
