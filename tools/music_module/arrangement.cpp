/*
 * Spells out chord names as half-bar charts and writes notes, volumes and effects into the cells
 * of a single pattern that later calls keep editing. Parts are laid down first by copying phrases
 * or by looking up the chord for each row, and then shaped by passes that read the cells back,
 * rescale them, copy them to another channel or clear them. Order therefore matters: many writes
 * replace a whole cell, and a shaping pass sees just what is there when it runs. The pattern and
 * its key are shared by all the steps, while the caller's pad state carries held notes from one
 * pattern to the next. Input that does not fit throws std::logic_error, in some cases after part
 * of the pattern has been written.
 */
#include "tools/music_module/arrangement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tools/music_module/instruments.h"
#include "tools/music_module/song.h"
#include "tools/xm_writer/note_text.h"

namespace {

// Effect numbers of the format.
constexpr std::uint8_t portamentoUp = 0x1;
// The parameter runs from 0x00 at the left to 0xFF at the right, so 0xff minus a position is its
// mirror image.
constexpr std::uint8_t setPanning = 0x8;
constexpr std::uint8_t extended = 0xE;
// The low four bits are the tick, so noteCut + 5 cuts on tick 5. It goes in the parameter, beside
// `extended` as the effect.
constexpr std::uint8_t noteCut = 0xC0;  // extended effect C, cut on tick 0
// Volume column: slide down by 0..15 on every tick after a row's first.
constexpr std::uint8_t slideDown = 0x60;
constexpr int slideTicks = songSpeed - 1;
// From full volume to nothing within a row.
constexpr std::uint8_t fastSlideDown = slideDown + 0xF;
// At least five sliding ticks are needed: 15 * 4 = 60 would leave 4 of a full 64 sounding, while
// 15 * 5 = 75 reaches the floor.
static_assert(0xF * slideTicks >= 64, "a fast slide that leaves the row sounding");

void require(bool condition, const char* what) {
    if (!condition) {
        throw std::logic_error(what);
    }
}

bool isChannel(int channel) {
    return channel >= 0 && channel < songChannels;
}

// Relies on the order of the Channel enum: drums stand before the bass, and crashes, impact and
// riser after the last tonal channel. A channel added on the wrong side would be moved with the
// key, or left out of it.
bool isTonal(int channel) {
    return channel >= bassChannel && channel < effectsChannel;
}

// Maps 0..64 to 0x10..0x50, so 44 becomes 0x3C. Volume 0 gives 0x10, an explicit silence, which
// differs from an empty column of 0. Passes that read a volume back test for this same range, to
// tell it from slides, which start at 0x60.
std::uint8_t volumeColumn(int volume) {
    require(volume >= 0 && volume <= 64, "a volume outside 0..64");
    return static_cast<std::uint8_t>(0x10 + volume);
}

// Open voicings, a tenth or more from the lowest voice to the highest, with
// the chord's third or fifth on top, led so that each voice moves by step or
// stays; inversions and pedals keep the chord's voicing over another bass
// note.
const std::array<Chord, 22>& chordTable() {
    // Static, because charts hold plain pointers into this table and outlive the call that looked
    // the chords up.
    static const std::array<Chord, 22> chords = {{
        {"Am", {"A-3", "E-4", "C-5"}, {"A-4", "C-5", "E-5", "A-5"}, 0},
        {"Am/G", {"A-3", "E-4", "C-5"}, {"G-4", "A-4", "C-5", "E-5"}, -2},
        {"Am/E", {"A-3", "E-4", "C-5"}, {"E-4", "A-4", "C-5", "E-5"}, -5},
        {"A", {"A-3", "E-4", "C#5"}, {"A-4", "C#5", "E-5", "A-5"}, 0},
        {"F", {"A-3", "F-4", "C-5"}, {"F-4", "A-4", "C-5", "F-5"}, -4},
        {"Fmaj7", {"A-3", "E-4", "C-5"}, {"F-4", "A-4", "C-5", "E-5"}, -4},
        {"F/A", {"A-3", "F-4", "C-5"}, {"F-4", "A-4", "C-5", "F-5"}, 0},
        {"F/E", {"A-3", "F-4", "C-5"}, {"E-4", "A-4", "C-5", "F-5"}, -5},
        {"C", {"G-3", "E-4", "C-5"}, {"G-4", "C-5", "E-5", "G-5"}, 3},
        {"C/E", {"G-3", "E-4", "C-5"}, {"G-4", "C-5", "E-5", "G-5"}, -5},
        {"G", {"G-3", "D-4", "B-4"}, {"G-4", "B-4", "D-5", "G-5"}, -2},
        {"G/B", {"G-3", "D-4", "B-4"}, {"G-4", "B-4", "D-5", "G-5"}, 2},
        {"G/A", {"G-3", "D-4", "B-4"}, {"G-4", "B-4", "D-5", "G-5"}, 0},
        {"Gadd9", {"G-3", "D-4", "A-4"}, {"G-4", "B-4", "D-5", "A-5"}, -2},
        {"E", {"G#3", "E-4", "B-4"}, {"G#4", "B-4", "E-5", "G#5"}, -5},
        {"Em", {"G-3", "E-4", "B-4"}, {"G-4", "B-4", "E-5", "G-5"}, -5},
        {"Esus4", {"A-3", "E-4", "B-4"}, {"A-4", "B-4", "E-5", "A-5"}, -5},
        {"Esus4/A", {"A-3", "E-4", "B-4"}, {"A-4", "B-4", "E-5", "A-5"}, 0},
        {"D/F#", {"A-3", "F#4", "D-5"}, {"F#4", "A-4", "D-5", "F#5"}, -3},
        {"Fadd9", {"A-3", "G-4", "C-5"}, {"F-4", "A-4", "C-5", "G-5"}, -4},
        {"Dm", {"A-3", "F-4", "D-5"}, {"F-4", "A-4", "D-5", "F-5"}, 5},
        // The Neapolitan, a B flat major over D, before the dominant.
        {"Bb/D", {"A#3", "F-4", "D-5"}, {"F-4", "A#4", "D-5", "F-5"}, 5},
    }};
    return chords;
}

// Names must match exactly. An empty name, as two spaces in a row in a chart would give, matches
// nothing and throws.
const Chord& findChord(std::string_view name) {
    const auto& chords = chordTable();
    const auto found = std::find_if(chords.begin(), chords.end(),
                                    [&](const Chord& chord) { return chord.name == name; });
    if (found == chords.end()) {
        throw std::logic_error("chart: no chord \"" + std::string(name) + "\"");
    }
    return *found;
}

// The row before `row` on `channel` strikes nothing and slides to silence.
void fadeBefore(XmPattern& pattern, int row, int channel) {
    if (row == 0) {
        return;
    }
    XmCell& cell = pattern.at(row - 1, channel);
    // A note struck here would start afresh just before the silence, so its whole cell goes. A
    // key-off stays, and so does the effect of a cell without a note; the slide replaces whatever
    // the volume column held.
    if (cell.note != 0 && cell.note != xmKeyOff) {
        cell = {};
    }
    cell.volume = fastSlideDown;
}

// Empty cells and key-offs are not pitches and pass through unchanged. The range check matters at
// the top end: the format's key-off is 97, so B-7 (96) moved up by one would turn into a key-off
// instead of a note.
std::uint8_t transposed(std::uint8_t value, int semitones) {
    if (value == 0 || value == xmKeyOff) {
        return value;
    }
    const int moved = value + semitones;
    if (moved < 1 || moved > 96) {
        throw std::logic_error("a note moved out of the range C-0..B-7");
    }
    return static_cast<std::uint8_t>(moved);
}

}  // namespace

