#include "tools/music_module/song.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/music_module/arrangement.h"
#include "tools/music_module/instruments.h"
#include "tools/music_module/song_phrases.h"
#include "tools/xm_writer/note_text.h"

namespace {

// Effect number of the format.
constexpr std::uint8_t setSpeed = 0xF;
constexpr std::uint8_t positionJump = 0xB;
constexpr std::uint8_t patternBreak = 0xD;

// How far under full volume each section plays, as a percentage at its
// first row and at its last: the song keeps its early sections back, climbs
// through the return and the approach, and only the arrival plays at full
// volume, so that the lift there is room the song kept back. A global volume
// would say it in one effect, but not every player obeys one.
struct Level {
    int from;
    int to;
};
constexpr std::array<Level, sectionCount> sectionLevels = {{
    {96, 96},    // pickup: the koto alone
    {78, 80},    // intro
    {70, 72},    // intro groove, a step over the intro as the beat comes in
    {66, 74},    // build
    {60, 60},    // first hook
    {62, 62},    // second hook
    {66, 68},    // second theme, the first half's lift
    {68, 62},    // its close, falling away into the breakdown
    {56, 56},    // breakdown
    {56, 66},    // breakdown's rise
    {64, 80},    // build into the bridge
    {80, 82},    // bridge
    {83, 86},    // its second half
    {78, 100},   // approach
    {100, 100},  // arrival
    {100, 100},  // ending
}};

// Scales every volume that a pattern's cells set, a struck note's own
// default included, from one percentage at its first row to another at its
// last, keeping the balance within each row.
void holdBack(XmPattern& pattern, const std::vector<XmInstrument>& instruments, Level level) {
    for (int row = 0; row < pattern.rows; ++row) {
        const int percent =
            level.from + (level.to - level.from) * row / std::max(1, pattern.rows - 1);
        for (int channel = 0; channel < pattern.channels; ++channel) {
            XmCell& cell = pattern.at(row, channel);
            int volume = -1;
            if (cell.volume >= 0x10 && cell.volume <= 0x50) {
                volume = cell.volume - 0x10;
            } else if (cell.volume == 0 && cell.instrument != 0 && cell.note >= 1 &&
                       cell.note <= 96) {
                const XmInstrument& instrument = instruments.at(cell.instrument - 1U);
                volume = instrument.samples.at(instrument.sampleOfNote.at(cell.note - 1U)).volume;
            }
            if (volume >= 0) {
                cell.volume = static_cast<std::uint8_t>(0x10 + (volume * percent + 50) / 100);
            }
        }
    }
}

// A line of one note every `step` rows ("..." for none).
NoteGrid spaced(std::initializer_list<std::string_view> notes, int step, int instrument) {
    NoteGrid line{static_cast<int>(notes.size()) * step, 1, {}};
    line.cells.resize(static_cast<std::size_t>(line.rows));
    int row = 0;
    for (std::string_view note : notes) {
        XmCell& cell = line.cells.at(static_cast<std::size_t>(row));
        cell.note = parseNote(note);
        if (cell.note != 0 && cell.note != xmKeyOff) {
            cell.instrument = static_cast<std::uint8_t>(instrument);
        }
        row += step;
    }
    return line;
}

// The first two bars of one four-bar phrase and the last two of another.
NoteGrid halvesOf(const NoteGrid& first, const NoteGrid& second) {
    NoteGrid joined = first;
    const auto half = static_cast<std::ptrdiff_t>(2 * rowsPerBar * first.columns);
    std::copy(second.cells.begin() + half, second.cells.end(), joined.cells.begin() + half);
    return joined;
}

// Every phrase of song_phrases.h, parsed once.
struct Phrases {
    NoteGrid hookOpening = parseNoteText(::hookOpening);
    NoteGrid hookAnswerHigh = parseNoteText(::hookAnswerHigh);
    NoteGrid hookAnswerLow = parseNoteText(::hookAnswerLow);
    NoteGrid breakdownKotoLine = parseNoteText(::breakdownKotoLine);
    NoteGrid soarRise = parseNoteText(::soarRise);
    NoteGrid soarFall = parseNoteText(::soarFall);
    NoteGrid counterHookHigh = parseNoteText(::counterHookHigh);
    NoteGrid counterHookLow = parseNoteText(::counterHookLow);
    NoteGrid approachLine = parseNoteText(::approachLine);
    NoteGrid hookInFull = parseNoteText(::hookInFull);
    NoteGrid bridgeTune = parseNoteText(::bridgeTune);
    NoteGrid bridgeClimb = parseNoteText(::bridgeClimb);
    NoteGrid finalNote = parseNoteText(::finalNote);
    NoteGrid bassRolling = parseNoteText(::bassRolling);
    NoteGrid bassGallop = parseNoteText(::bassGallop);
    NoteGrid bassOffbeat = parseNoteText(::bassOffbeat);
    NoteGrid bassHeld = parseNoteText(::bassHeld);
    NoteGrid bassOctaves = parseNoteText(::bassOctaves);
    NoteGrid bassPushed = parseNoteText(::bassPushed);
    NoteGrid bassEighths = parseNoteText(::bassEighths);
    NoteGrid bassDrone = parseNoteText(::bassDrone);
    NoteGrid bassWalking = parseNoteText(::bassWalking);
    // The koto over the bridge, a tenth over the bass as it walks down (in
    // the relative major: C, G/B, Am, Am/G, Fmaj7, F/E, Dm, G).
    NoteGrid bridgeTenths =
        spaced({"E-5", "D-5", "C-5", "B-4", "A-4", "G-4", "F-4", "B-4"}, rowsPerHalfBar, koto);
    // The bell's first notes, as the intro's second half opens (over G/A, Am).
    NoteGrid introBell =
        spaced({"E-5", "...", "D-5", "B-4", "C-5", "...", "E-5", "..."}, rowsPerHalfBar / 2, bell);
    // The bell against the second hook: its low line for two bars, then
    // the line written for the high answer.
    NoteGrid counterSecondHook = halvesOf(counterHookLow, counterHookHigh);
    NoteGrid light = parseNoteText(drumsLight);
    NoteGrid broken = parseNoteText(drumsBroken);
    NoteGrid release = parseNoteText("=== .. ... ...");
    // A long root through the arrival's first beat, before the groove takes over.
    NoteGrid arrivalBass = parseNoteText("A-1 05 v52 ...\n... .. ... ...\n... .. ... ...");
    // The hook's first three notes, in the major.
    NoteGrid hookInMajor = parseNoteText(
        "E-6 06 ... ...\n... .. ... ...\n... .. ... ...\n"
        "C#6 06 ... ...\n... .. ... ...\n... .. ... ...\nA-5 06 ... ...");
    // A second cymbal a fifth above the crash, released at once.
    NoteGrid splash = parseNoteText("G-4 0A v32 ...\n=== .. ... ...");
    NoteGrid claps = parseNoteText(clapsBackbeat);
    NoteGrid groove = parseNoteText(drumsGroove);
    NoteGrid groovePush = parseNoteText(drumsGroovePush);
    NoteGrid drive = parseNoteText(drumsDrive);
    NoteGrid grooveFill = parseNoteText(drumsGrooveFill);
    NoteGrid ghostGroove = parseNoteText(drumsGhostGroove);
    NoteGrid halfTime = parseNoteText(drumsHalfTime);
    NoteGrid halfTimeLift = parseNoteText(drumsHalfTimeLift);
    NoteGrid halfTimeFill = parseNoteText(drumsHalfTimeFill);
    NoteGrid tomBuild = parseNoteText(drumsTomBuild);
    NoteGrid kickEighths = parseNoteText(drumsKickEighths);
    NoteGrid kickSixteenths = parseNoteText(drumsKickSixteenths);
    NoteGrid clapEighths = parseNoteText(clapsEighths);
    NoteGrid clapSixteenths = parseNoteText(clapsSixteenths);
    NoteGrid rollToStop = parseNoteText(drumsRollToStop);
    NoteGrid intro = parseNoteText(drumsIntro);
    NoteGrid introPickup = parseNoteText(drumsIntroPickup);
    NoteGrid pulse = parseNoteText(drumsPulse);
    NoteGrid finalKick = parseNoteText(drumsFinal);
    NoteGrid arrivalDrums = parseNoteText(drumsArrival);
    NoteGrid arrivalTurn = parseNoteText(drumsArrivalTurn);
    NoteGrid codaCounter = parseNoteText(::codaCounter);
    NoteGrid codaKotoLine = parseNoteText(::codaKotoLine);
    NoteGrid codaPadTop = parseNoteText(::codaPadTop);
    NoteGrid reverseCrash = parseNoteText(::reverseCrash);
    NoteGrid pickupLine = parseNoteText(::pickupLine);
    NoteGrid hookSecondPhrase = parseNoteText(::hookSecondPhrase);
    NoteGrid returnFill = parseNoteText(drumsReturnFill);
};

// The hook's two statements before the arrival, and the two halves of the
// second theme.
enum class Theme { firstHook, secondHook, soarRise, soarFall };

struct ThemeParts {
    const NoteGrid* first;    // bars 1-2, or all four
    const NoteGrid* second;   // bars 3-4, or null
    const NoteGrid* counter;  // the bell's line against it, or null
    std::string_view chords;
};

ThemeParts themeParts(const Phrases& p, Theme theme) {
    switch (theme) {
        // The opening answered low, on the dominant: the hook heard whole,
        // with its high answer, only at the arrival.
        case Theme::firstHook:
            return {&p.hookOpening, &p.hookAnswerLow, nullptr, "Am F Dm Esus4+E"};
        case Theme::secondHook:
            return {&p.hookSecondPhrase, &p.hookAnswerHigh, &p.counterSecondHook, "Am Fmaj7 C G"};
        case Theme::soarRise:
            return {&p.soarRise, nullptr, nullptr, "Fadd9 G Em+C/E Am+Am/G"};
        case Theme::soarFall:
            break;
    }
    return {&p.soarFall, nullptr, nullptr, "F+Dm G Esus4+E E"};
}

void placeTheme(PatternBuilder& pattern, const ThemeParts& parts, int channel,
                Placement placement = {}) {
    pattern.place(*parts.first, channel, 0, placement);
    if (parts.second != nullptr) {
        pattern.place(*parts.second, channel, 2 * rowsPerBar, placement);
    }
}

// How far the pads spread either side of the middle where they stand nearly
// alone, and where the whole band plays, since the other parts are wide there
// too: narrower than their own default, so that the sum holds up in mono.
constexpr int quietSpread = 0x48;
constexpr int fullSpread = 0x6c;
// At the arrival the centre is crowded by the kit and the doubled bass: the
// pads step aside to the edges.
constexpr int arrivalSpread = 0x7c;

// Accents as percentages for each sixteenth of a bar, 0 for a rest: the same
// bars played another way from section to section.
using Accents = std::array<int, rowsPerBar>;
// How the hats lean. The groove's hats are closed on the odd sixteenths and
// open on the offbeats.
// The sixteenth before each beat pushed, the one after it a ghost.
constexpr Accents hatsPushed = {100, 55, 100, 125, 100, 55, 100, 125,
                                100, 55, 100, 125, 100, 55, 110, 130};
// A breath before the bar: the last sixteenth dropped, the offbeats softer.
constexpr Accents hatsBreathing = {100, 100, 80, 70, 100, 100, 80, 70,
                                   100, 100, 80, 70, 100, 110, 90, 0};
// The first sixteenth of each beat leaned on, a gallop.
constexpr Accents hatsGallop = {100, 130, 90, 60, 100, 130, 90,  60,
                                100, 130, 90, 60, 100, 130, 100, 80};

// The kick leans on the bar's first beat and less on its third; the second
// and fourth give way to the snare. Pushed kicks between keep their weight.
constexpr Accents kickLean = {100, 100, 100, 100, 84, 100, 100, 100,
                              94,  100, 100, 100, 80, 100, 100, 100};

// Rests cut into the arpeggio's threes, so that it breathes with the lead.
constexpr Accents arpeggioGaps = {100, 80, 100, 0,   90, 70, 100, 0,
                                  100, 80, 0,   100, 90, 0,  100, 110};

// How far the verses' arpeggio and echo swing either side of the middle:
// wide, where the pads alone would leave the first half narrow.
constexpr int verseSwing = 0x60;
constexpr int verseEchoPanning = 0x80 - verseSwing;

// A bar left out.
constexpr Accents silentBar = {};

// The key goes up a whole tone for the return.
constexpr int returnKey = 2;

// A quiet voice an octave over the bass, which carries its line on small
// speakers where the low octave alone is felt more than heard.
constexpr Placement bassOctave = {.transpose = 12, .volume = 14};

// The bars `first` to `first + count - 1` of a phrase, counted from 0.
NoteGrid barsOf(const NoteGrid& phrase, int first, int count) {
    NoteGrid part{count * rowsPerBar, phrase.columns, {}};
    const auto begin = phrase.cells.begin() + first * rowsPerBar * phrase.columns;
    part.cells.assign(begin, begin + part.rows * phrase.columns);
    return part;
}

// The song's sections in order. The pads ring from one into the next, so the
// sections are made in the order they play.
class Composer {
  public:
    // 58 ticks, the first row at speed 4: with the thirteen patterns after
    // it, the coda starts on tick 5050, 101.00 s in. As the first picture
    // appears the koto plucks a low A and climbs the pentatonic into the
    // intro's first beat; the crash and impact are kept for the logo.
    XmPattern pickup() {
        PatternBuilder pattern(10);
        pattern.effect(0, kickChannel, setSpeed, 4);
        pattern.effect(1, kickChannel, setSpeed, songSpeed);
        pattern.place(p_.pickupLine, bellChannel, 0,
                      {.instrument = koto, .volume = 40, .panning = 0x78});
        pattern.echo(bellChannel, bellEchoChannel, 3, 16, 0x40);
        return pattern.take();
    }

