#include "tools/music_module/arrangement.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tools/music_module/instruments.h"
#include "tools/xm_writer/note_text.h"

namespace {

// Effect numbers of the format.
constexpr std::uint8_t portamentoUp = 0x1;
constexpr std::uint8_t setPanning = 0x8;
constexpr std::uint8_t extended = 0xE;
constexpr std::uint8_t noteCut = 0xC0;  // extended effect C, cut on tick 0

void require(bool condition, const char* what) {
    if (!condition) {
        throw std::logic_error(what);
    }
}

bool isChannel(int channel) {
    return channel >= 0 && channel < songChannels;
}

std::uint8_t volumeColumn(int volume) {
    require(volume >= 0 && volume <= 64, "a volume outside 0..64");
    return static_cast<std::uint8_t>(0x10 + volume);
}

const std::array<Chord, 6>& chordTable() {
    static const std::array<Chord, 6> chords = {{
        {"Am", {"A-3", "C-4", "E-4"}, {"A-4", "C-5", "E-5", "A-5"}, 0},
        {"F", {"A-3", "C-4", "F-4"}, {"F-4", "A-4", "C-5", "F-5"}, -4},
        {"C", {"G-3", "C-4", "E-4"}, {"G-4", "C-5", "E-5", "G-5"}, 3},
        {"G", {"G-3", "B-3", "D-4"}, {"G-4", "B-4", "D-5", "G-5"}, -2},
        {"E", {"G#3", "B-3", "E-4"}, {"G#4", "B-4", "E-5", "G#5"}, -5},
        {"Em", {"G-3", "B-3", "E-4"}, {"G-4", "B-4", "E-5", "G-5"}, -5},
    }};
    return chords;
}

// The arpeggio's order through a chord's four notes over one bar: threes
// against the beat, with the top note as a pickup.
constexpr std::array<int, rowsPerBar> arpeggioFigure = {0, 1, 2, 0, 1, 2, 0, 1,
                                                        2, 0, 1, 2, 0, 1, 2, 3};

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

Chart chart(std::string_view names) {
    Chart bars{};
    std::size_t bar = 0;
    while (!names.empty()) {
        const std::size_t end = std::min(names.find(' '), names.size());
        const std::string_view name = names.substr(0, end);
        names.remove_prefix(std::min(end + 1, names.size()));
        const auto& chords = chordTable();
        const auto found = std::find_if(chords.begin(), chords.end(),
                                        [&](const Chord& chord) { return chord.name == name; });
        if (found == chords.end() || bar == bars.size()) {
            throw std::logic_error("chart: no room or no chord for \"" + std::string(name) + "\"");
        }
        bars[bar++] = &*found;
    }
    if (bar != bars.size()) {
        throw std::logic_error("chart: a pattern has four chords");
    }
    return bars;
}

void PatternBuilder::place(const NoteGrid& phrase, int channel, int row, Placement placement) {
    require(row >= 0 && channel >= 0 && row + phrase.rows <= patternRows &&
                channel + phrase.columns <= songChannels,
            "a phrase reaches past its pattern");
    for (int r = 0; r < phrase.rows; ++r) {
        for (int c = 0; c < phrase.columns; ++c) {
            XmCell cell = phrase.at(r, c);
            cell.note = transposed(cell.note, placement.transpose);
            if (placement.instrument != 0 && cell.instrument != 0) {
                cell.instrument = static_cast<std::uint8_t>(placement.instrument);
            }
            const bool sounding = cell.note != 0 && cell.note != xmKeyOff;
            if (placement.volume >= 0 && sounding) {
                cell.volume = volumeColumn(placement.volume);
            }
            if (placement.panning >= 0 && sounding && cell.effect == 0 && cell.parameter == 0) {
                cell.effect = setPanning;
                cell.parameter = static_cast<std::uint8_t>(placement.panning);
            }
            pattern_.at(row + r, channel + c) = cell;
        }
    }
}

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
    require(fromBar >= 0, "a bass line from before the first bar");
    for (int bar = fromBar; bar < barsPerPattern; ++bar) {
        place(figure, bassChannel, bar * rowsPerBar,
              {.transpose = chords[static_cast<std::size_t>(bar)]->bassShift});
    }
}

void PatternBuilder::pads(const Chart& chords, int volume) {
    static constexpr std::array<int, 3> panning = {0x00, 0xa0, 0xff};
    for (int voice = 0; voice < 3; ++voice) {
        std::uint8_t previous = 0;
        for (int bar = 0; bar < barsPerPattern; ++bar) {
            const std::uint8_t pitch = parseNote(
                chords[static_cast<std::size_t>(bar)]->pad[static_cast<std::size_t>(voice)]);
            if (pitch == previous) {
                continue;
            }
            if (previous != 0) {
                pattern_.at(bar * rowsPerBar - 1, padLowChannel + voice) = {xmKeyOff};
            }
            previous = pitch;
            pattern_.at(bar * rowsPerBar, padLowChannel + voice) = {
                pitch, pad, volumeColumn(volume), setPanning,
                static_cast<std::uint8_t>(panning[static_cast<std::size_t>(voice)])};
        }
        // Every pattern strikes its chords afresh.
        pattern_.at(patternRows - 1, padLowChannel + voice) = {xmKeyOff};
    }
}

