#pragma once

// Small modules for tests and benchmarks, built in memory.

#include <cstddef>
#include <cstdint>
#include <vector>

using ModuleBytes = std::vector<std::uint8_t>;

// What an XM fixture's headers say, with the variants that real trackers
// write.
struct XmShape {
    enum class SampleFormat {
        delta8,   // 8-bit, stored as differences
        delta16,  // 16-bit, stored as differences
        adpcm,    // ModPlug's 4-bit ADPCM: a table of 16 steps, two samples a byte
    };

    // With patternCount 0 the order list still names pattern 0, which the
    // file then lacks.
    int patternCount = 1;
    unsigned version = 0x0104;
    // As stored: 0 stands for 263, the full header; a smaller size stores
    // the header only that far (at least 33 bytes, up to the sample header
    // size), a larger one pads it with zeros.
    unsigned instrumentHeaderSize = 263;
    // As stored; a sample header takes 40 bytes whatever this says.
    unsigned sampleHeaderSize = 40;
    SampleFormat sampleFormat = SampleFormat::delta8;
    // How many times the sample holds its square wave: a longer sample with
    // nearly the same sound.
    int wavePeriods = 1;
    // The sample header's reserved byte; ADPCM samples store 0xAD there.
    std::uint8_t sampleReserved = 0;
};

// An XM fixture and where its parts begin in it.
struct XmFile {
    ModuleBytes bytes;
    std::size_t firstPattern;  // the module header ends here
    std::size_t instrument;
    std::size_t sampleHeader;
    std::size_t sampleData;
};

// A valid XM module: two channels, one instrument with a short looping square
// wave, and patternCount patterns of 16 rows (about two seconds at the
// default speed) that all play in order.
XmFile xmFile(const XmShape& shape);

// The bytes of xmFile with patternCount patterns and every other field as usual.
ModuleBytes xmFixture(int patternCount = 1);

// A valid four-channel ProTracker module ("M.K.") with one pattern: a module
// that is playable but not XM.
ModuleBytes modFixture();
