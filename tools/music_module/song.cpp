#include "tools/music_module/song.h"

#include <string>
#include <string_view>
#include <vector>

#include "tools/music_module/arrangement.h"
#include "tools/music_module/instruments.h"
#include "tools/music_module/song_phrases.h"
#include "tools/xm_writer/note_text.h"

namespace {

// Every phrase of song_phrases.h, parsed once.
struct Phrases {
    NoteGrid hookOpening = parseNoteText(::hookOpening);
    NoteGrid hookAnswerHigh = parseNoteText(::hookAnswerHigh);
    NoteGrid hookAnswerLow = parseNoteText(::hookAnswerLow);
    NoteGrid soarRise = parseNoteText(::soarRise);
    NoteGrid soarFall = parseNoteText(::soarFall);
    NoteGrid counterHookHigh = parseNoteText(::counterHookHigh);
    NoteGrid counterHookLow = parseNoteText(::counterHookLow);
    NoteGrid counterSoar = parseNoteText(::counterSoar);
    NoteGrid leadInLine = parseNoteText(::leadInLine);
    NoteGrid finalNote = parseNoteText(::finalNote);
    NoteGrid bassRolling = parseNoteText(::bassRolling);
    NoteGrid bassOffbeat = parseNoteText(::bassOffbeat);
    NoteGrid bassHeld = parseNoteText(::bassHeld);
    NoteGrid bassOctaves = parseNoteText(::bassOctaves);
    NoteGrid groove = parseNoteText(drumsGroove);
    NoteGrid grooveFill = parseNoteText(drumsGrooveFill);
    NoteGrid ghostGroove = parseNoteText(drumsGhostGroove);
    NoteGrid halfTime = parseNoteText(drumsHalfTime);
    NoteGrid snareRoll = parseNoteText(drumsSnareRoll);
    NoteGrid snareEighths = parseNoteText(drumsSnareEighths);
    NoteGrid intro = parseNoteText(drumsIntro);
    NoteGrid introPickup = parseNoteText(drumsIntroPickup);
    NoteGrid pulse = parseNoteText(drumsPulse);
    NoteGrid finalKick = parseNoteText(drumsFinal);
};

// The lead's two answers, and the two halves of the second theme.
enum class Theme { hookHigh, hookLow, soarRise, soarFall };

struct ThemeParts {
    const NoteGrid* first;    // bars 1-2, or all four
    const NoteGrid* second;   // bars 3-4, or null
    const NoteGrid* counter;  // the bell's line against it, or null
    std::string_view chords;
};

ThemeParts themeParts(const Phrases& p, Theme theme) {
    switch (theme) {
        case Theme::hookHigh:
            return {&p.hookOpening, &p.hookAnswerHigh, &p.counterHookHigh, "Am F C G"};
        case Theme::hookLow:
            return {&p.hookOpening, &p.hookAnswerLow, &p.counterHookLow, "Am F G E"};
        case Theme::soarRise:
            return {&p.soarRise, nullptr, &p.counterSoar, "F G Em Am"};
        case Theme::soarFall:
            break;
    }
    return {&p.soarFall, nullptr, nullptr, "F G E E"};
}

void placeTheme(PatternBuilder& pattern, const ThemeParts& parts, int channel,
                Placement placement = {}) {
    pattern.place(*parts.first, channel, 0, placement);
    if (parts.second != nullptr) {
        pattern.place(*parts.second, channel, 2 * rowsPerBar, placement);
    }
}

// The lead's ping-pong echo, a dotted eighth behind.
void leadEcho(PatternBuilder& pattern) {
    pattern.echo(leadChannel, echoChannel, 3, 20, 0x00);
}

// Pads fading in; the arpeggio creeps in halfway.
XmPattern introPattern(const Phrases&) {
    PatternBuilder pattern;
    const auto chords = chart("Am F C G");
    pattern.pads(chords, 30);
    pattern.padSwell(2 * rowsPerBar, 30);
    pattern.arpeggio(chords, 36, 24, 2);
    pattern.arpeggioSwell(0, 100);
    return pattern.take();
}

// Kick, hats and offbeat bass join; the bell hints at the hook's opening.
XmPattern introGroovePattern(const Phrases& p) {
    PatternBuilder pattern;
    const auto chords = chart("Am F C G");
    pattern.pads(chords, 30);
    pattern.arpeggio(chords, 40, 30);
    pattern.drums({&p.intro, &p.intro, &p.intro, &p.introPickup});
    pattern.bass(chords, p.bassOffbeat);
    pattern.place(p.hookOpening, bellChannel, 0, {.instrument = bell, .volume = 30});
    pattern.echo(bellChannel, echoChannel, 3, 14, 0x28);
    return pattern.take();
}

// The full groove arrives under a riser and a snare roll.
XmPattern buildPattern(const Phrases& p) {
    PatternBuilder pattern;
    const auto chords = chart("Am F G E");
    pattern.pads(chords, 30);
    pattern.arpeggio(chords, 44, 34);
    pattern.drums({&p.groove, &p.groove, &p.grooveFill, &p.snareRoll});
    pattern.bass(chords, p.bassRolling);
    pattern.crash(0);
    pattern.riser(2 * rowsPerBar);
    return pattern.take();
}

// The hook on the lead over the full groove, its echo bouncing from side to
// side. The first time straight, the second with swung hats and ghost notes.
XmPattern hookPattern(const Phrases& p, Theme theme) {
    PatternBuilder pattern;
    const ThemeParts parts = themeParts(p, theme);
    const auto chords = chart(parts.chords);
    pattern.pads(chords, 28);
    pattern.arpeggio(chords, 40, 28);
    pattern.bass(chords, p.bassRolling);
    placeTheme(pattern, parts, leadChannel);
    leadEcho(pattern);
    if (theme == Theme::hookHigh) {
        pattern.crash(0);
        pattern.drums({&p.groove, &p.groove, &p.groove, &p.grooveFill});
    } else {
        pattern.drums({&p.ghostGroove, &p.ghostGroove, &p.ghostGroove, &p.grooveFill});
    }
    return pattern.take();
}

// The second theme in half time over a bass bouncing in octaves. The
// arpeggio rests until the second half of its close, which builds back.
XmPattern soarPattern(const Phrases& p, Theme theme) {
    PatternBuilder pattern;
    const ThemeParts parts = themeParts(p, theme);
    const auto chords = chart(parts.chords);
    pattern.pads(chords, 30);
    pattern.bass(chords, p.bassOctaves);
    placeTheme(pattern, parts, leadChannel);
    leadEcho(pattern);
    if (theme == Theme::soarRise) {
        pattern.crash(0);
        pattern.drums({&p.halfTime, &p.halfTime, &p.halfTime, &p.halfTime});
    } else {
        pattern.arpeggio(chords, 40, 28, 2);
        pattern.drums({&p.halfTime, &p.halfTime, &p.grooveFill, &p.snareRoll});
        pattern.riser(2 * rowsPerBar);
    }
    return pattern.take();
}

// Drums, bass and arpeggio drop out and the bell sings the hook over quiet
// pads; then the second theme, with the arpeggio, the kick and a held bass
// creeping back.
XmPattern breakdownPattern(const Phrases& p, Theme theme) {
    PatternBuilder pattern;
    const ThemeParts parts = themeParts(p, theme);
    const auto chords = chart(parts.chords);
    pattern.pads(chords, theme == Theme::hookHigh ? 16 : 20);
    placeTheme(pattern, parts, bellChannel, {.instrument = bell, .volume = 30});
    pattern.echo(bellChannel, echoChannel, 3, 12, 0x10);
    if (theme == Theme::hookHigh) {
        pattern.crash(0, 16);
    } else {
        pattern.arpeggio(chords, 26, 16);
        pattern.arpeggioSwell(20, 100);
        pattern.drums({nullptr, nullptr, &p.pulse, &p.pulse});
        pattern.bass(chords, p.bassHeld, 2);
    }
    return pattern.take();
}

// Four bars of rising tension back into the theme.
XmPattern buildAgainPattern(const Phrases& p) {
    PatternBuilder pattern;
    const auto chords = chart("F G Am E");
    pattern.pads(chords, 34);
    pattern.arpeggio(chords, 44, 34);
    pattern.arpeggioSwell(60, 110);
    pattern.drums({&p.pulse, &p.snareEighths, &p.snareEighths, &p.snareRoll});
    pattern.bass(chords, p.bassHeld);
    pattern.riser(0);
    return pattern.take();
}

// The key goes up a whole tone for the last return.
constexpr int returnKey = 2;

// A theme once more, a tone higher, with the bell's counter-melody against it.
XmPattern returnPattern(const Phrases& p, Theme theme) {
    PatternBuilder pattern;
    const ThemeParts parts = themeParts(p, theme);
    const auto chords = chart(parts.chords);
    pattern.pads(chords, 30);
    pattern.arpeggio(chords, 42, 30);
    placeTheme(pattern, parts, leadChannel);
    leadEcho(pattern);
    pattern.place(*parts.counter, bellChannel, 0, {.volume = 30, .panning = 0xe0});
    switch (theme) {
        case Theme::hookHigh:
            pattern.crash(0);
            pattern.bass(chords, p.bassRolling);
            pattern.drums({&p.groove, &p.groove, &p.groove, &p.grooveFill});
            break;
        case Theme::hookLow:
            pattern.bass(chords, p.bassRolling);
            pattern.drums({&p.ghostGroove, &p.ghostGroove, &p.ghostGroove, &p.grooveFill});
            break;
        case Theme::soarRise:
        case Theme::soarFall:
            pattern.bass(chords, p.bassOctaves);
            pattern.drums({&p.ghostGroove, &p.ghostGroove, &p.ghostGroove, &p.snareRoll});
            break;
    }
    pattern.transposeTonal(returnKey);
    return pattern.take();
}

// Two bars on the dominant under a riser and a snare roll, a beat's break,
// then the coda: a crash, and the hook's opening over the full band in the
// new key. The crash
// lands 101.25 s into the song, as the logo appears.
XmPattern codaPattern(const Phrases& p) {
    PatternBuilder pattern;
    const auto chords = chart("E E Am F");
    pattern.pads(chords, 32);
    pattern.arpeggio(chords, 44, 32);
    pattern.bass(chords, p.bassHeld, 0);
    pattern.bass(chords, p.bassRolling, 2);
    pattern.place(p.leadInLine, leadChannel, 0);
    pattern.place(p.hookOpening, leadChannel, 2 * rowsPerBar);
    leadEcho(pattern);
    pattern.drums({&p.snareEighths, &p.snareRoll, &p.groove, &p.grooveFill});
    pattern.riser(0, 2 * rowsPerBar);
    // Bass and arpeggio hold their breath on the beat before the arrival.
    pattern.rest(bassChannel, pluckChannel, 2 * rowsPerBar - 4, 2 * rowsPerBar);
    pattern.crash(2 * rowsPerBar, 52);
    pattern.transposeTonal(returnKey);
    return pattern.take();
}

// The final chord: struck with a kick and a soft crash, then faded out to
// silence by 109.7 s; the rest of the pattern is quiet, so that a run that
// stops at 111 s ends on silence.
XmPattern endingPattern(const Phrases& p) {
    PatternBuilder pattern;
    const auto chords = chart("Am Am Am Am");
    pattern.pads(chords, 40);
    pattern.place(p.finalNote, leadChannel, 0, {.volume = 48});
    pattern.place(p.finalNote, bellChannel, 0, {.instrument = bell, .volume = 36, .panning = 0xe0});
    pattern.place(p.finalNote, echoChannel, 3, {.volume = 20, .panning = 0x30});
    pattern.place(p.finalNote, bassChannel, 0,
                  {.transpose = -48, .instrument = bass, .volume = 56});
    pattern.drums({&p.finalKick});
    pattern.crash(0, 30);
    pattern.transposeTonal(returnKey);
    pattern.fadeOut(bassChannel, effectsChannel, 2, 40);
    return pattern.take();
}

}  // namespace

