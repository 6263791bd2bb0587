/*
 * Checks the XM writer from three sides: the bytes it stores, what libopenmpt reads from them, and
 * how the result sounds when rendered. The songs grow out of tinySong; tests write it as it is,
 * change parts of it, or hold one note to measure pitch and loudness. The last group spoils a
 * fresh copy and expects an XmError that names the fault. A change to tinySong therefore moves
 * offsets, sizes and durations expected further down.
 */
#include "tools/xm_writer/xm_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/module_render.h"

namespace {

constexpr int sinePeriod = 64;  // frames per cycle of the tiny song's sample

// One pattern, one instrument: a looped 16-bit sine with an envelope.
XmSong tinySong() {
    // Tests below rely on these numbers: 3 ticks a row at 2.5 / 150 s each give 0.05 s a row, so
    // the 16-row pattern lasts 0.8 s and the three orders 2.4 s.
    XmSong song;
    song.name = "tiny song";
    song.trackerName = "test writer";
    song.channels = 4;
    song.speed = 3;
    song.bpm = 150;
    song.orders = {0, 0, 0};
    song.restartPosition = 1;

    // Six of the 64 cells get content, each with a different set of fields, so the packed pattern
    // needs a different form for each.
    XmPattern& pattern = song.patterns.emplace_back(16, 4);
    pattern.at(0, 0) = {xmNote(4, 9), 1, 0x10 + 48, 0xa, 0x0f};  // every field: stored whole
    pattern.at(1, 1) = {xmNote(3, 0), 1};
    pattern.at(4, 0) = {xmKeyOff};
    pattern.at(5, 2) = {0, 0, 0x10 + 20};
    pattern.at(6, 3) = {0, 0, 0, 0x8, 0xc0};
    pattern.at(15, 3) = {xmNote(7, 11), 1, 0, 0x0, 0x37};

    XmInstrument& instrument = song.instruments.emplace_back();
    instrument.name = "sine";
    // The points are tick and value: full volume to tick 3, down to 16 at tick 6, then to 0 at
    // tick 10. Sustain point 2 is the index of {6, 16}.
    instrument.volumeEnvelope.points = {{0, 64}, {3, 64}, {6, 16}, {10, 0}};
    instrument.volumeEnvelope.sustainPoint = 2;
    instrument.vibrato = {1, 2, 3, 4};
    instrument.fadeout = 0x0800;
    XmSample& sample = instrument.samples.emplace_back();
    sample.name = "sine wave";
    for (int n = 0; n < 8 * sinePeriod; ++n) {
        sample.frames.push_back(static_cast<std::int16_t>(
            std::lround(20000.0 * std::sin(2.0 * std::numbers::pi * n / sinePeriod))));
    }
    sample.loop = XmLoop::forward;
    // The loop skips the first cycle and ends at 64 + 448 = 512, the end of the sample. Both ends
    // fall on a cycle boundary, so the wave continues without a jump.
    sample.loopStart = sinePeriod;
    sample.loopLength = 7 * sinePeriod;
    sample.volume = 48;
    sample.finetune = 16;
    sample.relativeNote = 5;
    sample.panning = 200;
    return song;
}

// The tiny song's instrument holding one note from the first row, with no
// vibrato to blur its pitch.
XmSong heldNoteSong(std::uint8_t note) {
    XmSong song = tinySong();
    song.instruments[0].vibrato = {};
    song.orders = {0};
    song.restartPosition = 0;
    XmPattern& pattern = song.patterns[0];
    // With one order, 32 rows of 3 ticks give 96 ticks, or 1.6 s, before the song repeats and
    // strikes the note again; a longer render would hold a second attack. The instrument keeps its
    // envelope, so the note drops to 16/64 by tick 6.
    pattern = XmPattern(32, song.channels);
    pattern.at(0, 0) = {note, 1};
    return song;
}

// XM numbers are little-endian. at() throws on an offset past the end, so a file that is too short
// fails the test rather than being read out of bounds.
std::uint32_t readWord(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return bytes.at(offset) | static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8;
}

std::uint32_t readDword(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return readWord(bytes, offset) | readWord(bytes, offset + 2) << 16;
}

std::string readText(const std::vector<std::uint8_t>& bytes, std::size_t offset,
                     std::size_t width) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + width)};
}

