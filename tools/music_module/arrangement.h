#pragma once

// The tools the song's patterns are written with: the channel layout, chords
// with their voicings, and a builder that lays phrases, chords and effects
// into a pattern.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/music_module/instruments.h"
#include "tools/xm_writer/note_text.h"
#include "tools/xm_writer/xm_writer.h"

inline constexpr int padVoices = 3;

enum Channel : int {
    kickChannel,
    snareChannel,
    hatChannel,
    clapChannel,
    bassChannel,
    pluckChannel,
    leadChannel,
    leadLowChannel,  // the lead an octave down, for the big moments
    echoChannel,     // the lead's echo, swaying left and right
    // Two channels for each pad voice: a voice that moves strikes its new note
    // on its other channel while the old one rings out.
    padChannel,
    bellChannel = padChannel + 2 * padVoices,  // the hook in the breakdown, or a counter-melody
    bellEchoChannel,
    bassOctaveChannel,  // the bass an octave up, where the song is at its fullest
    counterChannel,     // a second line against the lead, or a high pad voice
    effectsChannel,     // crashes
    impactChannel,
    riserChannel,
};
inline constexpr int songChannels = riserChannel + 1;
static_assert(songChannels % 2 == 0, "the format wants an even channel count");

inline constexpr int rowsPerBar = 16;
inline constexpr int rowsPerHalfBar = rowsPerBar / 2;
inline constexpr int barsPerPattern = 4;
inline constexpr int patternRows = rowsPerBar * barsPerPattern;

// A chord: the pad's voicing (led smoothly from chord to chord), four notes
// for the arpeggio, and the bass note, as semitones from A: the bass figures
// are written in A. A bass other than the root makes an inversion or a pedal.
struct Chord {
    std::string_view name;
    std::array<std::string_view, padVoices> pad;
    std::array<std::string_view, 4> arpeggio;
    int bass;
};

// One chord per half bar, through a pattern.
using Chart = std::vector<const Chord*>;
// From names such as "Am F C G/B", one per bar; "Esus4+E" splits a bar
// between two chords. Throws std::logic_error for an unknown chord.
Chart chart(std::string_view names);

// How a phrase lands in a pattern. The defaults keep what the phrase says.
struct Placement {
    int transpose = 0;   // semitones
    int instrument = 0;  // replaces every instrument number given
    int volume = -1;     // set on every note
    int panning = -1;    // set on every note without an effect of its own
};

// The order an arpeggio takes through a chord's four notes over one bar;
// a negative step rests.
using ArpeggioFigure = std::array<int, rowsPerBar>;
// Threes against the beat, with the top note as a pickup.
inline constexpr ArpeggioFigure arpeggioThrees = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 3};
// Up through the chord and back, twice a bar.
inline constexpr ArpeggioFigure arpeggioClimbing = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 3, 1, 3};
// Pairs of sixteenths on each offbeat, climbing through the chord over the
// bar: the pluck pushes against the beat instead of running through it.
inline constexpr ArpeggioFigure arpeggioOffbeats = {-1, -1, 0, 1, -1, -1, 1, 2,
                                                    -1, -1, 2, 3, -1, 3,  2, 1};
// Three, three and two sixteenths in each half bar, rising through the chord
// and falling back: stabs across the beat.
inline constexpr ArpeggioFigure arpeggioTresillo = {0, -1, -1, 1, -1, -1, 2, -1,
                                                    3, -1, -1, 2, -1, -1, 1, -1};
// Eighth notes, root and top in turn, with the middle as an offbeat pickup:
// room for a tune in front of it.
inline constexpr ArpeggioFigure arpeggioEighths = {0, -1, 3, -1, 1, -1, 3, -1,
                                                   0, -1, 3, -1, 2, -1, 3, 1};

struct Arpeggio {
    int accent;  // volume on each beat
    int volume;  // volume between
    int fromBar = 0;
    int toBar = -1;    // -1: to the end
    int swing = 0x30;  // how far either side of the middle: a sway, not a split
    const ArpeggioFigure* figure = &arpeggioThrees;
    int instrument = pluck;
};

// Which note each pad voice holds, and on which of its channels, from one
// pattern into the next; 0 for a silent voice.
struct PadState {
    std::array<std::uint8_t, padVoices> note{};
    std::array<int, padVoices> side{};
};

// Builds one pattern in a key (semitones above A minor), which moves every
// tonal note placed. Throws std::logic_error when something does not fit.
class PatternBuilder {
  public:
    explicit PatternBuilder(int rows = patternRows, int key = 0)
        : pattern_(rows, songChannels), key_(key) {}