    // Pads rise within a bar over a low A that stays while the chords move
    // above it; the koto's arpeggio plays from the first beat, narrow, and
    // grows: the song's own colour, heard first alone.
    XmPattern introPattern() {
        PatternBuilder pattern;
        const auto chords = chart("Am F/A G/A Am");
        pattern.pads(chords, 30, pads_, quietSpread);
        pattern.padSwell(rowsPerBar, 30);
        // The low A felt rather than heard, its octave carrying it, so that
        // the koto leads the first picture instead of a drone under it.
        pattern.place(p_.bassDrone, bassChannel, 0, {.volume = 18});
        pattern.doubled(bassChannel, bassOctaveChannel, {.transpose = 12, .volume = 14});
        pattern.arpeggio(chords, {.accent = 50, .volume = 40, .instrument = koto});
        pattern.swell(pluckChannel, pluckChannel, 50, 100);
        // Halfway, a bell and soft hats, so that the first picture does not
        // wait nine seconds for something to move.
        pattern.place(p_.introBell, bellChannel, 2 * rowsPerBar, {.volume = 26, .panning = 0xa8});
        pattern.echo(bellChannel, bellEchoChannel, 3, 12, 0x50);
        pattern.drums({nullptr, nullptr, &p_.light, &p_.light});
        pattern.accent(kickChannel, silentBar, 2);
        pattern.accent(snareChannel, silentBar, 2);
        pattern.soften(hatChannel, hatChannel, 0, 60);
        return pattern.take();
    }

