#pragma once

// The tools the song's patterns are written with: the channel layout, chords
// with their voicings, and a builder that lays phrases, chords and effects
// into a 64-row pattern.

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "tools/xm_writer/note_text.h"
#include "tools/xm_writer/xm_writer.h"

enum Channel : int {
    kickChannel,
    snareChannel,
    hatChannel,
    bassChannel,
    pluckChannel,
    leadChannel,
    echoChannel,  // the lead's echo, bouncing left and right
    padLowChannel,
    padMiddleChannel,
    padHighChannel,
    bellChannel,     // the hook in the breakdown, or a counter-melody
    effectsChannel,  // crashes and risers
};
inline constexpr int songChannels = effectsChannel + 1;

inline constexpr int rowsPerBar = 16;
inline constexpr int barsPerPattern = 4;
inline constexpr int patternRows = rowsPerBar * barsPerPattern;

// A chord: the pad's voicing (led smoothly from chord to chord), four notes
// for the arpeggio, and how far the bass moves from A.
struct Chord {
    std::string_view name;
    std::array<std::string_view, 3> pad;
    std::array<std::string_view, 4> arpeggio;
    int bassShift;
};

// One chord per bar of a pattern.
using Chart = std::array<const Chord*, barsPerPattern>;
// From names such as "Am F C G"; throws std::logic_error for an unknown chord.
Chart chart(std::string_view names);

// How a phrase lands in a pattern. The defaults keep what the phrase says.
struct Placement {
    int transpose = 0;   // semitones
    int instrument = 0;  // replaces every instrument number given
    int volume = -1;     // set on every note
    int panning = -1;    // set on every note without an effect of its own
};

// Builds one pattern. Throws std::logic_error when something does not fit.
class PatternBuilder {
  public:
    PatternBuilder() : pattern_(patternRows, songChannels) {}

    // Copies the phrase's columns into channels from `channel` on, from `row` on.
    void place(const NoteGrid& phrase, int channel, int row, Placement placement = {});
    // One drum bar (kick, snare and hats) per entry; null leaves a bar empty.
    void drums(std::initializer_list<const NoteGrid*> bars);
    // A one-bar bass figure in A moved to each chord's root, from `fromBar` on.
    void bass(const Chart& chords, const NoteGrid& figure, int fromBar = 0);
    // Held chords on the three pad channels, spread wide left to right. A voice
    // that keeps its note into the next chord is left ringing; one that moves is
    // keyed off a row before, so its release has faded when the new note starts.
    void pads(const Chart& chords, int volume);
    // A pad fade-in over the first `rows` rows, up to `volume`.
    void padSwell(int rows, int volume);
    // Sixteenth notes through each chord, accented on the beat, from `fromBar`
    // to `toBar`; each eighth note swings from one side to the other.
    void arpeggio(const Chart& chords, int accent, int volume, int fromBar = 0,
                  int toBar = barsPerPattern);
    // Scales the arpeggio's volumes from one percentage to another across the pattern.
    void arpeggioSwell(int fromPercent, int toPercent);
    // A quieter copy of channel `from` on channel `to`, `delay` rows later: a
    // ping-pong echo, its notes panned to `panning` and its mirror in turn.
    void echo(int from, int to, int delay, int volume, int panning);
    // Channels `first` to `last` fall silent from `fromRow` until `toRow`: a
    // break before an arrival.
    void rest(int first, int last, int fromRow, int toRow);
    // Every tonal channel (bass to bell) moved by `semitones`: a key change.
    void transposeTonal(int semitones);
    // Channels `first` to `last` fade from their volume at `fromRow` to
    // nothing at `toRow`, where their notes are cut.
    void fadeOut(int first, int last, int fromRow, int toRow);
    // A cymbal: the noise, released at once so that its envelope rings out.
    void crash(int row, int volume = 44);
    // Noise held from `row` until `untilRow`, swelling and sliding up.
    void riser(int row, int untilRow = patternRows);

    XmPattern take() { return std::move(pattern_); }

  private:
    XmPattern pattern_;
};
