/*
 * Pins down how tracker text is turned into cells and grids, with tables of accepted and refused
 * cells for parseCell and whole texts for parseNoteText. Accepted cells are compared by value.
 * Refused ones must throw NoteTextError with a telling part of the message, so the rest of the
 * wording can change freely. The grid tests then cover what cells alone cannot: row and column
 * counts, blank lines, and the line number in an error.
 */
#include "tools/music_module/note_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

struct CellCase {
    std::string name;
    std::string text;
    XmCell cell;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

class NoteTextCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(NoteTextCell, ReadsAsTheFormatsNumbers) {
    EXPECT_EQ(parseCell(GetParam().text), GetParam().cell);
}

// Notes count semitones from 1 at C-0: C-4 is 4 * 12 + 0 + 1 = 49 and G#2 is 2 * 12 + 8 + 1 = 33.
// Instruments are hexadecimal, so 80 is 128. Volumes are decimal and stored with 0x10 added, which
// keeps v00 (0x10) apart from an empty column (0). An effect's letter continues after the digits:
// A is 10, Z is 35.
INSTANTIATE_TEST_SUITE_P(
    NoteText, NoteTextCell,
    ::testing::Values(CellCase{"Empty", "... .. ... ...", {}},
                      CellCase{"Full", "C-4 01 v48 A0F", {49, 1, 0x10 + 48, 10, 0x0f}},
                      CellCase{"LowestAndSharp", "C#0 .. ... ...", {2}},
                      CellCase{"Highest", "B-7 80 v64 ZFF", {96, 128, 0x50, 35, 0xff}},
                      CellCase{"KeyOff", "=== .. ... ...", {xmKeyOff}},
                      CellCase{"SilentVolume", "... .. v00 ...", {0, 0, 0x10}},
                      CellCase{"ArpeggioEffect", "A-3 0A ... 037", {46, 10, 0, 0, 0x37}},
                      CellCase{"LooseSpacing", "  G#2  05 ...   8C0 ", {33, 5, 0, 8, 0xc0}}),
    CaseName());

struct BadCell {
    std::string name;
    std::string text;
    std::string message;  // a part of what the error says
};

void PrintTo(const BadCell& c, std::ostream* out) {
    *out << c.name;
}

class NoteTextRefuses : public ::testing::TestWithParam<BadCell> {};

TEST_P(NoteTextRefuses, TextThatIsNoCell) {
    try {
        parseCell(GetParam().text);
        // Reached only when parseCell threw nothing; an exception of another type passes the catch
        // below and fails the test as well.
        FAIL() << "no error";
    } catch (const NoteTextError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    NoteText, NoteTextRefuses,
    ::testing::Values(BadCell{"NoLetter", "H-4 01 ... ...", "\"H-4\""},
                      BadCell{"ESharp", "E#4 01 ... ...", "no sharp"},
                      BadCell{"OctaveEight", "C-8 01 ... ...", "\"C-8\""},
                      BadCell{"InstrumentZero", "C-4 00 ... ...", "01..80"},
                      BadCell{"InstrumentTooHigh", "C-4 81 ... ...", "01..80"},
                      BadCell{"InstrumentNotHex", "C-4 0G ... ...", "hex"},
                      BadCell{"VolumeTooHigh", "C-4 01 v65 ...", "v00..v64"},
                      BadCell{"VolumeWithoutV", "C-4 01 048 ...", "\"048\""},
                      BadCell{"LowerCaseEffect", "C-4 01 ... a0F", "0-9 and A-Z"},
                      BadCell{"ParameterNotHex", "C-4 01 ... A0G", "hex"},
                      BadCell{"ThreeFields", "C-4 01 v48", "four fields"},
                      BadCell{"FiveFields", "C-4 01 v48 A0F A0F", "four fields"}),
    CaseName());

TEST(NoteText, GridHasOneRowPerLineAndSkipsBlankLines) {
    // The raw string opens with a line break, so the text has a blank line before its first row as
    // well as one between the rows.
    const NoteGrid grid = parseNoteText(R"(
C-4 01 ... ... | ... .. v10 ...

=== .. ... ... | D-5 02 ... F06
)");
    // Asserted, not expected, so that a grid of the wrong size ends the test before at() is asked
    // for cells it lacks.
    ASSERT_EQ(grid.rows, 2);
    ASSERT_EQ(grid.columns, 2);
    EXPECT_EQ(grid.at(0, 0), (XmCell{49, 1}));
    EXPECT_EQ(grid.at(0, 1), (XmCell{0, 0, 0x1a}));
    EXPECT_EQ(grid.at(1, 0), (XmCell{xmKeyOff}));
    EXPECT_EQ(grid.at(1, 1), (XmCell{63, 2, 0, 15, 6}));
}

TEST(NoteText, GridErrorsNameTheLine) {
    try {
        parseNoteText("C-4 01 ... ... | ... .. ... ...\n... .. ... ...\n");
        FAIL() << "no error";
    } catch (const NoteTextError& error) {
        EXPECT_STREQ(error.what(), "line 2: 1 cells where the rows above have 2");
    }
    try {
        parseNoteText("\nC-4 01 ... ...\nC-4 01 v99 ...\n");
        FAIL() << "no error";
    } catch (const NoteTextError& error) {
        EXPECT_NE(std::string(error.what()).find("line 3: \"v99\""), std::string::npos)
            << error.what();
    }
}

}  // namespace