    // Kick, hats and an offbeat bass on the same A join; the koto hints at the
    // hook with its first bar only, then once more an octave up, softer.
    XmPattern introGroovePattern() {
        PatternBuilder pattern;
        const auto chords = chart("Am F/A G/A Esus4/A");
        pattern.pads(chords, 30, pads_, quietSpread);
        pattern.arpeggio(chords, {.accent = 40, .volume = 30, .swing = 0x48});
        pattern.drums({&p_.intro, &p_.intro, &p_.intro, &p_.introPickup});
        pattern.bass(chords, p_.bassOffbeat);
        // The pedal under F and G stays light until the snare comes in.
        pattern.soften(bassChannel, bassChannel, 0, 66);
        const NoteGrid motif = barsOf(p_.hookOpening, 0, 1);
        pattern.place(motif, bellChannel, 0, {.instrument = koto, .volume = 40});
        pattern.place(motif, bellChannel, 2 * rowsPerBar,
                      {.transpose = 12, .instrument = koto, .volume = 30});
        pattern.echo(bellChannel, bellEchoChannel, 3, 14, 0x40);
        pattern.doubled(bassChannel, bassOctaveChannel, bassOctave);
        return pattern.take();
    }

    // The groove arrives under a riser and a tom fill, the koto singing the
    // hook's opening ahead of the lead, over a bass that steps down a bar at
    // a time, A G F E; the last chord holds its fourth before it falls to
    // the third.
    XmPattern buildPattern() {
        PatternBuilder pattern;
        const auto chords = chart("Am Am/G Fmaj7 Esus4+E");
        pattern.pads(chords, 22, pads_);
        pattern.arpeggio(chords, {.accent = 38, .volume = 28});
        // Light: the straight four to the bar is kept for the second half.
        pattern.drums({&p_.light, &p_.light, &p_.light, &p_.tomBuild});
        pattern.accent(hatChannel, hatsBreathing, 1, 3);
        // Under the hook that it leads into, the hats more than the kick.
        pattern.soften(kickChannel, snareChannel, 0, 94);
        pattern.soften(hatChannel, hatChannel, 0, 80);
        // The bass a step under the hook's, so that the koto and the arpeggio
        // are heard over it.
        pattern.bass(chords, p_.bassRolling);
        pattern.soften(bassChannel, bassChannel, 0, 78);
        pattern.crash(0);
        pattern.riser(2 * rowsPerBar, patternRows, 4, 44, PatternBuilder::Tone::dark);
        // The hook's opening, softly on the koto, ahead of the lead.
        pattern.place(p_.hookOpening, bellChannel, 0,
                      {.instrument = koto, .volume = 34, .panning = 0x70});
        pattern.doubled(bassChannel, bassOctaveChannel, bassOctave);
        return pattern.take();
    }

