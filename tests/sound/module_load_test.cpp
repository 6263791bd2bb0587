// Which module files the real sound layer loads, and that what it loads
// plays as libopenmpt renders it.

#include "platform/sound/midas.h"
#include "tests/sound/sound_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/xm_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// Frames per second. Passed as a frame count, it also stands for one second of sound.
constexpr int rate = 48000;
// 64 * 1048576 = 67108864 bytes, the limit that the damaged-file message quotes as 64 MiB.
constexpr std::size_t largestModuleFile = std::size_t{64} << 20;

using Shape = XmShape;
using Format = XmShape::SampleFormat;

// Applies one change to the default shape. The result carries the offsets of the file's parts
// beside its bytes, so that cases can cut or patch it at a known place.
XmFile shaped(const std::function<void(Shape&)>& change) {
    Shape shape;
    change(shape);
    return xmFile(shape);
}

// Takes its own copy, so one fixture serves many cuts. A length above the size would pad with
// zeros instead of cutting.
ModuleBytes cutTo(ModuleBytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// Overwrites four bytes in little-endian order: 33 becomes 21 00 00 00 in hex. The range isn't
// checked, so at + 3 must lie within the bytes.
ModuleBytes with32(ModuleBytes bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

// The code decides which of the other fields count: message is read only for a refusal, soundsLike
// only for a load.
struct XmCase {
    std::string name;
    ModuleBytes bytes;
    MIDASerrorCode code;  // MIDAS_OK: it loads
    std::string message;
    ModuleBytes soundsLike;  // for a load: the plain module that libopenmpt renders the same
};

XmCase loads(std::string name, ModuleBytes bytes, ModuleBytes soundsLike = xmFixture()) {
    return {std::move(name), std::move(bytes), MIDAS_OK, {}, std::move(soundsLike)};
}

XmCase refused(std::string name, ModuleBytes bytes, MIDASerrorCode code, std::string message) {
    return {std::move(name), std::move(bytes), code, std::move(message), {}};
}

// The message must contain module.xm literally, because the test looks for that name and puts the
// real path in its place.
XmCase cutShort(std::string name, ModuleBytes bytes, const std::string& part) {
    return refused(std::move(name), std::move(bytes), MIDAS_ERROR_TRUNCATED_MODULE,
                   "The module file is cut short: module.xm ends within " + part);
}

XmCase damaged(std::string name, ModuleBytes bytes, const std::string& sizes) {
    return refused(std::move(name), std::move(bytes), MIDAS_ERROR_DAMAGED_MODULE,
                   "The module file is damaged: module.xm: " + sizes +
                       ", more than a module file (at most 64 MiB) can hold");
}

// ADPCM in 16 + 32 bytes for its 64 frames, and the same wave stored plain.
Shape adpcm64() {
    Shape shape;
    shape.sampleFormat = Format::adpcm;
    // Two periods of 32 frames make the 64 frames; at half a byte each they take 32 bytes, after
    // the 16 that come first. plain64 has to use the same number of periods for the two to sound
    // alike.
    shape.wavePeriods = 2;
    return shape;
}
ModuleBytes plain64() {
    Shape shape;
    shape.wavePeriods = 2;
    return xmFile(shape).bytes;
}

// 16-bit samples are never ADPCM, whatever their reserved byte holds.
Shape sixteenBitMarkedAdpcm() {
    Shape shape;
    shape.sampleFormat = Format::delta16;
    // This is the value that marks ADPCM in an 8-bit sample. A reader that looked at it without
    // checking the sample width would take these 16-bit deltas for ADPCM.
    shape.sampleReserved = 0xAD;
    return shape;
}

// What real trackers write that libopenmpt reads as it reads the plain
// fixture: each gives the same sound.
std::vector<XmCase> headerQuirks() {
    return {
        loads("sample_header_size_0", shaped([](Shape& s) { s.sampleHeaderSize = 0; }).bytes),
        loads("sample_header_size_0x12", shaped([](Shape& s) { s.sampleHeaderSize = 0x12; }).bytes),
        loads("instrument_header_size_0",
              shaped([](Shape& s) { s.instrumentHeaderSize = 0; }).bytes),
        loads("instrument_header_of_243_bytes",
              shaped([](Shape& s) { s.instrumentHeaderSize = 243; }).bytes),
        loads("instrument_header_of_300_bytes",
              shaped([](Shape& s) { s.instrumentHeaderSize = 300; }).bytes),
        loads("adpcm_sample", xmFile(adpcm64()).bytes, plain64()),
        loads("sixteen_bit_sample_marked_0xAD_is_no_adpcm", xmFile(sixteenBitMarkedAdpcm()).bytes),
        loads("bytes_after_the_last_part",
              [] {
                  ModuleBytes bytes = xmFixture();
                  // Appends 100 zero bytes, which must neither fail the load nor change the sound.
                  bytes.resize(bytes.size() + 100, 0);
                  return bytes;
              }()),
    };
}

// Every version word from 1.04 on reads in the 1.04 layout, so a file of any
// of them is whole or cut short alike.
std::vector<XmCase> versionsAndCuts() {
    std::vector<XmCase> cases;
    for (unsigned version : {0x0104u, 0x0105u, 0xFFFFu}) {
        // Four hex digits with the v, the underscore and the closing zero take 7 of the 8
        // characters. The prefix keeps case names distinct within the suite, as GoogleTest
        // requires.
        char tag[8];
        std::snprintf(tag, sizeof tag, "v%04X_", version);
        std::string v = tag;
        XmFile xm = shaped([&](Shape& s) { s.version = version; });
        std::size_t end = xm.bytes.size();
        cases.push_back(loads(v + "whole", xm.bytes));
        cases.push_back(cutShort(v + "cut_in_the_order_list", cutTo(xm.bytes, 100), "the header"));
        cases.push_back(cutShort(v + "cut_in_a_pattern_header",
                                 cutTo(xm.bytes, xm.firstPattern + 5), "pattern 1"));
        // Past the pattern's header and inside its 160 bytes of rows; the message names the
        // pattern either way.
        cases.push_back(cutShort(v + "cut_in_the_pattern_rows",
                                 cutTo(xm.bytes, xm.firstPattern + 50), "pattern 1"));
        cases.push_back(cutShort(v + "cut_in_the_instrument_header",
                                 cutTo(xm.bytes, xm.instrument + 100), "instrument 1"));
        // A sample header counts as part of its instrument in the message; only the sample data is
        // named separately.
        cases.push_back(cutShort(v + "cut_in_the_sample_header",
                                 cutTo(xm.bytes, xm.sampleHeader + 20), "instrument 1"));
        // Every header is whole here and not one byte of sample data follows, so the loss shows
        // only when the announced length is compared with what is left.
        cases.push_back(cutShort(v + "cut_before_the_sample_data", cutTo(xm.bytes, xm.sampleData),
                                 "the sample data of instrument 1"));
        cases.push_back(cutShort(v + "lacking_the_last_byte", cutTo(xm.bytes, end - 1),
                                 "the sample data of instrument 1"));
    }
    // 65 frames would take a byte more than 64.
    XmFile adpcm = xmFile(adpcm64());
    cases.push_back(cutShort("adpcm_sample_lacking_its_last_byte",
                             cutTo(adpcm.bytes, adpcm.bytes.size() - 1),
                             "the sample data of instrument 1"));
    // The file keeps its 16 + 32 = 48 bytes while the header now announces 65 frames, which need
    // 16 + 33 = 49. Rounding the half byte down would take this file for a whole one.
    cases.push_back(cutShort("adpcm_sample_of_odd_length_lacking_its_last_half_byte",
                             with32(adpcm.bytes, adpcm.sampleHeader, 65),
                             "the sample data of instrument 1"));
    return cases;
}

// Files of full length whose size fields point past their end: damaged when
// no file the layer reads could hold what they announce, cut short when a
// longer file could.
std::vector<XmCase> sizesPastTheEnd() {
    XmFile xm = xmFile(Shape{});
    XmFile adpcm = xmFile(adpcm64());
    // The sample length at which the data ends exactly at 64 MiB: offset plus length equals the
    // limit. One byte more turns the expected answer from cut short to damaged.
    std::uint32_t fillsTheLargestFile =
        static_cast<std::uint32_t>(largestModuleFile - xm.sampleData);
    // Several values sit near the 32-bit limits, where a sum or a rounding done in 32 bits would
    // wrap and look small. An ADPCM length of 4294967295 takes 2147483648 bytes of half-byte
    // frames plus 16, so 2147483664; adding 1 in 32 bits before halving would give 0. A plain
    // sample of 33 bytes, one more than the file holds, is merely cut short.
    return {
        damaged("module_header_size_far_too_large", with32(xm.bytes, 60, 0xFFFFFFFF),
                "the module has a header of 4294967295 bytes"),
        damaged("pattern_header_size_far_too_large", with32(xm.bytes, xm.firstPattern, 0x7FFFFFFF),
                "pattern 1 has a header of 2147483647 bytes and 160 bytes of rows"),
        damaged("instrument_header_size_far_too_large", with32(xm.bytes, xm.instrument, 0xFFFFFFF0),
                "instrument 1 has a header of 4294967280 bytes"),
        damaged("sample_length_far_too_large", with32(xm.bytes, xm.sampleHeader, 0x7FFFFFFF),
                "the samples of instrument 1 take 2147483647 bytes"),
        damaged("adpcm_sample_length_far_too_large",
                with32(adpcm.bytes, adpcm.sampleHeader, 0xFFFFFFFF),
                "the samples of instrument 1 take 2147483664 bytes"),
        cutShort("sample_one_byte_longer_than_the_file", with32(xm.bytes, xm.sampleHeader, 33),
                 "the sample data of instrument 1"),
        cutShort("sample_ending_at_the_largest_file",
                 with32(xm.bytes, xm.sampleHeader, fillsTheLargestFile),
                 "the sample data of instrument 1"),
        damaged("sample_ending_a_byte_past_the_largest_file",
                with32(xm.bytes, xm.sampleHeader, fillsTheLargestFile + 1),
                "the samples of instrument 1 take " + std::to_string(fillsTheLargestFile + 1) +
                    " bytes"),
    };
}

class XmFileTest : public SoundLayerTest, public ::testing::WithParamInterface<XmCase> {};

// Loading needs only MIDASstartup, not MIDASinit or a device. The layer is asked whether it takes
// the file; the sound is then judged from libopenmpt's renderings of the case's bytes and of its
// plain counterpart.
TEST_P(XmFileTest, LoadsAndSoundsAsLibopenmptReadsItOrSaysWhatIsWrong) {
    const XmCase& c = GetParam();
    ASSERT_NE(MIDASstartup(), 0);
    std::string path = writeModule("module.xm", c.bytes);
    MIDASmodule module = MIDASloadModule(path.c_str());
    if (c.code != MIDAS_OK) {
        EXPECT_EQ(module, 0u);
        EXPECT_EQ(MIDASgetLastError(), c.code);
        std::string expected = c.message;
        // The 9 is the length of module.xm. A message without that name would make replace throw,
        // since find would return npos.
        expected.replace(expected.find("module.xm"), 9, path);
        EXPECT_EQ(MIDASgetErrorMessage(MIDASgetLastError()), expected);
        // A refused case has an empty soundsLike, so it must not reach the renderings below.
        return;
    }
    EXPECT_NE(module, 0u) << MIDASgetErrorMessage(MIDASgetLastError());
    Samples sound = renderWithLibopenmpt(c.bytes, rate, false, rate);
    // Two silent renderings would compare equal, so the first must be heard before the comparison
    // means anything.
    EXPECT_FALSE(isSilent(sound, 0, rate));
    EXPECT_EQ(sound, renderWithLibopenmpt(c.soundsLike, rate, false, rate));
}

INSTANTIATE_TEST_SUITE_P(HeaderQuirks, XmFileTest, ::testing::ValuesIn(headerQuirks()), CaseName());
INSTANTIATE_TEST_SUITE_P(VersionsAndCuts, XmFileTest, ::testing::ValuesIn(versionsAndCuts()),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(SizesPastTheEnd, XmFileTest, ::testing::ValuesIn(sizesPastTheEnd()),
                         CaseName());

// However the file is shaped, a cut at any length is refused and never
// played in part.
TEST_F(SoundLayerTest, RefusesAnXmFileOfAnyShapeCutAtAnyLength) {
    // Shape 0 stays the default. The order matters: from index 2 on, the shapes differ only from
    // the instrument onwards, and the loop below relies on that to skip the earlier cuts.
    std::vector<Shape> shapes(8);
    shapes[1].version = 0x0105;
    shapes[2].sampleHeaderSize = 0;
    shapes[3].sampleHeaderSize = 0x12;
    shapes[4].instrumentHeaderSize = 0;
    shapes[5].instrumentHeaderSize = 243;
    shapes[6] = adpcm64();
    shapes[7] = sixteenBitMarkedAdpcm();
    ASSERT_NE(MIDASstartup(), 0);
    for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
        XmFile xm = xmFile(shapes[shape]);
        // Shapes that differ in their instrument alone are cut there alone.
        std::size_t first = shape < 2 ? 0 : xm.instrument;
        // Starts at an empty file for the first two shapes and stops one byte short of the whole
        // file, which would load.
        for (std::size_t length = first; length < xm.bytes.size(); ++length) {
            std::string path = writeModule("cut.xm", cutTo(xm.bytes, length));
            // An assertion rather than an expectation, so the first cut that loads ends the test
            // instead of failing again for length after length.
            ASSERT_EQ(MIDASloadModule(path.c_str()), 0u)
                << "shape " << shape << " cut to " << length;
            int code = MIDASgetLastError();
            // A very short cut may not be recognisable as a module yet, so both codes are right. A
            // damaged code is not: the sizes are sound and only the end is gone.
            EXPECT_TRUE(code == MIDAS_ERROR_NOT_A_MODULE || code == MIDAS_ERROR_TRUNCATED_MODULE)
                << "shape " << shape << " cut to " << length << ": " << MIDASgetErrorMessage(code);
        }
    }
}

TEST_F(SoundLayerTest, PlaysAModuleOfAnotherFormatAsLibopenmptRendersIt) {
    ModuleBytes song = modFixture();
    std::string recording = folder_.file("device.raw");
    // SDL picks its audio driver when audio is initialised, so this has to come before MIDASinit.
    recordDeviceInto(recording);
    ASSERT_NE(MIDASstartup(), 0);
    ASSERT_NE(MIDASinit(), 0) << MIDASgetErrorMessage(MIDASgetLastError());
    // Loaded before the device starts, so that little silence comes first.
    MIDASmodule module = MIDASloadModule(writeModule("song.mod", song).c_str());
    ASSERT_NE(module, 0u) << MIDASgetErrorMessage(MIDASgetLastError());
    ASSERT_NE(MIDASstartBackgroundPlay(0), 0) << MIDASgetErrorMessage(MIDASgetLastError());
    ASSERT_NE(MIDASplayModule(module, 0), 0u) << MIDASgetErrorMessage(MIDASgetLastError());
    // Two seconds are awaited although one is compared, which leaves room for the silence before
    // the first sound.
    waitForRecording(recording, 2 * rate);
    // Closes the device before the recording is read.
    MIDASstopBackgroundPlay();

    Samples received = fromFirstSound(readRecording(recording));
    // Both sides are trimmed to their first sound, so the device's leading silence doesn't shift
    // the comparison. What is left of the rendering is at most one second, or 96000 stereo
    // samples.
    Samples rendered = fromFirstSound(renderWithLibopenmpt(song, rate, true, rate));
    ASSERT_GE(received.size(), rendered.size());
    // Cuts off what the device received beyond the rendering. The assertion before it matters, as
    // resizing a shorter recording would pad it with zeros.
    received.resize(rendered.size());
    EXPECT_EQ(received, rendered);
    // Here the rate is a count of samples, not frames: more than 48000 stereo samples is over half
    // a second. An empty rendering would otherwise match anything.
    EXPECT_GT(rendered.size(), std::size_t{rate});  // it sounds from near its start
}

}  // namespace