// Each word yields two entries, so "Am Esus4+E" becomes Am, Am, Esus4, E. A word is split at its
// first plus sign; a second one would end up inside the name looked up and throw.
Chart chart(std::string_view names) {
    Chart halves;
    while (!names.empty()) {
        // For the last word find returns npos, which the minimum turns into the remaining length.
        // The minimum two lines down likewise keeps remove_prefix within the view when no space
        // follows.
        const std::size_t end = std::min(names.find(' '), names.size());
        const std::string_view bar = names.substr(0, end);
        names.remove_prefix(std::min(end + 1, names.size()));
        const std::size_t split = bar.find('+');
        const Chord& first = findChord(bar.substr(0, split));
        halves.push_back(&first);
        halves.push_back(split == std::string_view::npos ? &first
                                                         : &findChord(bar.substr(split + 1)));
    }
    return halves;
}

std::uint8_t PatternBuilder::inKey(std::uint8_t note) const {
    return transposed(note, key_);
}

// With eight rows to a half bar, row 23 reads entry 2. Entries beyond the pattern's end are
// ignored, but a chart that is too short throws on the first row it does not cover.
const Chord& PatternBuilder::chordAt(const Chart& chords, int row) const {
    const auto half = static_cast<std::size_t>(row / rowsPerHalfBar);
    require(half < chords.size(), "a chart shorter than its pattern");
    return *chords[half];
}