// readText returns a field at its full width, zero bytes included, so expected text needs the same
// filling to be equal.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, '\0');
    return text;
}

// Offsets of the published layout, for the tiny song.
constexpr std::size_t songHeaderEnd = 60 + 276;
// The pattern header takes 9 bytes: a 4-byte length, the packing type, a 16-bit row count and a
// 16-bit data size. The size therefore lies at songHeaderEnd + 7, and the cells start at 336 + 9 =
// 345.
constexpr std::size_t patternDataStart = songHeaderEnd + 9;

class TinySongFile : public ::testing::Test {
  protected:
    // song must stay declared before bytes, since members are initialised in this order and
    // writeXm reads it. GoogleTest builds a new fixture for each test.
    XmSong song = tinySong();
    std::vector<std::uint8_t> bytes = writeXm(song);

    // Holds only for a song with a single pattern: its data size, 77 for the tiny song, is added
    // to 345, which puts the instrument at 422.
    std::size_t instrumentStart() const {
        return patternDataStart + readWord(bytes, songHeaderEnd + 7);
    }
};

TEST_F(TinySongFile, HeaderFieldsSitWhereTheLayoutPutsThem) {
    EXPECT_EQ(readText(bytes, 0, 17), "Extended Module: ");
    EXPECT_EQ(readText(bytes, 17, 20), padded("tiny song", 20));
    EXPECT_EQ(bytes[37], 0x1a);
    EXPECT_EQ(readText(bytes, 38, 20), padded("test writer", 20));
    EXPECT_EQ(readWord(bytes, 58), 0x0104u);
    EXPECT_EQ(readDword(bytes, 60), 276u);  // header size, counted from offset 60
    EXPECT_EQ(readWord(bytes, 64), 3u);     // song length
    EXPECT_EQ(readWord(bytes, 66), 1u);     // restart position
    EXPECT_EQ(readWord(bytes, 68), 4u);     // channels
    EXPECT_EQ(readWord(bytes, 70), 1u);     // patterns
    EXPECT_EQ(readWord(bytes, 72), 1u);     // instruments
    EXPECT_EQ(readWord(bytes, 74), 1u);     // linear frequency table
    EXPECT_EQ(readWord(bytes, 76), 3u);     // speed
    EXPECT_EQ(readWord(bytes, 78), 150u);   // BPM
    for (std::size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(bytes[80 + i], 0) << "order " << i;  // the three orders name pattern 0
    }
}

TEST_F(TinySongFile, PatternIsPackedCellByCell) {
    EXPECT_EQ(readDword(bytes, songHeaderEnd), 9u);  // pattern header length
    EXPECT_EQ(bytes[songHeaderEnd + 4], 0);          // packing type
    EXPECT_EQ(readWord(bytes, songHeaderEnd + 5), 16u);
    // A note byte below 0x80 opens a cell with all five fields. A first byte with 0x80 set is a
    // flag byte instead, whose low bits tell which fields follow: 1 note, 2 instrument, 4 volume,
    // 8 effect, 16 parameter.
    const std::vector<std::uint8_t> firstRow(bytes.begin() + patternDataStart,
                                             bytes.begin() + patternDataStart + 8);
    // A full cell as five bytes, then three empty cells as one flag byte each.
    EXPECT_EQ(firstRow, (std::vector<std::uint8_t>{49 + 9, 1, 0x40, 0xa, 0x0f, 0x80, 0x80, 0x80}));
    const std::vector<std::uint8_t> secondRow(bytes.begin() + patternDataStart + 8,
                                              bytes.begin() + patternDataStart + 12);
    EXPECT_EQ(secondRow, (std::vector<std::uint8_t>{0x80, 0x83, 37, 1}));  // note and instrument
    // 64 cells, 6 with content: 58 empty flags, the full cell, and the others'
    // flag bytes and fields.
    const std::uint32_t expectedSize = 58 + 5 + (1 + 2) + (1 + 1) + (1 + 1) + (1 + 2) + (1 + 3);
    // The terms come to 77. In the last cell the effect is 0 and takes no byte, though its
    // parameter 0x37 is stored.
    EXPECT_EQ(readWord(bytes, songHeaderEnd + 7), expectedSize);
}

