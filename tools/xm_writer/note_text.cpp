/*
 * Turns tracker-style pattern text into a grid of XM cells. parseNoteText splits the text into
 * lines and each line at '|', parseCell cuts a cell into its four fields, and a small parser per
 * field checks the spelling and converts it to the number the format uses. Bad input surfaces as
 * NoteTextError, raised through fail, and parseNoteText puts the line number in front as the error
 * passes up. The string views refer to the caller's text throughout; the grid keeps numbers only.
 */
#include "tools/xm_writer/note_text.h"

#include <array>
#include <string>

namespace {

// Dropping '\r' as well as blanks and tabs makes text with CRLF line ends parse like text with LF.
std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

[[noreturn]] void fail(std::string_view field, std::string_view why) {
    throw NoteTextError("\"" + std::string(field) + "\": " + std::string(why));
}

// Only capitals count as hex letters; -1 marks every other character, 'a' to 'f' included.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads field[0] and field[1] unchecked, so callers must pass at least two characters: "1F" gives
// 1 * 16 + 15 = 31.
int hexByte(std::string_view field) {
    const int high = hexDigit(field[0]);
    const int low = hexDigit(field[1]);
    if (high < 0 || low < 0) {
        fail(field, "expected two hex digits");
    }
    return high * 16 + low;
}

std::uint8_t parseInstrument(std::string_view field) {
    if (field == "..") {
        return 0;
    }
    if (field.size() != 2) {
        fail(field, "expected an instrument as two hex digits or ..");
    }
    const int number = hexByte(field);
    // 0 already means no instrument in a cell, so a written 00 is refused; hex 80 is 128, the
    // format's highest.
    if (number == 0 || number > 128) {
        fail(field, "instruments are 01..80");
    }
    return static_cast<std::uint8_t>(number);
}

// Set-volume in the volume column: 0x10 + volume.
std::uint8_t parseVolume(std::string_view field) {
    if (field == "...") {
        return 0;
    }
    if (field.size() != 3 || field[0] != 'v' || field[1] < '0' || field[1] > '9' ||
        field[2] < '0' || field[2] > '9') {
        fail(field, "expected a volume such as v48, or ...");
    }
    const int volume = (field[1] - '0') * 10 + (field[2] - '0');
    if (volume > 64) {
        fail(field, "volumes are v00..v64");
    }
    // The offset keeps v00 (0x10) distinct from no volume (0); v64 becomes 0x50.
    return static_cast<std::uint8_t>(0x10 + volume);
}

// Effect letters count on from 9: A is 10, Z is 35.
void parseEffect(std::string_view field, XmCell& cell) {
    if (field == "...") {
        return;
    }
    if (field.size() != 3) {
        fail(field, "expected an effect such as A0F, or ...");
    }
    const char type = field[0];
    if (type >= '0' && type <= '9') {
        cell.effect = static_cast<std::uint8_t>(type - '0');
    } else if (type >= 'A' && type <= 'Z') {
        cell.effect = static_cast<std::uint8_t>(type - 'A' + 10);
    } else {
        fail(field, "effect types are 0-9 and A-Z");
    }
    // The size check above guarantees the two characters hexByte reads. A0F gives effect 10 and
    // parameter 15.
    cell.parameter = static_cast<std::uint8_t>(hexByte(field.substr(1)));
}

// Keeps empty parts and returns at least one part, even for empty text. A trailing separator adds
// an empty part at the end.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

}  // namespace

std::uint8_t parseNote(std::string_view field) {
    if (field == "...") {
        return 0;
    }
    if (field == "===") {
        return xmKeyOff;
    }
    static constexpr std::array<int, 7> semitoneOfLetter = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (field.size() != 3 || field[0] < 'A' || field[0] > 'G' ||
        (field[1] != '-' && field[1] != '#') || field[2] < '0' || field[2] > '7') {
        fail(field, "expected a note such as C-4 or F#2, ... or ===");
    }
    // Without this check B#7 would come out as 7 * 12 + 12 + 1 = 97, which is key off.
    if (field[1] == '#' && (field[0] == 'E' || field[0] == 'B')) {
        fail(field, "E and B take no sharp");
    }
    // The table counts semitones from C, where the octave number changes, not from A. F#2 is
    // semitone 5 + 1 = 6, so note 2 * 12 + 6 + 1 = 31.
    const int semitone =
        semitoneOfLetter[static_cast<std::size_t>(field[0] - 'A')] + (field[1] == '#' ? 1 : 0);
    return xmNote(field[2] - '0', semitone);
}

XmCell parseCell(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::string_view part : split(trim(text), ' ')) {
        // Runs of spaces leave empty parts; skipping them lets fields be padded to line up.
        if (!part.empty()) {
            fields.push_back(part);
        }
    }
    if (fields.size() != 4) {
        fail(trim(text), "a cell has four fields: note, instrument, volume, effect");
    }
    XmCell cell;
    cell.note = parseNote(fields[0]);
    cell.instrument = parseInstrument(fields[1]);
    cell.volume = parseVolume(fields[2]);
    parseEffect(fields[3], cell);
    return cell;
}

NoteGrid parseNoteText(std::string_view text) {
    NoteGrid grid;
    int lineNumber = 0;
    for (std::string_view line : split(text, '\n')) {
        // Counts blank lines too, so messages match the line numbers of the text.
        ++lineNumber;
        if (trim(line).empty()) {
            continue;
        }
        const std::vector<std::string_view> cellTexts = split(line, '|');
        // The first row that is not blank fixes the column count for the rest.
        if (grid.rows == 0) {
            grid.columns = static_cast<int>(cellTexts.size());
        } else if (static_cast<int>(cellTexts.size()) != grid.columns) {
            throw NoteTextError("line " + std::to_string(lineNumber) + ": " +
                                std::to_string(cellTexts.size()) +
                                " cells where the rows above have " + std::to_string(grid.columns));
        }
        for (std::string_view cellText : cellTexts) {
            try {
                grid.cells.push_back(parseCell(cellText));
            } catch (const NoteTextError& error) {
                throw NoteTextError("line " + std::to_string(lineNumber) + ": " + error.what());
            }
        }
        ++grid.rows;
    }
    return grid;
}