// The phrase's empty cells are copied too, so it erases what lay under it. Place phrases before
// adding effects or volumes in the same area.
void PatternBuilder::place(const NoteGrid& phrase, int channel, int row, Placement placement) {
    require(row >= 0 && channel >= 0 && row + phrase.rows <= pattern_.rows &&
                channel + phrase.columns <= songChannels,
            "a phrase reaches past its pattern");
    for (int r = 0; r < phrase.rows; ++r) {
        for (int c = 0; c < phrase.columns; ++c) {
            XmCell cell = phrase.at(r, c);
            // The key is decided column by column, so a phrase may span drums and tonal channels.
            // The placement's own transpose applies to both.
            cell.note =
                transposed(cell.note, placement.transpose + (isTonal(channel + c) ? key_ : 0));
            if (placement.instrument != 0 && cell.instrument != 0) {
                cell.instrument = static_cast<std::uint8_t>(placement.instrument);
            }
            const bool sounding = cell.note != 0 && cell.note != xmKeyOff;
            if (placement.volume >= 0 && sounding) {
                cell.volume = volumeColumn(placement.volume);
            }
            // Both fields are checked because effect 0 with a parameter is the format's arpeggio,
            // which panning must not overwrite.
            if (placement.panning >= 0 && sounding && cell.effect == 0 && cell.parameter == 0) {
                cell.effect = setPanning;
                cell.parameter = static_cast<std::uint8_t>(placement.panning);
            }
            pattern_.at(row + r, channel + c) = cell;
        }
    }
}

// A null entry still takes up its bar: {a, null, b} puts b at row 32 and leaves rows 16 to 31 as
// they were.
void PatternBuilder::drums(std::initializer_list<const NoteGrid*> bars) {
    int bar = 0;
    for (const NoteGrid* phrase : bars) {
        if (phrase != nullptr) {
            place(*phrase, kickChannel, bar * rowsPerBar);
        }
        ++bar;
    }
}

void PatternBuilder::bass(const Chart& chords, const NoteGrid& figure, int fromBar) {
    require(fromBar >= 0 && figure.rows == rowsPerBar && figure.columns == 1,
            "a bass figure is one bar of one channel");
    for (int row = fromBar * rowsPerBar; row < pattern_.rows; ++row) {
        XmCell cell = figure.at(row % rowsPerBar, 0);
        // The shift is looked up per row, so a figure follows a chord change in mid-bar. With
        // "Am+F" in key 2, notes on rows 0 to 7 move by 0 + 2 = 2 and those on rows 8 to 15 by -4
        // + 2 = -2.
        cell.note = transposed(cell.note, chordAt(chords, row).bass + key_);
        pattern_.at(row, bassChannel) = cell;
    }
}