TEST_F(TinySongFile, InstrumentAndSampleHeadersFollowThePatterns) {
    // Offsets here are those of a full instrument header: 33 bytes up to and including the sample
    // header size, the 96-byte note map, then 48 bytes for each of the two envelopes, so the point
    // counts begin at 225.
    const std::size_t at = instrumentStart();
    EXPECT_EQ(readDword(bytes, at), 263u);
    EXPECT_EQ(readText(bytes, at + 4, 22), padded("sine", 22));
    EXPECT_EQ(bytes[at + 26], 0);               // type
    EXPECT_EQ(readWord(bytes, at + 27), 1u);    // samples
    EXPECT_EQ(readDword(bytes, at + 29), 40u);  // sample header size
    for (std::size_t note = 0; note < 96; ++note) {
        EXPECT_EQ(bytes[at + 33 + note], 0);
    }
    const std::size_t envelope = at + 129;
    const std::uint32_t points[] = {0, 64, 3, 64, 6, 16, 10, 0};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(readWord(bytes, envelope + 2 * i), points[i]) << "volume envelope word " << i;
    }
    EXPECT_EQ(bytes[at + 225], 4);      // volume points
    EXPECT_EQ(bytes[at + 226], 0);      // panning points
    EXPECT_EQ(bytes[at + 227], 2);      // volume sustain point
    EXPECT_EQ(bytes[at + 233], 1 | 2);  // volume envelope on, with sustain
    EXPECT_EQ(bytes[at + 234], 0);      // panning envelope off
    EXPECT_EQ(readText(bytes, at + 235, 4), std::string("\x01\x02\x03\x04", 4));  // vibrato
    EXPECT_EQ(readWord(bytes, at + 239), 0x0800u);

    const std::size_t sample = at + 263;
    EXPECT_EQ(readDword(bytes, sample), 2u * 8 * sinePeriod);  // lengths count bytes
    EXPECT_EQ(readDword(bytes, sample + 4), 2u * sinePeriod);
    EXPECT_EQ(readDword(bytes, sample + 8), 2u * 7 * sinePeriod);
    EXPECT_EQ(bytes[sample + 12], 48);    // volume
    EXPECT_EQ(bytes[sample + 13], 16);    // finetune
    EXPECT_EQ(bytes[sample + 14], 0x11);  // forward loop, 16-bit
    EXPECT_EQ(bytes[sample + 15], 200);   // panning
    EXPECT_EQ(bytes[sample + 16], 5);     // relative note
    EXPECT_EQ(readText(bytes, sample + 18, 22), padded("sine wave", 22));
    EXPECT_EQ(bytes.size(), sample + 40 + 2 * 8 * sinePeriod);
}

TEST(XmWriter, SampleDataIsStoredAsDeltas) {
    XmSong song = tinySong();
    XmSample& sample = song.instruments[0].samples[0];
    sample.frames = {100, -100, 32767, -32768, 0};
    // The tiny song's loop lies past these five frames, and the writer refuses a loop that reaches
    // past the sample's end.
    sample.loop = XmLoop::none;
    std::vector<std::uint8_t> bytes = writeXm(song);
    const std::vector<std::uint8_t> sixteen(bytes.end() - 10, bytes.end());
    // 100, -200, +32867 and -65535 wrapped to 16 bits, +32768.
    EXPECT_EQ(sixteen,
              (std::vector<std::uint8_t>{100, 0, 0x38, 0xff, 0x63, 0x80, 0x01, 0x00, 0x00, 0x80}));

    sample.sixteenBit = false;
    sample.frames = {10, -10, 127, -128};
    bytes = writeXm(song);
    const std::vector<std::uint8_t> eight(bytes.end() - 4, bytes.end());
    // The differences are 10, -20, +137 and -255, the last wrapped to 1 in 8 bits.
    EXPECT_EQ(eight, (std::vector<std::uint8_t>{10, 0xec, 137, 1}));
}

