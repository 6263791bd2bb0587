/*
 * Checks the parser of typed note text against the numbers XM stores. One table of cells must
 * parse to given values, a second must be refused with an error whose text contains a given part,
 * and two plain tests cover grids of cells, where lines become rows and bars part the columns. The
 * tables run through GoogleTest parameters: the fixture classes are empty and each listed case
 * becomes a test of its own.
 */
#include "tools/xm_writer/note_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

struct CellCase : NamedCase {
    std::string text;
    XmCell cell;
};

class NoteTextCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(NoteTextCell, ReadsAsTheFormatsNumbers) {
    EXPECT_EQ(parseCell(GetParam().text), GetParam().cell);
}

// Notes count from C-0 as 1, twelve to an octave: G#2 is 2 * 12 + 8 + 1 = 33. Instrument and
// parameter are hexadecimal, but the volume is decimal and stored from 0x10, so v00 becomes 0x10
// and stays distinct from an empty field's 0.
INSTANTIATE_TEST_SUITE_P(
    NoteText, NoteTextCell,
    ::testing::Values(CellCase{"empty", "... .. ... ...", {}},
                      CellCase{"full", "C-4 01 v48 A0F", {49, 1, 0x10 + 48, 10, 0x0f}},
                      CellCase{"lowest_and_sharp", "C#0 .. ... ...", {2}},
                      CellCase{"highest", "B-7 80 v64 ZFF", {96, 128, 0x50, 35, 0xff}},
                      CellCase{"key_off", "=== .. ... ...", {xmKeyOff}},
                      CellCase{"silent_volume", "... .. v00 ...", {0, 0, 0x10}},
                      CellCase{"arpeggio_effect", "A-3 0A ... 037", {46, 10, 0, 0, 0x37}},
                      CellCase{"loose_spacing", "  G#2  05 ...   8C0 ", {33, 5, 0, 8, 0xc0}}),
    CaseName());

struct BadCell : NamedCase {
    std::string text;
    std::string message;  // a part of what the error says
};

class NoteTextRefuses : public ::testing::TestWithParam<BadCell> {};

TEST_P(NoteTextRefuses, TextThatIsNoCell) {
    try {
        parseCell(GetParam().text);
        // Reached only if nothing was thrown; FAIL returns from the test, so the catch below sees
        // the parser's own error.
        FAIL() << "no error";
    } catch (const NoteTextError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

// The limits are probed just outside: octave 8, instruments 00 and 81, volume v65.
INSTANTIATE_TEST_SUITE_P(
    NoteText, NoteTextRefuses,
    ::testing::Values(BadCell{"no_letter", "H-4 01 ... ...", "\"H-4\""},
                      BadCell{"e_sharp", "E#4 01 ... ...", "no sharp"},
                      BadCell{"octave_eight", "C-8 01 ... ...", "\"C-8\""},
                      BadCell{"instrument_zero", "C-4 00 ... ...", "01..80"},
                      BadCell{"instrument_too_high", "C-4 81 ... ...", "01..80"},
                      BadCell{"instrument_not_hex", "C-4 0G ... ...", "hex"},
                      BadCell{"volume_too_high", "C-4 01 v65 ...", "v00..v64"},
                      BadCell{"volume_without_v", "C-4 01 048 ...", "\"048\""},
                      BadCell{"lower_case_effect", "C-4 01 ... a0F", "0-9 and A-Z"},
                      BadCell{"parameter_not_hex", "C-4 01 ... A0G", "hex"},
                      BadCell{"three_fields", "C-4 01 v48", "four fields"},
                      BadCell{"five_fields", "C-4 01 v48 A0F A0F", "four fields"}),
    CaseName());

TEST(NoteText, GridHasOneRowPerLineAndSkipsBlankLines) {
    // The text opens with a line break, so its first line is blank as well as the third; neither
    // adds a row.
    const NoteGrid grid = parseNoteText(R"(
C-4 01 ... ... | ... .. v10 ...

=== .. ... ... | D-5 02 ... F06
)");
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