    // The hook on the lead in front of its echo, over a broken beat that
    // leaves the four to the bar for later. The first time its opening,
    // answered low on the dominant, the hats closed, over the arpeggio's
    // threes; the second its second phrase, answered high and ending on G so
    // that the bass steps down to F, with pushed hats, the arpeggio climbing,
    // the bell's counter-melody against it and a bar of ghost notes; neither
    // ends in a fill, which the song keeps for the turns that matter.
    XmPattern hookPattern(Theme theme) {
        PatternBuilder pattern;
        const ThemeParts parts = themeParts(p_, theme);
        const auto chords = chart(parts.chords);
        pattern.pads(chords, 22, pads_);
        pattern.bass(chords, p_.bassRolling);
        placeTheme(pattern, parts, leadChannel, {.volume = 60});
        leadEcho(pattern, 32, verseEchoPanning);
        if (theme == Theme::firstHook) {
            pattern.arpeggio(chords, {.accent = 32, .volume = 20, .swing = verseSwing});
            pattern.accent(pluckChannel, arpeggioGaps, 1, 2);
            pattern.accent(pluckChannel, arpeggioGaps, 3, 4);
            pattern.crash(0);
            pattern.drums({&p_.broken, &p_.broken, &p_.broken, &p_.broken});
            pattern.swapInstrument(hatChannel, openHat, closedHat, 70);
        } else {
            pattern.arpeggio(
                chords,
                {.accent = 30, .volume = 20, .swing = verseSwing, .figure = &arpeggioClimbing});
            pattern.place(*parts.counter, bellChannel, 0, {.volume = 22, .panning = 0xb0});
            pattern.crash(0, 30);
            pattern.drums({&p_.broken, &p_.broken, &p_.ghostGroove, &p_.broken});
            pattern.accent(hatChannel, hatsPushed, 0, 2);
        }
        // Lighter than the return's, which climbs above it, but a push
        // under the bass and the lead.
        pattern.soften(kickChannel, snareChannel, 0, 86);
        pattern.soften(hatChannel, clapChannel, 0, 64);
        pattern.doubled(bassChannel, bassOctaveChannel, bassOctave);
        return pattern.take();
    }