TEST_F(TinySongFile, LibopenmptReadsTheSongAsWritten) {
    OpenmptModule loaded(bytes);
    openmpt::module& module = loaded.module();
    EXPECT_EQ(loaded.log(), "");
    EXPECT_EQ(module.get_metadata("type"), "xm");
    EXPECT_EQ(module.get_metadata("title"), "tiny song");
    EXPECT_EQ(module.get_metadata("tracker"), "test writer");
    EXPECT_EQ(module.get_num_channels(), 4);
    EXPECT_EQ(module.get_num_patterns(), 1);
    EXPECT_EQ(module.get_num_orders(), 3);
    for (int order = 0; order < 3; ++order) {
        EXPECT_EQ(module.get_order_pattern(order), 0);
    }
    EXPECT_EQ(module.get_pattern_num_rows(0), 16);
    EXPECT_EQ(module.get_num_instruments(), 1);
    EXPECT_EQ(module.get_instrument_names(), std::vector<std::string>{"sine"});
    EXPECT_EQ(module.get_sample_names(), std::vector<std::string>{"sine wave"});
    EXPECT_EQ(module.get_current_speed(), 3);
    // Rows of speed ticks at 2.5 / BPM seconds each.
    EXPECT_NEAR(module.get_duration_seconds(), 3 * 16 * 3 * 2.5 / 150, 0.01);
}

TEST_F(TinySongFile, LibopenmptReadsEveryCellAsWritten) {
    OpenmptModule loaded(bytes);
    openmpt::module& module = loaded.module();
    const XmPattern& pattern = song.patterns[0];
    for (int row = 0; row < pattern.rows; ++row) {
        for (int channel = 0; channel < pattern.channels; ++channel) {
            const XmCell& cell = pattern.at(row, channel);
            const auto read = [&](int command) {
                return static_cast<int>(
                    module.get_pattern_row_channel_command(0, row, channel, command));
            };
            SCOPED_TRACE("row " + std::to_string(row) + " channel " + std::to_string(channel));
            // libopenmpt counts octaves from one higher and keeps key off as 255.
            const int note = cell.note == xmKeyOff ? 255 : cell.note == 0 ? 0 : cell.note + 12;
            EXPECT_EQ(read(openmpt::module::command_note), note);
            EXPECT_EQ(read(openmpt::module::command_instrument), cell.instrument);
            EXPECT_EQ(read(openmpt::module::command_volume),
                      cell.volume == 0 ? 0 : cell.volume - 0x10);
            const std::string effect = module.format_pattern_row_channel_command(
                0, row, channel, openmpt::module::command_effect);
            const std::string parameter = module.format_pattern_row_channel_command(
                0, row, channel, openmpt::module::command_parameter);
            // Effect 0 with a parameter is an arpeggio, as in the last row's 037, so only a cell
            // where both are 0 counts as having no effect.
            if (cell.effect == 0 && cell.parameter == 0) {
                EXPECT_EQ(effect, ".");
            } else {
                const char letter = static_cast<char>(cell.effect < 10 ? '0' + cell.effect
                                                                       : 'A' + cell.effect - 10);
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02X", cell.parameter);
                EXPECT_EQ(effect, std::string(1, letter));
                EXPECT_EQ(parameter, hex);
            }
        }
    }
}

