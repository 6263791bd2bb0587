/*
 * Checks a song against the limits of the XM format and then lays it out as the bytes of a file.
 * writeXm runs checkSong over the whole song first, and only then do the write functions append to
 * one ByteWriter: header, patterns, then each instrument with its samples. The order matters,
 * because the writers cut values down to their field width without complaint and rely on the
 * checks for every range. Sizes that readers use to step from block to block are either constants
 * here or patched in once the data is written.
 */
#include "tools/xm_writer/xm_writer.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace {

// The header from its own size field on: that dword, eight words and the
// order table. Readers find the first pattern by this size.
constexpr std::uint32_t songHeaderSize = 20 + 256;
// Header size dword, packing type byte, row count word and packed size word: 4 + 1 + 2 + 2.
constexpr std::uint32_t patternHeaderSize = 9;
// The published instrument layout ends at 243 bytes; FT2 pads it to 263, and
// that is the size players have always met.
constexpr std::uint32_t instrumentHeaderSize = 263;
// What an instrument without samples takes: size dword, name, type byte and sample count word, 4 +
// 22 + 1 + 2.
constexpr std::uint32_t emptyInstrumentHeaderSize = 29;
// Must equal what writeSampleHeader puts out: three dwords, six single bytes and the 22-byte name.
constexpr std::uint32_t sampleHeaderSize = 40;

// Marks a cell's first byte as a flag byte. Notes end at 97, below 0x80, so a reader can tell it
// from the note that starts a whole cell.
constexpr std::uint8_t packedCell = 0x80;

// The message is built before the call even when the condition holds, so the expressions in it
// must be valid either way.
void require(bool condition, const std::string& what) {
    if (!condition) {
        throw XmError("XM: " + what);
    }
}

// Both ends are allowed. If highest is below lowest no value passes, which the envelope checks use
// to refuse a point index when there are no points.
void requireRange(int value, int lowest, int highest, const std::string& what) {
    require(value >= lowest && value <= highest, what + " is " + std::to_string(value) +
                                                     ", outside " + std::to_string(lowest) + ".." +
                                                     std::to_string(highest));
}