void PatternBuilder::pads(const Chart& chords, int volume, PadState& state, int spread) {
    require(spread >= 0 && spread < 0x80, "a pad spread wider than the stereo field");
    // A voice's other channel sits across the middle from it: each voice
    // that moves crosses to the other side.
    const std::array<int, padVoices> panning = {0x80 - spread, 0x80 + spread / 2, 0x80 + spread};
    // With the default spread of 0x70 the voices sit at 0x10, 0xB8 and 0xF0, and on their other
    // channels at 0xEF, 0x47 and 0x0F.
    for (int row = 0; row < pattern_.rows; row += rowsPerHalfBar) {
        const Chord& chord = chordAt(chords, row);
        for (std::size_t voice = 0; voice < padVoices; ++voice) {
            const int channel = padChannel + 2 * static_cast<int>(voice);
            const std::uint8_t pitch = inKey(parseNote(chord.pad[voice]));
            // Compared after the move into key, so a note is held across a key change if it sounds
            // the same. From Am to F just the middle voice moves, E-4 to F-4; the outer two get no
            // new cells.
            if (pitch == state.note[voice]) {
                if (row == 0) {
                    // Held over from the pattern before, at this pattern's level.
                    pattern_.at(0, channel + state.side[voice]).volume = volumeColumn(volume);
                }
                continue;
            }
            // The key-off goes to the old channel before the side flips, so the old note releases
            // there while the new one starts on the other. A silent voice has nothing to release.
            if (state.note[voice] != 0) {
                pattern_.at(row, channel + state.side[voice]) = {xmKeyOff};
            }
            // From a fresh state, with side 0, a voice's first note therefore lands on the second
            // of its two channels.
            state.side[voice] = 1 - state.side[voice];
            state.note[voice] = pitch;
            const int pan = state.side[voice] == 0 ? panning[voice] : 0xff - panning[voice];
            pattern_.at(row, channel + state.side[voice]) = {
                pitch, pad, volumeColumn(volume), setPanning, static_cast<std::uint8_t>(pan)};
        }
    }
}

// Works from the state left by the latest pads call, so it cuts the channels the voices ended on.
// At row 0 there is no earlier row to slide over, and just the cut is written.
void PatternBuilder::padsCut(int row, PadState& state) {
    require(row >= 0 && row < pattern_.rows, "a pad cut outside its pattern");
    for (std::size_t voice = 0; voice < padVoices; ++voice) {
        if (state.note[voice] != 0) {
            const int channel = padChannel + 2 * static_cast<int>(voice) + state.side[voice];
            fadeBefore(pattern_, row, channel);
            pattern_.at(row, channel) = {0, 0, 0, extended, noteCut};
            // Forgetting the note makes the next pads call strike this voice again, even at the
            // same pitch.
            state.note[voice] = 0;
        }
    }
}

void PatternBuilder::padsLevel(int row, int volume) {
    require(row >= 0 && row < pattern_.rows, "a pad level outside its pattern");
    for (int channel = padChannel; channel < bellChannel; ++channel) {
        for (int r = row; r < pattern_.rows; ++r) {
            XmCell& cell = pattern_.at(r, channel);
            // On `row` itself every pad channel gets the volume, since a held note has no cell of
            // its own there. Later rows need it just where a note is struck, because that note
            // brings its own volume.
            if (r == row || (cell.note != 0 && cell.note != xmKeyOff)) {
                cell.volume = volumeColumn(volume);
            }
        }
    }
}

// Overwrites the volumes that pads wrote on these rows, so it must come after that call.
void PatternBuilder::padSwell(int rows, int volume) {
    require(rows > 0 && rows <= pattern_.rows, "a pad swell longer than its pattern");
    for (int row = 0; row < rows; row += 2) {
        // The level starts at 2 and the last one written falls short of `volume`: for 16 rows up
        // to 34, row 8 gets 18 and row 14 gets 30.
        const int level = 2 + (volume - 2) * row / rows;
        for (int channel = padChannel; channel < bellChannel; ++channel) {
            pattern_.at(row, channel).volume = volumeColumn(level);
        }
    }
}