TEST_F(TinySongFile, LibopenmptLoopsBackToTheRestartPosition) {
    OpenmptModule loaded(bytes);
    openmpt::module& module = loaded.module();
    module.set_repeat_count(-1);
    const double songSeconds = module.get_duration_seconds();
    // The song lasts 2.4 s, so this stops 0.2 s into the repeat. An order lasts 0.8 s, so playback
    // is still in the one it jumped to.
    renderStereo(module, songSeconds + 0.2);
    EXPECT_EQ(module.get_current_order(), 1);
}

// An instrument with no samples stops after its sample count; the next
// instrument must still be found.
TEST(XmWriter, InstrumentWithoutSamplesIsShort) {
    XmSong song = tinySong();
    XmInstrument empty;
    empty.name = "empty";
    // Placed in front, the empty instrument makes a wrong header size visible, because the sine
    // can then no longer be found behind it.
    song.instruments.insert(song.instruments.begin(), empty);
    for (XmCell& cell : song.patterns[0].cells) {
        // The sine moves from number 1 to 2, as cells count instruments from 1; cells without an
        // instrument keep 0.
        cell.instrument = cell.instrument != 0 ? 2 : 0;
    }
    const std::vector<std::uint8_t> bytes = writeXm(song);
    const std::size_t at = patternDataStart + readWord(bytes, songHeaderEnd + 7);
    EXPECT_EQ(readDword(bytes, at), 29u);
    EXPECT_EQ(readWord(bytes, at + 27), 0u);
    EXPECT_EQ(readDword(bytes, at + 29), 263u);  // the next instrument's size

    OpenmptModule loaded(bytes);
    EXPECT_EQ(loaded.log(), "");
    EXPECT_EQ(loaded.module().get_instrument_names(), (std::vector<std::string>{"empty", "sine"}));
    EXPECT_EQ(loaded.module().get_sample_names(), std::vector<std::string>{"sine wave"});
}

// The sample's data, loop, relative note and finetune together give a pure
// tone at the pitch the linear frequency table says.
TEST(XmWriter, SamplePlaysAsAPureToneAtItsTunedPitch) {
    const XmSong song = heldNoteSong(xmNote(4, 9));
    OpenmptModule loaded(writeXm(song));
    const std::vector<float> mono = mixToMono(renderStereo(loaded.module(), 0.6));
    // The first 0.2 s are dropped: the envelope reaches its sustain level at tick 6, 0.1 s in, and
    // the rest is steady in volume.
    const std::vector<float> held(mono.begin() + renderRate / 5, mono.end());
    const XmSample& sample = song.instruments[0].samples[0];
    const double semitones = 9 + sample.relativeNote + sample.finetune / 128.0;
    // At 8363 frames a second the sample sounds as C-4. A-4 is 9 semitones higher; with relative
    // note 5 and finetune 16/128 that makes 14.125, so about 18910 frames a second, or 295.5 Hz at
    // 64 frames a cycle.
    const double expected = 8363.0 * std::pow(2.0, semitones / 12.0) / sinePeriod;
    const double measured = strongestFrequencyNear(held, expected);
    // The finetune alone is worth 12.5 cents, so a limit of 2 notices when it is lost. The power
    // share below notices a tone of the right pitch that is distorted by a bad loop or bad data.
    EXPECT_NEAR(centsBetween(measured, expected), 0.0, 2.0);
    EXPECT_GT(powerShareAt(held, measured), 0.95);
}

