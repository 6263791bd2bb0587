#pragma once

// Pattern text as a tracker shows it: one line per row, the row's cells
// separated by '|', each cell four fields:
//
//     C#4 06 v48 A0F      note, instrument (hex), volume (decimal 0..64), effect
//     ... .. ... ...      nothing at all
//     === .. ... ...      key off
//
// Blank lines are skipped; every other line is one row.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/xm_writer/xm_writer.h"

// Text that is not pattern text; the message names the line and the field.
class NoteTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// rows x columns cells, row by row.
struct NoteGrid {
    int rows = 0;
    int columns = 0;
    std::vector<XmCell> cells;

    const XmCell& at(int row, int column) const {
        return cells[static_cast<std::size_t>(row * columns + column)];
    }
};

// A note field: C-4, F#2 and so on, ... for none or === for key off.
std::uint8_t parseNote(std::string_view field);
XmCell parseCell(std::string_view text);
// Every row must have the same number of cells.
NoteGrid parseNoteText(std::string_view text);