void PatternBuilder::arpeggio(const Chart& chords, const Arpeggio& arpeggio) {
    const int bars = pattern_.rows / rowsPerBar;
    const int toBar = arpeggio.toBar < 0 ? bars : arpeggio.toBar;
    require(arpeggio.fromBar >= 0 && toBar <= bars, "an arpeggio outside its pattern");
    for (int row = arpeggio.fromBar * rowsPerBar; row < toBar * rowsPerBar; ++row) {
        const int step = row % rowsPerBar;
        const int index = (*arpeggio.figure)[static_cast<std::size_t>(step)];
        XmCell& cell = pattern_.at(row, pluckChannel);
        // A rest clears the cell, so anything placed on this step earlier is gone.
        if (index < 0) {
            cell = {};
            continue;
        }
        cell = {inKey(parseNote(chordAt(chords, row).arpeggio[static_cast<std::size_t>(index)])),
                static_cast<std::uint8_t>(arpeggio.instrument),
                volumeColumn(step % 4 == 0 ? arpeggio.accent : arpeggio.volume)};
        // Panning is written on even steps: with a swing of 0x30, beats go to 0x50 and the eighths
        // between to 0xAF, equally far from the middle. Both fit in a byte for swings from 0 to
        // 0x80.
        if (step % 2 == 0) {
            cell.effect = setPanning;
            cell.parameter = static_cast<std::uint8_t>(step % 4 == 0 ? 0x80 - arpeggio.swing
                                                                     : 0x7f + arpeggio.swing);
        }
    }
}

void PatternBuilder::swell(int first, int last, int fromPercent, int toPercent) {
    require(
        isChannel(first) && isChannel(last) && first <= last && fromPercent >= 0 && toPercent >= 0,
        "a swell outside the song's channels");
    for (int channel = first; channel <= last; ++channel) {
        for (int row = 0; row < pattern_.rows; ++row) {
            XmCell& cell = pattern_.at(row, channel);
            // Scales explicit volumes, with or without a note. Slides and empty columns stay as
            // they are, so a note without a volume is not affected, unlike in soften.
            if (cell.volume >= 0x10 && cell.volume <= 0x50) {
                // The end percentage is approached but not reached: from 50 to 100 over 64 rows,
                // row 32 gets 75 and row 63 gets 99. Percentages above 100 are allowed, hence the
                // limit of 64 below.
                const int percent = fromPercent + (toPercent - fromPercent) * row / pattern_.rows;
                cell.volume = volumeColumn(std::min(64, (cell.volume - 0x10) * percent / 100));
            }
        }
    }
}

void PatternBuilder::soften(int first, int last, int fromRow, int percent) {
    require(isChannel(first) && isChannel(last) && first <= last && fromRow >= 0 &&
                fromRow < pattern_.rows && percent >= 0 && percent <= 100,
            "a softening outside its pattern");
    for (int channel = first; channel <= last; ++channel) {
        for (int row = fromRow; row < pattern_.rows; ++row) {
            XmCell& cell = pattern_.at(row, channel);
            // Cells that set a volume without striking a note are left alone. At 50 percent a note
            // with an empty column gets 32.
            if (cell.note != 0 && cell.note != xmKeyOff) {
                const int volume =
                    cell.volume >= 0x10 && cell.volume <= 0x50 ? cell.volume - 0x10 : 64;
                cell.volume = volumeColumn(volume * percent / 100);
            }
        }
    }
}