TEST(XmWriter, EightBitSamplePlaysLikeItsSixteenBitTwin) {
    XmSong wide = heldNoteSong(xmNote(4, 0));
    XmSong narrow = wide;
    XmSample& eightBit = narrow.instruments[0].samples[0];
    eightBit.sixteenBit = false;
    for (std::size_t i = 0; i < eightBit.frames.size(); ++i) {
        // Dividing drops the low bits, so the 16-bit twin gets the reduced value times 256: 20000
        // becomes 78 in one and 19968 in the other. Both then hold the same wave, and any
        // difference comes from how it is stored.
        eightBit.frames[i] = static_cast<std::int16_t>(eightBit.frames[i] / 256);
        wide.instruments[0].samples[0].frames[i] =
            static_cast<std::int16_t>(eightBit.frames[i] * 256);
    }
    OpenmptModule wideModule(writeXm(wide));
    OpenmptModule narrowModule(writeXm(narrow));
    const std::vector<float> a = renderStereo(wideModule.module(), 0.3);
    const std::vector<float> b = renderStereo(narrowModule.module(), 0.3);
    ASSERT_EQ(a.size(), b.size());
    float largestDifference = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        largestDifference = std::max(largestDifference, std::abs(a[i] - b[i]));
    }
    EXPECT_LT(largestDifference, 1e-4f);
    // Two silent renders would also be equal; the peak rules that out.
    EXPECT_GT(peakDecibels(a), -30.0);
}

// Ticks last 2.5 / 150 s: the envelope falls to 16/64 by tick 6 and holds
// there (its sustain point) until the key off at tick 24 lets it fall to 0.
TEST(XmWriter, VolumeEnvelopeHoldsAtItsSustainPointUntilKeyOff) {
    XmSong song = heldNoteSong(xmNote(4, 9));
    song.patterns[0].at(8, 0) = {xmKeyOff};
    OpenmptModule loaded(writeXm(song));
    const std::vector<float> mono = mixToMono(renderStereo(loaded.module(), 1.6));
    const auto at = [](double seconds) { return static_cast<std::size_t>(seconds * renderRate); };
    const double tick = 2.5 / 150;
    // Two-tick windows fit inside the flat parts: ticks 0.5 to 2.5 before the fall starts at tick
    // 3, 20 to 22 during the hold, and 31 to 33 after the envelope has run its last 4 ticks, from
    // 24 to 28.
    const std::size_t window = at(2 * tick);
    const double start = rmsDecibels(mono, at(0.5 * tick), window);
    const double sustained = rmsDecibels(mono, at(20 * tick), window);
    const double released = rmsDecibels(mono, at(31 * tick), window);
    EXPECT_NEAR(sustained - start, 20.0 * std::log10(16.0 / 64.0), 1.5);
    EXPECT_LT(released, -90.0);
}

struct BadSong : NamedCase {
    std::function<void(XmSong&)> spoil;
    std::string message;  // a part of what the error says
};

class XmWriterRefuses : public ::testing::TestWithParam<BadSong> {};