    int rows() const { return pattern_.rows; }

    // Copies the phrase's columns into channels from `channel` on, from `row` on.
    void place(const NoteGrid& phrase, int channel, int row, Placement placement = {});
    // One drum bar (kick, snare and hats) per entry; null leaves a bar empty.
    void drums(std::initializer_list<const NoteGrid*> bars);
    // A one-bar bass figure in A moved to each half bar's bass note, from `fromBar` on.
    void bass(const Chart& chords, const NoteGrid& figure, int fromBar = 0);
    // Held chords on the pad voices, spread left to right by `spread` either
    // side of the middle. A voice that keeps its note rings on, from the
    // pattern before too; one that moves crosses over to its other channel.
    // Where the pads fill the sound on their own, a narrower spread keeps them
    // from thinning out in mono.
    void pads(const Chart& chords, int volume, PadState& state, int spread = 0x70);
    // Every pad voice cut at `row`, sliding to nothing over the row before.
    void padsCut(int row, PadState& state);
    // The pads from `row` on at `volume`: the notes sounding there and those
    // struck after it.
    void padsLevel(int row, int volume);
    // A pad fade-in over the first `rows` rows, up to `volume`.
    void padSwell(int rows, int volume);
    // Sixteenth notes through each chord, from `fromBar` to `toBar`, in the
    // figure's order; each eighth note swings from one side to the other.
    void arpeggio(const Chart& chords, const Arpeggio& arpeggio);
    // Scales the volumes of channels `first` to `last` from one percentage to
    // another across the pattern: a crescendo or a fade within a section.
    void swell(int first, int last, int fromPercent, int toPercent);
    // Scales the volume of every note on channels `first` to `last` from
    // `fromRow` on; a note with no volume of its own counts as at full volume.
    void soften(int first, int last, int fromRow, int percent);
    // A quieter copy of channel `from` on channel `to`, `delay` rows later: a
    // ping-pong echo, its notes panned to `panning` and its mirror in turn.
    void echo(int from, int to, int delay, int volume, int panning);
    // Channels `first` to `last` fall silent from `fromRow` until `toRow`: a
    // stop before an arrival. A cut from full level clicks in players that do
    // not ramp it, so the sound slides to nothing first: drums within the
    // rest's first row, sustained parts over the row before.
    enum class Stop { onTheRow, rowBefore };
    void rest(int first, int last, int fromRow, int toRow, Stop stop);
    // Channels `first` to `last` let go at `fromRow` and stay quiet until
    // `toRow`: the notes die away along their envelopes.
    void release(int first, int last, int fromRow, int toRow);
    // The note struck at `row` on `channel` at `volume`.
    void strike(int row, int channel, int volume);
    // Channels `first` to `last` fade from their volume at `fromRow` to
    // nothing at `toRow`, where their notes are cut.
    void fadeOut(int first, int last, int fromRow, int toRow);
    // A copy of channel `from`'s notes on channel `to`, moved and set as the
    // placement says: a part doubled an octave away.
    void doubled(int from, int to, Placement placement);
    // Scales the volume of each note on `channel` by the percentage for its
    // sixteenth in the bar, from `fromBar` to `toBar`; 0 drops the note. One
    // drum bar played with other accents.
    void accent(int channel, const std::array<int, rowsPerBar>& percents, int fromBar = 0,
                int toBar = -1);
    // Every note of instrument `from` on `channel` played by `to` instead, at
    // `percent` of its volume: the same drum bar on another drum.
    void swapInstrument(int channel, int from, int to, int percent);
    // A cymbal: the noise, released at once so that its envelope rings out.
    void crash(int row, int volume = 44);
    // The deep impact under an arrival.
    void impactHit(int row, int volume);
    // Noise held from `row` until `untilRow`, swelling and sliding up. A dark
    // one starts an octave lower and climbs half as fast, so that the
    // bright sweep keeps its effect for the last build.
    enum class Tone { bright, dark };
    void riser(int row, int untilRow, int fromVolume = 4, int toVolume = 44,
               Tone tone = Tone::bright);
    // An effect on a channel's own row, such as a speed change.
    void effect(int row, int channel, std::uint8_t type, std::uint8_t parameter);

    XmPattern take() { return std::move(pattern_); }

  private:
    std::uint8_t inKey(std::uint8_t note) const;
    const Chord& chordAt(const Chart& chords, int row) const;

    XmPattern pattern_;
    int key_;
};