void PatternBuilder::echo(int from, int to, int delay, int volume, int panning) {
    require(isChannel(from) && isChannel(to) && delay >= 0 && delay < pattern_.rows,
            "an echo outside its pattern");
    bool mirrored = false;
    // Notes in the last `delay` rows have no echo, as nothing is carried into the next pattern.
    for (int row = 0; row + delay < pattern_.rows; ++row) {
        const XmCell& source = pattern_.at(row, from);
        if (source.note == 0) {
            continue;
        }
        XmCell& copy = pattern_.at(row + delay, to);
        copy = {source.note, source.instrument};
        // Key-offs are copied so that the echo stops as its source does, but they take no volume
        // or panning and do not flip the side.
        if (source.note != xmKeyOff) {
            copy.volume = volumeColumn(volume);
            copy.effect = setPanning;
            copy.parameter = static_cast<std::uint8_t>(mirrored ? 0xff - panning : panning);
            mirrored = !mirrored;
        }
    }
}

void PatternBuilder::rest(int first, int last, int fromRow, int toRow, Stop stop) {
    require(isChannel(first) && isChannel(last) && first <= last && fromRow >= 0 &&
                fromRow < toRow && toRow <= pattern_.rows,
            "a rest outside its pattern");
    // For a rest on the row, the first row is needed for the slide and the cut follows on the
    // next: from 60 to 64 it slides on 60 and cuts on 61. A rest of one row has no room for both,
    // and the cut wins.
    const int cutRow = stop == Stop::rowBefore ? fromRow : std::min(fromRow + 1, toRow - 1);
    for (int channel = first; channel <= last; ++channel) {
        if (stop == Stop::rowBefore) {
            fadeBefore(pattern_, fromRow, channel);
        }
        for (int row = fromRow; row < toRow; ++row) {
            // Effects go as well, so a speed change inside the rest has to be added afterwards.
            pattern_.at(row, channel) = {};
        }
        pattern_.at(fromRow, channel).volume = fastSlideDown;
        // Must follow the slide: where both fall on the same row, this replaces it, the sliding
        // having been done on the row before.
        pattern_.at(cutRow, channel) = {0, 0, 0, extended, noteCut};
    }
}

void PatternBuilder::release(int first, int last, int fromRow, int toRow) {
    require(isChannel(first) && isChannel(last) && first <= last && fromRow >= 0 &&
                fromRow < toRow && toRow <= pattern_.rows,
            "a release outside its pattern");
    for (int channel = first; channel <= last; ++channel) {
        pattern_.at(fromRow, channel) = {xmKeyOff};
        // The rows after the key-off are emptied so that no new note or volume change disturbs the
        // release.
        for (int row = fromRow + 1; row < toRow; ++row) {
            pattern_.at(row, channel) = {};
        }
    }
}

// Changes the volume of a note already in place, so the phrase has to be laid down first. The
// second check catches a row number that no longer matches the phrase.
void PatternBuilder::strike(int row, int channel, int volume) {
    require(row >= 0 && row < pattern_.rows && isChannel(channel), "a strike outside its pattern");
    XmCell& cell = pattern_.at(row, channel);
    require(cell.note != 0 && cell.note != xmKeyOff, "a strike where no note is struck");
    cell.volume = volumeColumn(volume);
}