    // The second theme in half time over a bass bouncing in octaves, the
    // first half's lift: claps on the backbeat, open hats on the offbeats,
    // the lead doubled an octave up and the arpeggio in eighths under it. The
    // close keeps the claps and the octave until its last bar and falls away
    // into the breakdown.
    XmPattern soarPattern(Theme theme) {
        PatternBuilder pattern;
        const ThemeParts parts = themeParts(p_, theme);
        const auto chords = chart(parts.chords);
        pattern.pads(chords, theme == Theme::soarRise ? 34 : 36, pads_, fullSpread);
        pattern.bass(chords, p_.bassOctaves);
        placeTheme(pattern, parts, leadChannel);
        placeTheme(pattern, parts, leadLowChannel,
                   {.transpose = 12, .volume = 26, .panning = 0xb0});
        leadEcho(pattern, 30, verseEchoPanning);
        if (theme == Theme::soarRise) {
            pattern.crash(0);
            pattern.arpeggio(
                chords,
                {.accent = 40, .volume = 28, .swing = verseSwing, .figure = &arpeggioEighths});
            claps(pattern, 4);
            pattern.drums({&p_.halfTimeLift, &p_.halfTimeLift, &p_.halfTimeLift, &p_.halfTimeFill});
        } else {
            claps(pattern, 3);
            pattern.accent(leadLowChannel, silentBar, 3);
            // The fill comes a bar early; the last bar thins out under a
            // short swell, like a cymbal played backwards, into the quiet.
            pattern.arpeggio(
                chords,
                {.accent = 44, .volume = 34, .swing = verseSwing, .figure = &arpeggioEighths});
            pattern.drums({&p_.halfTime, &p_.halfTime, &p_.grooveFill, &p_.halfTime});
            pattern.soften(kickChannel, hatChannel, 3 * rowsPerBar, 60);
            pattern.riser(3 * rowsPerBar + rowsPerHalfBar, patternRows, 4, 36);
        }
        pattern.doubled(bassChannel, bassOctaveChannel, bassOctave);
        return pattern.take();
    }

    // Drums, bass, arpeggio and lead drop out and the koto plays alone over
    // quiet pads and a soft offbeat hat, bending into its notes; then the second theme, with the
    // arpeggio in eighths, the kick and a held bass creeping back.
    XmPattern breakdownPattern(Theme theme) {
        PatternBuilder pattern;
        if (theme == Theme::firstHook) {
            const auto chords = chart("Am Fmaj7 C G");
            pattern.pads(chords, 27, pads_, quietSpread);
            pattern.place(p_.breakdownKotoLine, bellChannel, 0,
                          {.instrument = koto, .panning = 0x80});
            pattern.swell(bellChannel, bellChannel, 150, 150);
            // A soft low A under it all, so that the floor stays when the
            // drums and the bass leave; it rings on under the next bar.
            pattern.place(p_.bassDrone, bassChannel, 0, {.volume = 30});
            pattern.crash(0, 16);
            // After a bar of rest, a soft hat on the offbeats keeps the pulse
            // through the quiet; the kick stays out until the rise.
            pattern.drums({nullptr, &p_.pulse, &p_.pulse, &p_.pulse});
            pattern.accent(kickChannel, silentBar, 1, barsPerPattern);
            pattern.soften(hatChannel, hatChannel, 0, 60);
        } else {
            const ThemeParts parts = themeParts(p_, theme);
            const auto chords = chart(parts.chords);
            pattern.pads(chords, 20, pads_, quietSpread);
            placeTheme(pattern, parts, bellChannel,
                       {.instrument = bell, .volume = 28, .panning = 0x80});
            pattern.arpeggio(chords, {.accent = 30, .volume = 20, .figure = &arpeggioEighths});
            pattern.swell(pluckChannel, pluckChannel, 20, 100);
            pattern.drums({nullptr, &p_.pulse, &p_.pulse, &p_.pulse});
            pattern.soften(kickChannel, hatChannel, 0, 70);
            pattern.bass(chords, p_.bassHeld, 1);
        }
        pattern.echo(bellChannel, bellEchoChannel, 3, 14, 0x40);
        pattern.doubled(bassChannel, bassOctaveChannel, bassOctave);
        return pattern.take();
    }

    // Four bars of rising tension back into the theme, the bass walking down
    // by step, A G F# F, under a D major borrowed from the major key, then
    // the Neapolitan over D leaning on the dominant; the
    // kick alone builds it, in eighths, then sixteenths.
    XmPattern buildAgainPattern() {
        PatternBuilder pattern;
        const auto chords = chart("Am+Am/G D/F#+F Bb/D+Esus4 E");
        pattern.pads(chords, 32, pads_);
        pattern.arpeggio(chords, {.accent = 44, .volume = 34});
        pattern.swell(pluckChannel, pluckChannel, 60, 110);
        pattern.drums({&p_.pulse, &p_.pulse, &p_.kickEighths, &p_.kickSixteenths});
        pattern.bass(chords, p_.bassEighths);
        pattern.riser(0, patternRows, 4, 44, PatternBuilder::Tone::dark);
        pattern.doubled(bassChannel, bassOctaveChannel, bassOctave);
        return pattern.take();
    }