// Grows the file in memory, low byte first for words and dwords: word(0x0104) appends 04 01.
// Values are cut to their width, so a negative one is stored in two's complement, -16 as the byte
// 0xf0. Offsets from size() stay valid while the buffer grows, which patchWord depends on.
class ByteWriter {
  public:
    void byte(int value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    void word(int value) {
        byte(value & 0xff);
        byte((value >> 8) & 0xff);
    }
    void dword(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            byte(static_cast<int>((value >> shift) & 0xff));
        }
    }
    // Text padded with zero bytes to its field width.
    void text(std::string_view value, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) {
            byte(i < value.size() ? static_cast<unsigned char>(value[i]) : 0);
        }
    }
    void zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }

    std::size_t size() const { return bytes_.size(); }
    // Fills a word reserved earlier at offset.
    void patchWord(std::size_t offset, int value) {
        bytes_[offset] = static_cast<std::uint8_t>(value & 0xff);
        bytes_[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
    }
    // Moves the buffer out, so this must be the last call on the writer.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

void checkText(const std::string& value, std::size_t width, const std::string& what) {
    require(value.size() <= width, what + " is longer than " + std::to_string(width) + " bytes");
}

void checkVolumeColumn(int volume, const std::string& where) {
    // 0x01..0x0f and 0x51..0x5f mean nothing in the format.
    require(volume == 0 || (volume >= 0x10 && volume <= 0x50) || volume >= 0x60,
            where + ": volume column byte " + std::to_string(volume) + " has no meaning");
}

// Needs the song's channel count to be checked already: the row and channel names divide by it,
// and it keeps rows * channels small. The cell count is compared because the members are public
// and can drift apart after construction.
void checkPattern(const XmPattern& pattern, const XmSong& song, const std::string& where) {
    requireRange(pattern.rows, 1, 256, where + " rows");
    require(pattern.channels == song.channels, where + " has " + std::to_string(pattern.channels) +
                                                   " channels, the song " +
                                                   std::to_string(song.channels));
    require(pattern.cells.size() == static_cast<std::size_t>(pattern.rows * pattern.channels),
            where + " does not hold rows x channels cells");
    const int instrumentCount = static_cast<int>(song.instruments.size());
    for (std::size_t i = 0; i < pattern.cells.size(); ++i) {
        const XmCell& cell = pattern.cells[i];
        // Cells lie row by row, so with 4 channels index 6 is row 1, channel 2.
        const std::string cellName =
            where + " row " + std::to_string(i / static_cast<std::size_t>(song.channels)) +
            " channel " + std::to_string(i % static_cast<std::size_t>(song.channels));
        // The parameter byte is not checked, as any value of it can be stored.
        requireRange(cell.note, 0, xmKeyOff, cellName + " note");
        requireRange(cell.instrument, 0, instrumentCount, cellName + " instrument");
        checkVolumeColumn(cell.volume, cellName);
        requireRange(cell.effect, 0, 35, cellName + " effect");
    }
}

void checkEnvelope(const XmEnvelope& envelope, const std::string& where) {
    const int count = static_cast<int>(envelope.points.size());
    requireRange(count, 0, 12, where + " point count");
    for (int i = 0; i < count; ++i) {
        const XmEnvelopePoint& point = envelope.points[static_cast<std::size_t>(i)];
        const std::string pointName = where + " point " + std::to_string(i);
        requireRange(point.value, 0, 64, pointName + " value");
        if (i == 0) {
            require(point.tick == 0, pointName + " is not at tick 0");
        } else {
            const int previous = envelope.points[static_cast<std::size_t>(i - 1)].tick;
            // Ticks must rise strictly. After a point at tick 65535 the range is empty, so no
            // further point passes.
            requireRange(point.tick, previous + 1, 65535, pointName + " tick");
        }
    }
    if (envelope.sustainPoint != -1) {
        requireRange(envelope.sustainPoint, 0, count - 1, where + " sustain point");
    }
    // Either both ends are -1 or neither is. The range checks below then see to the order; a loop
    // may start and end on the same point.
    require((envelope.loopStart == -1) == (envelope.loopEnd == -1),
            where + " loop needs both a start and an end");
    if (envelope.loopStart != -1) {
        requireRange(envelope.loopStart, 0, count - 1, where + " loop start");
        requireRange(envelope.loopEnd, envelope.loopStart, count - 1, where + " loop end");
    }
}

void checkSample(const XmSample& sample, const std::string& where) {
    checkText(sample.name, 22, where + " name");
    // The header gives the length in bytes as a dword.
    require(sample.frames.size() <= 0x3fffffff, where + " is too long");
    if (!sample.sixteenBit) {
        for (std::int16_t frame : sample.frames) {
            require(frame >= -128 && frame <= 127,
                    where + " is 8-bit but holds the value " + std::to_string(frame));
        }
    }
    if (sample.loop != XmLoop::none) {
        require(sample.loopLength >= 1, where + " loops over no frames");
        // Testing the start first keeps the subtraction from going below zero, and subtracting
        // avoids a sum that could overflow. With 100 frames and a start of 60, a length up to 40
        // passes.
        require(sample.loopStart < sample.frames.size() &&
                    sample.loopLength <= sample.frames.size() - sample.loopStart,
                where + " loop reaches past its end");
    }
    requireRange(sample.volume, 0, 64, where + " volume");
    requireRange(sample.finetune, -128, 127, where + " finetune");
    requireRange(sample.panning, 0, 255, where + " panning");
    requireRange(sample.relativeNote, -128, 127, where + " relative note");
}

void checkInstrument(const XmInstrument& instrument, const std::string& where) {
    checkText(instrument.name, 22, where + " name");
    const int sampleCount = static_cast<int>(instrument.samples.size());
    requireRange(sampleCount, 0, 16, where + " sample count");
    // Without samples the note table is not written, so its entries do not matter.
    if (sampleCount > 0) {
        for (std::size_t note = 0; note < instrument.sampleOfNote.size(); ++note) {
            requireRange(instrument.sampleOfNote[note], 0, sampleCount - 1,
                         where + " sample of note " + std::to_string(note + 1));
        }
    }
    checkEnvelope(instrument.volumeEnvelope, where + " volume envelope");
    checkEnvelope(instrument.panningEnvelope, where + " panning envelope");
    requireRange(instrument.vibrato.type, 0, 3, where + " vibrato type");
    requireRange(instrument.vibrato.sweep, 0, 255, where + " vibrato sweep");
    requireRange(instrument.vibrato.depth, 0, 15, where + " vibrato depth");
    requireRange(instrument.vibrato.rate, 0, 63, where + " vibrato rate");
    requireRange(instrument.fadeout, 0, 65535, where + " fadeout");
    for (std::size_t i = 0; i < instrument.samples.size(); ++i) {
        checkSample(instrument.samples[i], where + " sample " + std::to_string(i));
    }
}

// The scalar fields come first because later checks lean on them: the restart position needs at
// least one order, and checkPattern divides by the channel count. Patterns that no order names are
// still checked, since they are written too.
void checkSong(const XmSong& song) {
    checkText(song.name, 20, "song name");
    checkText(song.trackerName, 20, "tracker name");
    requireRange(song.channels, 2, 32, "channel count");
    require(song.channels % 2 == 0, "channel count " + std::to_string(song.channels) + " is odd");
    requireRange(song.speed, 1, 31, "speed");
    requireRange(song.bpm, 32, 255, "BPM");
    requireRange(static_cast<int>(song.orders.size()), 1, 256, "song length");
    requireRange(song.restartPosition, 0, static_cast<int>(song.orders.size()) - 1,
                 "restart position");
    requireRange(static_cast<int>(song.patterns.size()), 1, 256, "pattern count");
    for (std::size_t i = 0; i < song.orders.size(); ++i) {
        require(song.orders[i] < song.patterns.size(),
                "order " + std::to_string(i) + " names pattern " + std::to_string(song.orders[i]) +
                    " of " + std::to_string(song.patterns.size()));
    }
    requireRange(static_cast<int>(song.instruments.size()), 0, 128, "instrument count");
    for (std::size_t i = 0; i < song.patterns.size(); ++i) {
        checkPattern(song.patterns[i], song, "pattern " + std::to_string(i));
    }
    for (std::size_t i = 0; i < song.instruments.size(); ++i) {
        // Numbered from 1, as cells refer to instruments, while patterns, orders and samples count
        // from 0 in messages.
        checkInstrument(song.instruments[i], "instrument " + std::to_string(i + 1));
    }
}

void writeHeader(ByteWriter& out, const XmSong& song) {
    out.text("Extended Module: ", 17);
    out.text(song.name, 20);
    out.byte(0x1a);
    out.text(song.trackerName, 20);
    out.word(0x0104);
    // Offset 60 in the file: 17 + 20 + 1 + 20 + 2 bytes come before it. With the size of 276 the
    // first pattern starts at 336.
    out.dword(songHeaderSize);
    out.word(static_cast<int>(song.orders.size()));
    out.word(song.restartPosition);
    out.word(song.channels);
    out.word(static_cast<int>(song.patterns.size()));
    out.word(static_cast<int>(song.instruments.size()));
    out.word(song.linearFrequencies ? 1 : 0);
    out.word(song.speed);
    out.word(song.bpm);
    // The table has 256 entries whatever the song length; the length word above tells how many
    // count.
    for (std::size_t i = 0; i < 256; ++i) {
        out.byte(i < song.orders.size() ? song.orders[i] : 0);
    }
}

// A cell with every field present goes out whole; any other cell as a flag
// byte naming the fields that follow.
void writeCell(ByteWriter& out, const XmCell& cell) {
    // The order here fixes both the flag bits and the byte order: bit 0 is the note, bit 4 the
    // parameter.
    const std::uint8_t fields[] = {cell.note, cell.instrument, cell.volume, cell.effect,
                                   cell.parameter};
    int flags = 0;
    for (int i = 0; i < 5; ++i) {
        if (fields[i] != 0) {
            flags |= 1 << i;
        }
    }
    // With all five fields the flag byte would only add a sixth byte.
    if (flags == 0x1f) {
        for (std::uint8_t field : fields) {
            out.byte(field);
        }
        return;
    }
    // Note 49 with instrument 1 and nothing else goes out as 0x83, 49, 1; an empty cell is the
    // single byte 0x80.
    out.byte(packedCell | flags);
    for (int i = 0; i < 5; ++i) {
        if (fields[i] != 0) {
            out.byte(fields[i]);
        }
    }
}

void writePattern(ByteWriter& out, const XmPattern& pattern) {
    out.dword(patternHeaderSize);
    out.byte(0);  // packing type
    out.word(pattern.rows);
    // The packed size is known only after the cells are written, so its place is remembered and
    // filled in afterwards.
    const std::size_t sizeOffset = out.size();
    out.word(0);  // packed size, filled in below
    const std::size_t dataStart = out.size();
    for (const XmCell& cell : pattern.cells) {
        writeCell(out, cell);
    }
    const std::size_t packedSize = out.size() - dataStart;
    // A cell takes at most 5 bytes, so 256 rows of 32 channels reach 40960. The check keeps the
    // size word from being cut off should the limits be raised.
    require(packedSize <= 0xffff, "a pattern packs into more than 65535 bytes");
    out.patchWord(sizeOffset, static_cast<int>(packedSize));
}

// Writes 12 slots of two words, 48 bytes, however many points there are, so the fields after it
// keep their offsets.
void writeEnvelopePoints(ByteWriter& out, const XmEnvelope& envelope) {
    for (std::size_t i = 0; i < 12; ++i) {
        if (i < envelope.points.size()) {
            out.word(envelope.points[i].tick);
            out.word(envelope.points[i].value);
        } else {
            out.word(0);
            out.word(0);
        }
    }
}

// Bit 0 on, bit 1 sustain, bit 2 loop.
int envelopeType(const XmEnvelope& envelope) {
    if (envelope.points.empty()) {
        return 0;
    }
    // An envelope with sustain but no loop gives 1 + 2 = 3; with both it gives 7.
    return 1 | (envelope.sustainPoint >= 0 ? 2 : 0) | (envelope.loopStart >= 0 ? 4 : 0);
}

// -1 would be stored as 255. The 0 written instead is not taken for a real point, because
// envelopeType leaves the matching bit off.
int pointOrZero(int index) {
    return index >= 0 ? index : 0;
}

std::uint32_t bytesPerFrame(const XmSample& sample) {
    return sample.sixteenBit ? 2 : 1;
}

void writeSampleHeader(ByteWriter& out, const XmSample& sample) {
    const std::uint32_t width = bytesPerFrame(sample);
    const bool looped = sample.loop != XmLoop::none;
    // Lengths and loop bounds are in frames in the song but in bytes in the file: a 16-bit loop
    // start of 100 is written as 200.
    out.dword(static_cast<std::uint32_t>(sample.frames.size()) * width);
    // checkSample leaves the loop bounds of an unlooped sample unchecked, so they are replaced by
    // 0 here.
    out.dword(looped ? sample.loopStart * width : 0);
    out.dword(looped ? sample.loopLength * width : 0);
    out.byte(sample.volume);
    out.byte(sample.finetune);
    const int loopBits = sample.loop == XmLoop::forward    ? 1
                         : sample.loop == XmLoop::pingPong ? 2
                                                           : 0;
    // The loop kind sits in the low two bits and the 16-bit mark in bit 4, so a 16-bit ping-pong
    // sample gives 0x12.
    out.byte(loopBits | (sample.sixteenBit ? 0x10 : 0));
    out.byte(sample.panning);
    out.byte(sample.relativeNote);
    out.byte(0);  // reserved
    out.text(sample.name, 22);
}

// Each value is stored as its difference from the one before, wrapping.
void writeSampleData(ByteWriter& out, const XmSample& sample) {
    // Each sample starts again from 0, so its first value is stored as it is. 8-bit frames 100,
    // 103, 98 become 100, 3 and 0xfb (-5). A jump from -128 to 127 is 255, stored as 0xff, and a
    // reader adding -1 with wrapping arrives at 127 again.
    int previous = 0;
    for (std::int16_t frame : sample.frames) {
        const int delta = frame - previous;
        previous = frame;
        if (sample.sixteenBit) {
            out.word(delta & 0xffff);
        } else {
            out.byte(delta & 0xff);
        }
    }
}

void writeInstrument(ByteWriter& out, const XmInstrument& instrument) {
    // The header size counts from its own dword, so the position is taken before anything is
    // written.
    const std::size_t start = out.size();
    const bool hasSamples = !instrument.samples.empty();
    out.dword(hasSamples ? instrumentHeaderSize : emptyInstrumentHeaderSize);
    out.text(instrument.name, 22);
    out.byte(0);  // type
    out.word(static_cast<int>(instrument.samples.size()));
    // The short header ends here; the note table, envelopes and the rest follow only when there
    // are samples.
    if (!hasSamples) {
        return;
    }
    out.dword(sampleHeaderSize);
    for (std::uint8_t sample : instrument.sampleOfNote) {
        out.byte(sample);
    }
    const XmEnvelope& volume = instrument.volumeEnvelope;
    const XmEnvelope& panning = instrument.panningEnvelope;
    writeEnvelopePoints(out, volume);
    writeEnvelopePoints(out, panning);
    out.byte(static_cast<int>(volume.points.size()));
    out.byte(static_cast<int>(panning.points.size()));
    out.byte(pointOrZero(volume.sustainPoint));
    out.byte(pointOrZero(volume.loopStart));
    out.byte(pointOrZero(volume.loopEnd));
    out.byte(pointOrZero(panning.sustainPoint));
    out.byte(pointOrZero(panning.loopStart));
    out.byte(pointOrZero(panning.loopEnd));
    out.byte(envelopeType(volume));
    out.byte(envelopeType(panning));
    out.byte(instrument.vibrato.type);
    out.byte(instrument.vibrato.sweep);
    out.byte(instrument.vibrato.depth);
    out.byte(instrument.vibrato.rate);
    out.word(instrument.fadeout);
    // 241 bytes are written by now, so 22 zeros fill the header to 263. A field added above
    // shrinks the padding by itself, but going past 263 would wrap the unsigned count.
    out.zeros(instrumentHeaderSize - (out.size() - start));
    // All sample headers come before any sample data, and both loops must keep the same order,
    // since the data carries no lengths of its own.
    for (const XmSample& sample : instrument.samples) {
        writeSampleHeader(out, sample);
    }
    for (const XmSample& sample : instrument.samples) {
        writeSampleData(out, sample);
    }
}

}  // namespace

std::vector<std::uint8_t> writeXm(const XmSong& song) {
    // Must stay ahead of the writers, which cut values that do not fit instead of refusing them.
    checkSong(song);
    ByteWriter out;
    writeHeader(out, song);
    for (const XmPattern& pattern : song.patterns) {
        writePattern(out, pattern);
    }
    for (const XmInstrument& instrument : song.instruments) {
        writeInstrument(out, instrument);
    }
    return out.take();
}
