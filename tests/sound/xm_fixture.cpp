#include "tests/sound/xm_fixture.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr int channels = 2;
constexpr int rowsPerPattern = 16;
constexpr int squareWaveLength = 32;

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

void putHeader(ModuleBytes& out, int patternCount) {
    putText(out, "Extended Module: ", 17);
    putText(out, "fixture", 20);
    out.push_back(0x1A);
    putText(out, "test fixture", 20);
    put16(out, 0x0104);
    put32(out, 276);  // header size, counted from this field
    int songLength = std::max(patternCount, 1);
    put16(out, static_cast<unsigned>(songLength));
    put16(out, 0);  // restart position
    put16(out, channels);
    put16(out, static_cast<unsigned>(patternCount));
    put16(out, 1);  // instruments
    put16(out, 1);  // linear frequency table
    put16(out, 6);  // ticks per row
    put16(out, 125);
    for (int order = 0; order < 256; ++order) {
        out.push_back(order < songLength && order < patternCount ? static_cast<std::uint8_t>(order)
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
            int note = 49 + ((row / 4 + index + channel * 7) % 12);
            out.push_back(strikes ? static_cast<std::uint8_t>(note) : 0);
            out.push_back(strikes ? 1 : 0);
            putZeros(out, 3);
        }
    }
}

void putInstrument(ModuleBytes& out) {
    put32(out, 263);  // instrument header size
    putText(out, "square", 22);
    out.push_back(0);
    put16(out, 1);                 // samples
    put32(out, 40);                // sample header size
    putZeros(out, 96 + 48 + 48);   // note map to sample 0, no envelope points
    putZeros(out, 2 + 6 + 2 + 4);  // point counts, sustain and loops, types, vibrato
    put16(out, 0);                 // fadeout
    putZeros(out, 22);

    put32(out, squareWaveLength);
    put32(out, 0);  // loop start
    put32(out, squareWaveLength);
    out.push_back(48);  // volume
    out.push_back(0);   // finetune
    out.push_back(1);   // forward loop, 8-bit
    out.push_back(128);
    out.push_back(0);  // relative note
    out.push_back(0);
    putText(out, "square", 22);

    // Sample data is stored as differences from the previous sample.
    std::int8_t previous = 0;
    for (int i = 0; i < squareWaveLength; ++i) {
        std::int8_t value = i < squareWaveLength / 2 ? 40 : -40;
        out.push_back(static_cast<std::uint8_t>(value - previous));
        previous = value;
    }
}

}  // namespace

ModuleBytes xmFixture(int patternCount) {
    ModuleBytes out;
    putHeader(out, patternCount);
    for (int index = 0; index < patternCount; ++index) {
        putPattern(out, index);
    }
    putInstrument(out);
    return out;
}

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