    // The bridge, a tone higher: a tune of its own over a bass that walks
    // down from the relative major, C B A G F E, then D to G, the koto a
    // tenth above the bass, the lead doubled an octave down; the arpeggio
    // climbs, claps on the backbeat, and the full kit plays four to the bar
    // for the first time; snare and toms trading sixteenths close the phrase.
    XmPattern returnPattern() {
        PatternBuilder pattern(patternRows, returnKey);
        const auto chords = chart("C+G/B Am+Am/G Fmaj7+F/E Dm+G");
        pattern.pads(chords, 35, pads_, fullSpread);
        pattern.arpeggio(chords,
                         {.accent = 40, .volume = 30, .fromBar = 1, .figure = &arpeggioClimbing});
        pattern.place(p_.bridgeTune, leadChannel, 0, {.volume = 50});
        pattern.place(p_.bridgeTune, leadLowChannel, 0,
                      {.transpose = -12, .volume = 32, .panning = 0xc8});
        leadEcho(pattern, 26);
        pattern.place(p_.bridgeTenths, bellChannel, 0, {.volume = 36, .panning = 0xc0});
        pattern.echo(bellChannel, bellEchoChannel, 3, 16, 0x40);
        pattern.bass(chords, p_.bassWalking);
        claps(pattern, 4, 1);
        pattern.crash(0, 50);
        pattern.crash(2 * rowsPerBar, 34);
        pattern.drums({&p_.groove, &p_.groovePush, &p_.groove, &p_.returnFill});
        pattern.accent(hatChannel, hatsGallop, 0, 3);
        pattern.accent(kickChannel, kickLean, 0, 3);
        drumsBelowArrival(pattern);
        // The new key arrives stripped to kick, bass, pads and the lead; the
        // rest of the band joins on the second bar.
        for (int channel : {hatChannel, leadLowChannel}) {
            pattern.accent(channel, silentBar, 0, 1);
        }
        pattern.doubled(bassChannel, bassOctaveChannel, bassOctave);
        return pattern.take();
    }

    // The bridge's second half: a chord every half bar round the circle of
    // fifths, A D G C F, the D major borrowed from the major key, to the
    // suspended dominant; the lead climbs to its highest note yet, doubled
    // an octave down, over the half-time kit with the claps kept on the
    // backbeat. The pluck stabs in threes against the beat and the bass
    // pulses in eighths; its third bar drops the kick, the claps and the
    // pluck, a dip before the approach climbs.
    XmPattern returnAnswerPattern() {
        PatternBuilder pattern(patternRows, returnKey);
        const auto chords = chart("Am+D/F# G+C Fmaj7+Dm Esus4+E");
        pattern.pads(chords, 35, pads_, fullSpread);
        pattern.arpeggio(chords, {.accent = 42, .volume = 34, .figure = &arpeggioTresillo});
        pattern.place(p_.bridgeClimb, leadChannel, 0, {.volume = 58});
        pattern.place(p_.bridgeClimb, leadLowChannel, 0,
                      {.transpose = -12, .volume = 40, .panning = 0xc8});
        leadEcho(pattern, 30);
        pattern.bass(chords, p_.bassEighths);
        claps(pattern, dipBar);
        claps(pattern, barsPerPattern, dipBar + 1);
        pattern.drums({&p_.halfTime, &p_.halfTime, &p_.halfTime, &p_.halfTime});
        drumsBelowArrival(pattern);
        for (int channel : {kickChannel, pluckChannel, leadLowChannel}) {
            pattern.accent(channel, silentBar, dipBar, dipBar + 1);
        }
        pattern.padsLevel(dipBar * rowsPerBar, 24);
        pattern.padsLevel((dipBar + 1) * rowsPerBar, 35);
        pattern.doubled(bassChannel, bassOctaveChannel, bassOctave);
        return pattern.take();
    }