// `toRow` must lie inside the pattern, because the final cut needs a cell there.
void PatternBuilder::fadeOut(int first, int last, int fromRow, int toRow) {
    require(isChannel(first) && isChannel(last) && first <= last && fromRow >= 0 &&
                fromRow < toRow && toRow < pattern_.rows,
            "a fade outside its pattern");
    for (int channel = first; channel <= last; ++channel) {
        // The fade starts from the volume last set on the channel, and starts
        // again from the volume of any note struck while it runs. A channel
        // with nothing struck in this pattern before the fade, or during it,
        // is left alone but for the cut.
        int startRow = fromRow;
        int startVolume = -1;
        bool struck = false;
        // Searches back from the fade's first row for the nearest explicit volume, passing over
        // slides. If there is none, a note seen on the way counts as full volume.
        for (int row = fromRow; row >= 0; --row) {
            const XmCell& cell = pattern_.at(row, channel);
            struck = struck || (cell.note != 0 && cell.note != xmKeyOff);
            if (cell.volume >= 0x10 && cell.volume <= 0x50) {
                startVolume = cell.volume - 0x10;
                break;
            }
        }
        if (startVolume < 0) {
            startVolume = struck ? 64 : 0;
        }
        // Falling fast at first and then slowly, as a ringing chord dies,
        // rather than in a straight line: the level at the start of each row.
        const auto curve = [&](int row) {
            const int left = toRow - row;
            const int span = toRow - startRow;
            // The square of the part still to go: from 64 over eight rows, the level is 16 after
            // four rows and 1 after seven. A note that restarts the fade changes startRow, so the
            // curve then falls to zero over the shorter span left.
            return startVolume * left * left / (span * span);
        };
        int level = 0;  // where the slides have taken the channel
        for (int row = fromRow; row < toRow; ++row) {
            XmCell& cell = pattern_.at(row, channel);
            const bool strikes = cell.note != 0 && cell.note != xmKeyOff;
            if (row > fromRow && strikes && cell.volume >= 0x10 && cell.volume <= 0x50) {
                startRow = row;
                startVolume = cell.volume - 0x10;
            }
            if (startVolume <= 0) {
                continue;
            }
            // A note without a volume of its own would come in at its default level, so it is
            // given the curve's level for its row.
            if (row == startRow || strikes) {
                // A struck note takes its level from the volume column.
                level = curve(row);
                cell.volume = volumeColumn(level);
            } else {
                // Between, the level slides on every tick, so the fade has
                // no steps a row apart.
                const int step =
                    std::clamp((level - curve(row + 1) + slideTicks / 2) / slideTicks, 0, 0xF);
                // Follows the level actually reached, so rounding errors do not add up. With five
                // sliding ticks and a start of 64 over eight rows, the second row aims for 36: (64
                // - 36 + 2) / 5 = 6, which takes the level to 34. The next aims for 25, slides by
                // 2 and reaches 24.
                level = std::max(0, level - step * slideTicks);
                cell.volume = static_cast<std::uint8_t>(slideDown + step);
            }
        }
        pattern_.at(toRow, channel) = {0, 0, 0, extended, noteCut};
    }
}

// Replaces the whole target channel, slides and effects included, so earlier shaping of the source
// carries over. The key is not added, as the source notes are already in it.
void PatternBuilder::doubled(int from, int to, Placement placement) {
    require(isChannel(from) && isChannel(to) && from != to, "a doubling onto its own channel");
    for (int row = 0; row < pattern_.rows; ++row) {
        XmCell cell = pattern_.at(row, from);
        const bool sounding = cell.note != 0 && cell.note != xmKeyOff;
        if (sounding) {
            cell.note = transposed(cell.note, placement.transpose);
        }
        if (placement.instrument != 0 && cell.instrument != 0) {
            cell.instrument = static_cast<std::uint8_t>(placement.instrument);
        }
        if (placement.volume >= 0 && sounding) {
            cell.volume = volumeColumn(placement.volume);
        }
        if (placement.panning >= 0 && sounding && cell.effect == 0 && cell.parameter == 0) {
            cell.effect = setPanning;
            cell.parameter = static_cast<std::uint8_t>(placement.panning);
        }
        pattern_.at(row, to) = cell;
    }
}

void PatternBuilder::accent(int channel, const std::array<int, rowsPerBar>& percents, int fromBar,
                            int toBar) {
    const int bars = pattern_.rows / rowsPerBar;
    toBar = toBar < 0 ? bars : toBar;
    require(isChannel(channel) && fromBar >= 0 && fromBar < toBar && toBar <= bars,
            "an accent outside its pattern");
    for (int row = fromBar * rowsPerBar; row < toBar * rowsPerBar; ++row) {
        XmCell& cell = pattern_.at(row, channel);
        if (cell.note == 0 || cell.note == xmKeyOff) {
            continue;
        }
        const int percent = percents[static_cast<std::size_t>(row % rowsPerBar)];
        // Drops the whole cell, including any effect on it.
        if (percent == 0) {
            cell = {};
            continue;
        }
        const int volume = cell.volume >= 0x10 && cell.volume <= 0x50 ? cell.volume - 0x10 : 64;
        // Volume 40 at 150 percent becomes 60; a full 64 would become 96 and is held at 64.
        cell.volume = volumeColumn(std::min(64, volume * percent / 100));
    }
}

