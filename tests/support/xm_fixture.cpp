/*
 * Builds small XM and MOD files byte by byte in memory. The put helpers append to the end of one
 * growing vector, so the order of the calls is the file layout, and xmFile notes the vector's size
 * before each part to report where it begins. One XmShape steers the XM headers and the sample
 * data, which must agree on format and length. The MOD is written apart, with big-endian fields
 * and plain samples in place of little-endian fields and differences.
 */
#include "tests/support/xm_fixture.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr int channels = 2;
constexpr int rowsPerPattern = 16;
constexpr int squareWaveLength = 32;

// Fields have a fixed width: shorter text is filled up with zero bytes and longer text is cut, so
// the fields after it keep their offsets.
void putText(ModuleBytes& out, std::string_view text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
}

void put16(ModuleBytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(ModuleBytes& out, unsigned value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putZeros(ModuleBytes& out, std::size_t count) {
    out.insert(out.end(), count, 0);
}

// 60 bytes come before the size field, and 276 from it on: 4 for itself, eight 16-bit fields and
// 256 order bytes, so the first pattern starts at 336.
void putHeader(ModuleBytes& out, const XmShape& shape) {
    putText(out, "Extended Module: ", 17);
    putText(out, "fixture", 20);
    out.push_back(0x1A);
    putText(out, "test fixture", 20);
    put16(out, shape.version);
    put32(out, 276);  // header size, counted from this field
    int songLength = std::max(shape.patternCount, 1);
    put16(out, static_cast<unsigned>(songLength));
    put16(out, 0);  // restart position
    put16(out, channels);
    put16(out, static_cast<unsigned>(shape.patternCount));
    put16(out, 1);  // instruments
    put16(out, 1);  // linear frequency table
    put16(out, 6);  // ticks per row
    put16(out, 125);
    for (int order = 0; order < 256; ++order) {
        out.push_back(order < songLength && order < shape.patternCount
                          ? static_cast<std::uint8_t>(order)
                          : 0);
    }
}

// Unpacked rows: note, instrument, volume, effect, parameter for each channel.
void putPattern(ModuleBytes& out, int index) {
    put32(out, 9);  // pattern header size
    out.push_back(0);
    put16(out, rowsPerPattern);
    put16(out, rowsPerPattern * channels * 5);
    for (int row = 0; row < rowsPerPattern; ++row) {
        for (int channel = 0; channel < channels; ++channel) {
            bool strikes = (row + channel * 2) % 4 == 0;
            // Notes stay between 49 and 60 and shift with the pattern: pattern 1, row 6, channel 1
            // gives 49 + (1 + 1 + 7) % 12 = 58. Being below 0x80, the byte is not taken for a
            // packing flag.
            int note = 49 + ((row / 4 + index + channel * 7) % 12);
            out.push_back(strikes ? static_cast<std::uint8_t>(note) : 0);
            out.push_back(strikes ? 1 : 0);
            putZeros(out, 3);
        }
    }
}

int squareWave(int frame, int height) {
    return frame % squareWaveLength < squareWaveLength / 2 ? height : -height;
}

void putInstrumentHeader(ModuleBytes& out, const XmShape& shape) {
    constexpr std::size_t fullHeader = 263;
    std::size_t start = out.size();
    put32(out, shape.instrumentHeaderSize);
    putText(out, "square", 22);
    out.push_back(0);
    put16(out, 1);  // samples
    put32(out, shape.sampleHeaderSize);
    putZeros(out, 96 + 48 + 48);   // note map to sample 0, no envelope points
    putZeros(out, 2 + 6 + 2 + 4);  // point counts, sustain and loops, types, vibrato
    put16(out, 0);                 // fadeout
    putZeros(out, 22);
    std::size_t size = shape.instrumentHeaderSize == 0 ? fullHeader : shape.instrumentHeaderSize;
    // Size 0 keeps all 263 bytes written above; 33 cuts right after the sample header size, and
    // 300 adds 37 zeros.
    out.resize(start + size, 0);
}

// Bytes per frame as the sample header counts them.
unsigned frameBytes(const XmShape& shape) {
    return shape.sampleFormat == XmShape::SampleFormat::delta16 ? 2 : 1;
}

int sampleFrames(const XmShape& shape) {
    return squareWaveLength * shape.wavePeriods;
}

void putSampleHeader(ModuleBytes& out, const XmShape& shape) {
    bool sixteenBit = shape.sampleFormat == XmShape::SampleFormat::delta16;
    bool adpcm = shape.sampleFormat == XmShape::SampleFormat::adpcm;
    // For ADPCM this is still one byte a frame: 64 frames give 64, although they are stored as 16
    // table bytes and 32 index bytes.
    auto length = static_cast<unsigned>(sampleFrames(shape)) * frameBytes(shape);
    put32(out, length);
    put32(out, 0);  // loop start
    put32(out, length);
    out.push_back(48);                        // volume
    out.push_back(0);                         // finetune
    out.push_back(sixteenBit ? 0x11 : 0x01);  // forward loop, 8 or 16 bits
    out.push_back(128);                       // panning
    out.push_back(0);                         // relative note
    out.push_back(adpcm ? 0xAD : shape.sampleReserved);
    putText(out, "square", 22);
}

// Each frame is stored as its difference from the one before.
void putSampleData(ModuleBytes& out, const XmShape& shape) {
    int height = shape.sampleFormat == XmShape::SampleFormat::delta16 ? 40 * 256 : 40;
    std::vector<int> differences;
    // The first frame differs from 0 by 40; after that the 8-bit differences are 0 inside a half
    // wave, -80 at frame 16 and 80 at frame 32.
    int previous = 0;
    for (int frame = 0; frame < sampleFrames(shape); ++frame) {
        differences.push_back(squareWave(frame, height) - previous);
        previous = squareWave(frame, height);
    }
    if (shape.sampleFormat == XmShape::SampleFormat::adpcm) {
        // A table of 16 steps, then the index of each frame's step, two to a
        // byte, the first in the low half.
        const std::int8_t steps[16] = {0, 40, -80, 80};
        for (std::int8_t step : steps) {
            out.push_back(static_cast<std::uint8_t>(step));
        }
        // The differences that occur, 0, 40, -80 and 80, are all in the table, so the search finds
        // each; the unused steps are 0 too, but the first match wins.
        auto index = [&](int difference) {
            return static_cast<unsigned>(std::find(steps, steps + 16, difference) - steps);
        };
        // The frame count is a multiple of 32, so frame + 1 exists. Frames 0 and 1, with
        // differences 40 and 0, become 0x01.
        for (std::size_t frame = 0; frame < differences.size(); frame += 2) {
            out.push_back(static_cast<std::uint8_t>(index(differences[frame]) |
                                                    index(differences[frame + 1]) << 4));
        }
        return;
    }
    for (int difference : differences) {
        // Going through unsigned wraps negatives: -80 is stored as B0, and the 16-bit -20480 as 00
        // B0.
        auto bits = static_cast<unsigned>(difference);
        out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        if (frameBytes(shape) == 2) {
            out.push_back(static_cast<std::uint8_t>((bits >> 8) & 0xFF));
        }
    }
}

}  // namespace

XmFile xmFile(const XmShape& shape) {
    XmFile file;
    ModuleBytes& out = file.bytes;
    putHeader(out, shape);
    file.firstPattern = out.size();
    for (int index = 0; index < shape.patternCount; ++index) {
        putPattern(out, index);
    }
    file.instrument = out.size();
    putInstrumentHeader(out, shape);
    file.sampleHeader = out.size();
    putSampleHeader(out, shape);
    file.sampleData = out.size();
    putSampleData(out, shape);
    return file;
}

ModuleBytes xmFixture(int patternCount) {
    XmShape shape;
    shape.patternCount = patternCount;
    return xmFile(shape).bytes;
}

// Thirty-one sample headers of 30 bytes follow the 20-byte title, and with the order list they put
// "M.K." at offset 1080, where readers look for it.
ModuleBytes modFixture() {
    ModuleBytes out;
    putText(out, "fixture", 20);
    for (int sample = 0; sample < 31; ++sample) {
        putText(out, "", 22);
        bool used = sample == 0;
        out.push_back(0);  // lengths are big-endian words
        out.push_back(used ? squareWaveLength / 2 : 0);
        out.push_back(0);              // finetune
        out.push_back(used ? 48 : 0);  // volume
        putZeros(out, 2);              // loop start
        out.push_back(0);
        out.push_back(used ? squareWaveLength / 2 : 1);  // loop length
    }
    out.push_back(1);    // song length
    out.push_back(127);  // restart byte
    putZeros(out, 128);  // order list: pattern 0
    putText(out, "M.K.", 4);
    for (int row = 0; row < 64; ++row) {
        for (int channel = 0; channel < 4; ++channel) {
            bool strikes = channel == 0 && row % 8 == 0;
            // Sample 1, period 428 (C-2).
            out.push_back(strikes ? 0x01 : 0);
            // 428 is 0x1AC: its top bits go in the first byte and its low byte here, while the
            // sample number sits in the high half of the third.
            out.push_back(strikes ? 0xAC : 0);
            out.push_back(strikes ? 0x10 : 0);
            out.push_back(0);
        }
    }
    for (int i = 0; i < squareWaveLength; ++i) {
        out.push_back(static_cast<std::uint8_t>(i < squareWaveLength / 2 ? 40 : -40));
    }
    return out;
}