    // Four bars over the dominant's pedal that grow into the stop: the bass
    // holds E while the chords lean on it, the hats run in sixteenths, the
    // claps in eighths, then sixteenths, then the snare in thirty-seconds
    // rising in pitch over no kick, the one roll of the song; for the last
    // two beats everything stops but a cymbal swelling backwards.
    XmPattern approachPattern() {
        PatternBuilder pattern(patternRows, returnKey);
        const auto chords = chart("Am/E F/E Esus4+E E");
        pattern.pads(chords, 30, pads_, fullSpread);
        for (int bar = 1; bar < barsPerPattern - 1; ++bar) {
            pattern.padsLevel(bar * rowsPerBar, 30 + 4 * bar);
        }
        pattern.arpeggio(chords, {.accent = 40, .volume = 30});
        pattern.place(p_.approachLine, leadChannel, 0, {.volume = 50});
        pattern.place(p_.approachLine, leadLowChannel, 0,
                      {.transpose = -12, .volume = 30, .panning = 0xc8});
        leadEcho(pattern, 26);
        pattern.bass(chords, p_.bassGallop);
        claps(pattern, 2);
        pattern.place(p_.clapEighths, clapChannel, 2 * rowsPerBar);
        pattern.place(p_.clapSixteenths, clapChannel, 3 * rowsPerBar);
        pattern.drums({&p_.drive, &p_.drive, &p_.drive, &p_.rollToStop});
        pattern.accent(kickChannel, kickLean, 0, 3);
        drumsBelowArrival(pattern);
        pattern.swell(kickChannel, echoChannel, 80, 120);
        pattern.riser(rowsPerBar, stopRow, 8, 52);
        // Its last bar thins out rather than piling on: the pads and the
        // pluck step back, then the bass lets go under the roll, so that the
        // arrival has more to bring than colour.
        pattern.soften(hatChannel, echoChannel, stopRow - rowsPerBar, 54);
        pattern.padsLevel(stopRow - rowsPerBar, 28);
        pattern.padsLevel(thinRow, 24);
        pattern.release(bassChannel, bassChannel, thinRow, stopRow);
        pattern.soften(pluckChannel, pluckChannel, thinRow, 80);
        pattern.rest(kickChannel, clapChannel, stopRow, patternRows,
                     PatternBuilder::Stop::onTheRow);
        pattern.rest(bassChannel, echoChannel, stopRow, patternRows,
                     PatternBuilder::Stop::rowBefore);
        pattern.rest(bellChannel, riserChannel, stopRow, patternRows,
                     PatternBuilder::Stop::rowBefore);
        pattern.padsCut(stopRow, pads_);
        // One cymbal, swelling from just before the stop to its peak a little
        // after the last beat's offbeat, where it ends: a sixth of a second
        // of silence, and the arrival strikes out of it, not out of the
        // swell.
        pattern.place(p_.reverseCrash, effectsChannel, stopRow - 2, {.volume = 54});
        pattern.doubled(bassChannel, bassOctaveChannel, bassOctave);
        return pattern.take();
    }

    // The arrival, as the logo appears, in the major, and the fullest point
    // of the song, four bars long: a crash and an impact on the first beat and
    // a crash on every bar, the whole hook on the lead with a koto line and
    // the bell's counter-line against it, the bass doubled an
    // octave up, a high pad voice over the pads, and the kit at full weight,
    // through A, F, G and the dominant.
    XmPattern codaPattern() {
        PatternBuilder pattern(patternRows, returnKey);
        const auto chords = chart("A F G Esus4+E");
        // After the first bar the bed steps back so that the tune stays in front.
        pattern.pads(chords, 36, pads_, arrivalSpread);
        pattern.padsLevel(rowsPerBar, 20);
        pattern.place(p_.codaPadTop, counterChannel, 0, {.volume = 16, .panning = 0x34});
        pattern.arpeggio(chords,
                         {.accent = 38, .volume = 30, .swing = 0x50, .figure = &arpeggioClimbing});
        pattern.bass(chords, p_.bassRolling);
        pattern.place(p_.arrivalBass, bassChannel, 0);
        pattern.doubled(bassChannel, bassOctaveChannel, {.transpose = 12, .volume = 16});
        // The tune in front: the lead at full voice, doubled an octave down,
        // and the koto's own line under it.
        pattern.place(p_.hookInFull, leadChannel, 0, {.volume = 56});
        pattern.place(p_.hookInFull, leadLowChannel, 0,
                      {.transpose = -12, .volume = 40, .panning = 0xc8});
        // The koto an octave under the tune, out of its way.
        pattern.place(p_.codaKotoLine, bellChannel, 0,
                      {.transpose = -12, .instrument = koto, .volume = 30, .panning = 0x48});
        pattern.place(p_.codaCounter, bellEchoChannel, 0, {.volume = 22, .panning = 0xd4});
        // The hook's second bar sits where the counter-line does: it rests.
        pattern.accent(bellEchoChannel, silentBar, 1, 2);
        pattern.place(p_.release, bellEchoChannel, rowsPerBar);
        // Wider where the centre is crowded, which keeps the peaks down.
        leadEcho(pattern, 30, 0x30);
        pattern.soften(leadChannel, echoChannel, rowsPerBar, 90);
        claps(pattern, 4);
        pattern.drums({&p_.arrivalDrums, &p_.arrivalDrums, &p_.arrivalDrums, &p_.arrivalTurn});
        // A step back from the kit's full weight, so that it carries the tune
        // rather than covers it.
        pattern.soften(kickChannel, clapChannel, 0, 88);
        // But its first beat lands with all the weight the stop held back.
        pattern.strike(0, kickChannel, 56);
        pattern.crash(0, 64);
        pattern.crash(rowsPerBar, 32);
        pattern.crash(2 * rowsPerBar, 34);
        pattern.crash(3 * rowsPerBar, 38);
        pattern.place(p_.splash, riserChannel, 0);
        pattern.impactHit(0, 38);
        return pattern.take();
    }