void PatternBuilder::swapInstrument(int channel, int from, int to, int percent) {
    require(isChannel(channel) && percent >= 0 && percent <= 100,
            "an instrument swap outside the song's channels");
    for (int row = 0; row < pattern_.rows; ++row) {
        XmCell& cell = pattern_.at(row, channel);
        // Matches on the instrument number, so `from` must not be 0, which is what empty cells
        // hold.
        if (cell.instrument == from) {
            cell.instrument = static_cast<std::uint8_t>(to);
            const int volume = cell.volume >= 0x10 && cell.volume <= 0x50 ? cell.volume - 0x10 : 64;
            cell.volume = volumeColumn(volume * percent / 100);
        }
    }
}

// The key-off has to fit in the same pattern, so row 62 is the last possible in 64 rows. It
// replaces whatever the effects channel held on that row.
void PatternBuilder::crash(int row, int volume) {
    require(row >= 0 && row + 1 < pattern_.rows, "a crash without a row to release it on");
    pattern_.at(row, effectsChannel) = {parseNote("C-4"), noise, volumeColumn(volume)};
    pattern_.at(row + 1, effectsChannel) = {xmKeyOff};
}

void PatternBuilder::impactHit(int row, int volume) {
    require(row >= 0 && row < pattern_.rows, "an impact outside its pattern");
    // The pitch does not go through inKey, so the impact sounds the same in every key.
    pattern_.at(row, impactChannel) = {parseNote("C-4"), impact, volumeColumn(volume)};
}

void PatternBuilder::riser(int row, int untilRow, int fromVolume, int toVolume, Tone tone) {
    require(row >= 0 && row < untilRow && untilRow <= pattern_.rows, "a riser outside its pattern");
    const int rows = untilRow - row;
    const bool dark = tone == Tone::dark;
    // The slide is spread over the length: over 16 rows a bright riser gets 4 and a dark one 2.
    // The minimum of 1 matters for a dark one longer than 32 rows, as a parameter of 0 would mean
    // repeating the last slide used.
    const auto slide = static_cast<std::uint8_t>(std::max(1, (dark ? 32 : 64) / rows));
    for (int r = 0; r < rows; ++r) {
        XmCell& cell = pattern_.at(row + r, riserChannel);
        // Every row gets its own volume and slide, but just the first strikes a note, so one sound
        // swells throughout. From 4 to 44 over 16 rows, row 8 gets 24 and row 15 gets 41.
        cell = {0, 0, volumeColumn(fromVolume + (toVolume - fromVolume) * r / rows), portamentoUp,
                slide};
        if (r == 0) {
            cell.note = parseNote(dark ? "C-2" : "C-3");
            cell.instrument = riserNoise;
        }
    }
    // Cut where it ends, or on the last tick of the pattern's last row.
    if (untilRow < pattern_.rows) {
        pattern_.at(untilRow, riserChannel) = {0, 0, 0, extended, noteCut};
    } else {
        // A cell has one effect, so the cut takes the place of this row's slide, while its volume
        // stays. Tick 5 exists just in rows of six ticks or more.
        XmCell& last = pattern_.at(untilRow - 1, riserChannel);
        last.effect = extended;
        last.parameter = noteCut + 5;
    }
}

// Keeps the cell's note and volume but replaces its effect, panning included. Call it after the
// steps that write whole cells, or they will wipe it out.
void PatternBuilder::effect(int row, int channel, std::uint8_t type, std::uint8_t parameter) {
    require(row >= 0 && row < pattern_.rows && isChannel(channel), "an effect outside its pattern");
    XmCell& cell = pattern_.at(row, channel);
    cell.effect = type;
    cell.parameter = parameter;
}