XmSong composeMirravel() {
    const Phrases p;
    XmSong song;
    song.name = "Mirravel";
    song.channels = songChannels;
    song.speed = songSpeed;
    song.bpm = songBpm;
    song.instruments = makeInstruments();

    song.patterns.push_back(introPattern(p));                       // 0
    song.patterns.push_back(introGroovePattern(p));                 // 1
    song.patterns.push_back(buildPattern(p));                       // 2
    song.patterns.push_back(hookPattern(p, Theme::hookHigh));       // 3
    song.patterns.push_back(hookPattern(p, Theme::hookLow));        // 4
    song.patterns.push_back(soarPattern(p, Theme::soarRise));       // 5
    song.patterns.push_back(soarPattern(p, Theme::soarFall));       // 6
    song.patterns.push_back(breakdownPattern(p, Theme::hookHigh));  // 7
    song.patterns.push_back(breakdownPattern(p, Theme::soarRise));  // 8
    song.patterns.push_back(buildAgainPattern(p));                  // 9
    song.patterns.push_back(returnPattern(p, Theme::hookHigh));     // 10
    song.patterns.push_back(returnPattern(p, Theme::hookLow));      // 11
    song.patterns.push_back(returnPattern(p, Theme::soarRise));     // 12
    song.patterns.push_back(codaPattern(p));                        // 13
    song.patterns.push_back(endingPattern(p));                      // 14

    // Build-up, themes, breakdown, the return a tone higher, the coda and
    // the ending. A longer run loops back to the themes.
    song.orders = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    song.restartPosition = 3;
    return song;
}