    // The final chord, in the major: struck with a kick, a low impact and a
    // soft crash, the lead's high A falling to the third, the octave lead,
    // the echo and the arrival's extra voices let go so that nothing of the
    // minor rings on, the koto recalling the hook's opening in the major.
    // Half a bar on, the band lets go of the chord and it dies away along
    // its own release, while the koto, the bell and the cymbals ring out
    // under a fade: silence by 110.6 s, so that a run that stops at 111 s
    // ends on silence.
    XmPattern endingPattern() {
        PatternBuilder pattern(2 * rowsPerBar, returnKey);
        const auto chords = chart("A A");
        pattern.pads(chords, 40, pads_, fullSpread);
        for (int channel :
             {leadLowChannel, echoChannel, bellEchoChannel, bassOctaveChannel, counterChannel}) {
            pattern.place(p_.release, channel, 0);
        }
        pattern.place(p_.finalNote, leadChannel, 0, {.transpose = 12, .volume = 44});
        pattern.place(p_.finalNote, bellChannel, 0,
                      {.transpose = 8, .instrument = bell, .volume = 34, .panning = 0x90});
        pattern.place(p_.finalNote, echoChannel, 3,
                      {.transpose = 12, .volume = 20, .panning = 0x40});
        pattern.place(p_.finalNote, bassChannel, 0,
                      {.transpose = -40, .instrument = bass, .volume = 56});
        pattern.drums({&p_.finalKick});
        pattern.crash(0, 30);
        pattern.place(p_.hookInMajor, bellChannel, 4,
                      {.instrument = koto, .volume = 34, .panning = 0x50});
        pattern.impactHit(0, 26);
        pattern.release(bassChannel, bellChannel - 1, rowsPerHalfBar, rowsPerBar);
        pattern.fadeOut(bellChannel, riserChannel, rowsPerHalfBar, rowsPerBar);
        // Silent rows past the demo's end, the last of which jumps back to
        // the first of them: a player that repeats the song stays silent
        // instead of starting it again, and the song still lasts past 111 s
        // however late the demo stops it.
        XmPattern whole = pattern.take();
        XmPattern ending(endingRows, whole.channels);
        std::copy(whole.cells.begin(), whole.cells.end(), ending.cells.begin());
        ending.at(endingRows - 1, kickChannel) = {
            .effect = positionJump, .parameter = static_cast<std::uint8_t>(endingSection)};
        ending.at(endingRows - 1, snareChannel) = {.effect = patternBreak,
                                                   .parameter = silentFromRow};
        return ending;
    }

  private:
    // The ending's rows: its fade is over by row 17, and the song runs on in
    // silence to 116.36 s, a full pattern, which holds every player silent
    // there even if it takes the jump back for the song's end.
    static constexpr int endingRows = patternRows;
    // Where the ending's silent loop returns, as the format writes a row:
    // two decimal digits.
    static constexpr std::uint8_t silentFromRow = 0x17;

    // The approach's last two beats are a stop, after half a bar that thins.
    static constexpr int stopRow = patternRows - 8;
    static constexpr int thinRow = stopRow - 8;
    // The return's answer thins for its third bar.
    static constexpr int dipBar = 2;

    // The lead's echo, a dotted eighth behind and well under it, moving
    // from side to side without splitting the line in two.
    static void leadEcho(PatternBuilder& pattern, int volume = 32, int panning = 0x50) {
        pattern.echo(leadChannel, echoChannel, 3, volume, panning);
    }

    // The drums of the themes and the approach hold back, so that the
    // arrival's full kit stands above them.
    static void drumsBelowArrival(PatternBuilder& pattern) {
        pattern.soften(kickChannel, clapChannel, 0, 72);
    }

    void claps(PatternBuilder& pattern, int bars, int fromBar = 0) const {
        for (int bar = fromBar; bar < bars; ++bar) {
            pattern.place(p_.claps, clapChannel, bar * rowsPerBar);
        }
    }

    Phrases p_;
    PadState pads_;
};

}  // namespace

XmSong composeMirravel() {
    Composer c;
    XmSong song;
    song.name = "Mirravel";
    song.channels = songChannels;
    song.speed = songSpeed;
    song.bpm = songBpm;
    song.instruments = makeInstruments();

    // Pickup, intro over the pedal, build-up, themes, breakdown, the return a
    // tone higher, the approach, the coda and the ending, each pattern played
    // once; the ending then loops on its own silent rows.
    auto& patterns = song.patterns;
    patterns.push_back(c.pickup());
    patterns.push_back(c.introPattern());
    patterns.push_back(c.introGroovePattern());
    patterns.push_back(c.buildPattern());
    patterns.push_back(c.hookPattern(Theme::firstHook));
    patterns.push_back(c.hookPattern(Theme::secondHook));
    patterns.push_back(c.soarPattern(Theme::soarRise));
    patterns.push_back(c.soarPattern(Theme::soarFall));
    patterns.push_back(c.breakdownPattern(Theme::firstHook));
    patterns.push_back(c.breakdownPattern(Theme::soarRise));
    patterns.push_back(c.buildAgainPattern());
    patterns.push_back(c.returnPattern());
    patterns.push_back(c.returnAnswerPattern());
    patterns.push_back(c.approachPattern());
    patterns.push_back(c.codaPattern());
    patterns.push_back(c.endingPattern());
    if (patterns.size() != static_cast<std::size_t>(sectionCount)) {
        throw std::logic_error("a section without its pattern");
    }
    for (int section = 0; section < sectionCount; ++section) {
        holdBack(patterns.at(static_cast<std::size_t>(section)), song.instruments,
                 sectionLevels.at(static_cast<std::size_t>(section)));
    }
    for (int section = 0; section < sectionCount; ++section) {
        song.orders.push_back(static_cast<std::uint8_t>(section));
    }
    song.restartPosition = pickupSection;
    return song;
}