void PatternBuilder::padSwell(int rows, int volume) {
    require(rows > 0 && rows <= patternRows, "a pad swell longer than its pattern");
    for (int row = 0; row < rows; row += 2) {
        const int level = 2 + (volume - 2) * row / rows;
        for (int voice = 0; voice < 3; ++voice) {
            pattern_.at(row, padLowChannel + voice).volume = volumeColumn(level);
        }
    }
}

void PatternBuilder::arpeggio(const Chart& chords, int accent, int volume, int fromBar, int toBar) {
    require(fromBar >= 0 && toBar <= barsPerPattern, "an arpeggio outside its pattern");
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (int step = 0; step < rowsPerBar; ++step) {
            const std::size_t index =
                static_cast<std::size_t>(arpeggioFigure[static_cast<std::size_t>(step)]);
            XmCell& cell = pattern_.at(bar * rowsPerBar + step, pluckChannel);
            cell = {parseNote(chords[static_cast<std::size_t>(bar)]->arpeggio[index]), pluck,
                    volumeColumn(step % 4 == 0 ? accent : volume)};
            if (step % 2 == 0) {
                cell.effect = setPanning;
                cell.parameter = step % 4 == 0 ? 0x10 : 0xf0;
            }
        }
    }
}

void PatternBuilder::arpeggioSwell(int fromPercent, int toPercent) {
    for (int row = 0; row < patternRows; ++row) {
        XmCell& cell = pattern_.at(row, pluckChannel);
        if (cell.volume != 0) {
            const int percent = fromPercent + (toPercent - fromPercent) * row / patternRows;
            cell.volume = volumeColumn((cell.volume - 0x10) * percent / 100);
        }
    }
}

void PatternBuilder::echo(int from, int to, int delay, int volume, int panning) {
    require(isChannel(from) && isChannel(to) && delay >= 0 && delay < patternRows,
            "an echo outside its pattern");
    bool mirrored = false;
    for (int row = 0; row + delay < patternRows; ++row) {
        const XmCell& source = pattern_.at(row, from);
        if (source.note == 0) {
            continue;
        }
        XmCell& copy = pattern_.at(row + delay, to);
        copy = {source.note, source.instrument};
        if (source.note != xmKeyOff) {
            copy.volume = volumeColumn(volume);
            copy.effect = setPanning;
            copy.parameter = static_cast<std::uint8_t>(mirrored ? 0xff - panning : panning);
            mirrored = !mirrored;
        }
    }
}

void PatternBuilder::rest(int first, int last, int fromRow, int toRow) {
    require(isChannel(first) && isChannel(last) && first <= last && fromRow >= 0 &&
                fromRow < toRow && toRow <= patternRows,
            "a rest outside its pattern");
    for (int channel = first; channel <= last; ++channel) {
        pattern_.at(fromRow, channel) = {xmKeyOff};
        for (int row = fromRow + 1; row < toRow; ++row) {
            pattern_.at(row, channel) = {};
        }
    }
}

void PatternBuilder::transposeTonal(int semitones) {
    for (int row = 0; row < patternRows; ++row) {
        for (int channel = bassChannel; channel <= bellChannel; ++channel) {
            XmCell& cell = pattern_.at(row, channel);
            cell.note = transposed(cell.note, semitones);
        }
    }
}

void PatternBuilder::fadeOut(int first, int last, int fromRow, int toRow) {
    require(isChannel(first) && isChannel(last) && first <= last && fromRow >= 0 &&
                fromRow < toRow && toRow < patternRows,
            "a fade outside its pattern");
    for (int channel = first; channel <= last; ++channel) {
        // The fade starts from the volume last set on the channel, and starts
        // again from the volume of any note struck while it runs.
        int startRow = fromRow;
        int startVolume = 64;
        for (int row = fromRow; row >= 0; --row) {
            const std::uint8_t set = pattern_.at(row, channel).volume;
            if (set >= 0x10 && set <= 0x50) {
                startVolume = set - 0x10;
                break;
            }
        }
        for (int row = fromRow; row < toRow; ++row) {
            XmCell& cell = pattern_.at(row, channel);
            if (row > fromRow && cell.note != 0 && cell.volume >= 0x10 && cell.volume <= 0x50) {
                startRow = row;
                startVolume = cell.volume - 0x10;
            }
            cell.volume = volumeColumn(startVolume * (toRow - row) / (toRow - startRow));
        }
        pattern_.at(toRow, channel) = {0, 0, 0, extended, noteCut};
    }
}

void PatternBuilder::crash(int row, int volume) {
    require(row >= 0 && row + 1 < patternRows, "a crash without a row to release it on");
    pattern_.at(row, effectsChannel) = {parseNote("C-4"), noise, volumeColumn(volume)};
    pattern_.at(row + 1, effectsChannel) = {xmKeyOff};
}

void PatternBuilder::riser(int row, int untilRow) {
    require(row >= 0 && row < untilRow && untilRow <= patternRows, "a riser outside its pattern");
    const int rows = untilRow - row;
    const auto slide = static_cast<std::uint8_t>(std::max(1, 64 / rows));
    for (int r = 0; r < rows; ++r) {
        XmCell& cell = pattern_.at(row + r, effectsChannel);
        cell = {0, 0, volumeColumn(4 + 40 * r / rows), portamentoUp, slide};
        if (r == 0) {
            cell.note = parseNote("C-3");
            cell.instrument = noise;
        }
    }
}