TEST_P(XmWriterRefuses, ASongTheFormatCannotHold) {
    XmSong song = tinySong();
    GetParam().spoil(song);
    try {
        writeXm(song);
        FAIL() << "no error";
    } catch (const XmError& error) {
        // Matching a part of the message makes sure the song was refused for this fault and not
        // for another.
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

XmSample& firstSample(XmSong& song) {
    return song.instruments[0].samples[0];
}
XmEnvelope& volumeEnvelope(XmSong& song) {
    return song.instruments[0].volumeEnvelope;
}

// Several limits are tried just outside: a name of 21 characters where 20 fit, BPM 31, 257 rows.
// Channels need two cases, as 3 breaks the rule of even counts and 34 the upper limit. In
// envelope_backwards point 2 gets tick 3, the same as point 1, so equal ticks are refused as well.
// In note_map_past_samples index 95 is reported as note 96, because notes count from 1. The loop
// in sample_loop_past_end runs from 64 to 576 in a sample of 512 frames.
INSTANTIATE_TEST_SUITE_P(
    XmWriter, XmWriterRefuses,
    ::testing::Values(
        BadSong{"long_song_name", [](XmSong& s) { s.name = std::string(21, 'x'); }, "song name"},
        BadSong{"odd_channels", [](XmSong& s) { s.channels = 3; }, "odd"},
        BadSong{"too_many_channels", [](XmSong& s) { s.channels = 34; }, "channel count"},
        BadSong{"speed_zero", [](XmSong& s) { s.speed = 0; }, "speed"},
        BadSong{"slow_bpm", [](XmSong& s) { s.bpm = 31; }, "BPM"},
        BadSong{"no_orders", [](XmSong& s) { s.orders.clear(); }, "song length"},
        BadSong{"order_past_patterns", [](XmSong& s) { s.orders[2] = 1; }, "order 2"},
        BadSong{"restart_past_end", [](XmSong& s) { s.restartPosition = 3; }, "restart"},
        BadSong{"no_patterns", [](XmSong& s) { s.patterns.clear(); }, "pattern count"},
        BadSong{"too_many_rows", [](XmSong& s) { s.patterns[0] = XmPattern(257, 4); }, "rows"},
        BadSong{"pattern_channels", [](XmSong& s) { s.patterns[0] = XmPattern(16, 2); },
                "channels"},
        BadSong{"missing_cells", [](XmSong& s) { s.patterns[0].cells.pop_back(); }, "cells"},
        BadSong{"note_too_high", [](XmSong& s) { s.patterns[0].at(3, 1).note = 98; }, "note"},
        BadSong{"missing_instrument", [](XmSong& s) { s.patterns[0].at(3, 1).instrument = 2; },
                "row 3 channel 1 instrument"},
        BadSong{"volume_column_gap", [](XmSong& s) { s.patterns[0].at(3, 1).volume = 0x05; },
                "volume column"},
        BadSong{"effect_past_z", [](XmSong& s) { s.patterns[0].at(3, 1).effect = 36; }, "effect"},
        BadSong{"note_map_past_samples", [](XmSong& s) { s.instruments[0].sampleOfNote[95] = 1; },
                "sample of note 96"},
        BadSong{"seventeen_samples", [](XmSong& s) { s.instruments[0].samples.resize(17); },
                "sample count"},
        BadSong{"thirteen_points",
                [](XmSong& s) {
                    // The points added here also break the rising order of ticks, yet the error
                    // must name the count, so that complaint has to win.
                    volumeEnvelope(s).points.resize(13, {0, 0});
                },
                "point count"},
        BadSong{"envelope_late", [](XmSong& s) { volumeEnvelope(s).points[0].tick = 5; }, "tick 0"},
        BadSong{"envelope_backwards", [](XmSong& s) { volumeEnvelope(s).points[2].tick = 3; },
                "point 2 tick"},
        BadSong{"envelope_too_loud", [](XmSong& s) { volumeEnvelope(s).points[1].value = 65; },
                "point 1 value"},
        BadSong{"sustain_past_points", [](XmSong& s) { volumeEnvelope(s).sustainPoint = 4; },
                "sustain"},
        BadSong{"loop_without_end", [](XmSong& s) { volumeEnvelope(s).loopStart = 0; }, "loop"},
        BadSong{"sample_loop_past_end", [](XmSong& s) { firstSample(s).loopLength = 8 * 64; },
                "loop reaches past"},
        BadSong{"empty_loop", [](XmSong& s) { firstSample(s).loopLength = 0; }, "no frames"},
        BadSong{"eight_bit_overflow",
                [](XmSong& s) {
                    // Two frames also leave the loop reaching past the end, yet the error must
                    // name the value 300, which does not fit -128 to 127.
                    firstSample(s).sixteenBit = false;
                    firstSample(s).frames = {0, 300};
                },
                "300"},
        BadSong{"sample_too_loud", [](XmSong& s) { firstSample(s).volume = 65; }, "volume"},
        BadSong{"finetune_too_high", [](XmSong& s) { firstSample(s).finetune = 128; }, "finetune"},
        BadSong{"relative_note_too_low", [](XmSong& s) { firstSample(s).relativeNote = -129; },
                "relative note"},
        BadSong{"long_sample_name", [](XmSong& s) { firstSample(s).name = std::string(23, 'x'); },
                "name"}),
    CaseName());

}  // namespace
