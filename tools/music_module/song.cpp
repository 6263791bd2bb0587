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
    NoteGrid turnaroundLine = parseNoteText(::turnaroundLine);
    NoteGrid bassRolling = parseNoteText(::bassRolling);
    NoteGrid bassOffbeat = parseNoteText(::bassOffbeat);
    NoteGrid bassHeld = parseNoteText(::bassHeld);
    NoteGrid groove = parseNoteText(drumsGroove);
    NoteGrid grooveFill = parseNoteText(drumsGrooveFill);
    NoteGrid snareRoll = parseNoteText(drumsSnareRoll);
    NoteGrid snareEighths = parseNoteText(drumsSnareEighths);
    NoteGrid intro = parseNoteText(drumsIntro);
    NoteGrid introPickup = parseNoteText(drumsIntroPickup);
    NoteGrid pulse = parseNoteText(drumsPulse);
};

// The lead's two answers, and the two halves of the second theme.
enum class Theme { hookHigh, hookLow, soarRise, soarFall };

struct ThemeParts {
    const NoteGrid* first;   // bars 1-2, or all four
    const NoteGrid* second;  // bars 3-4, or null
    std::string_view chords;
};

ThemeParts themeParts(const Phrases& p, Theme theme) {
    switch (theme) {
        case Theme::hookHigh:
            return {&p.hookOpening, &p.hookAnswerHigh, "Am F C G"};
        case Theme::hookLow:
            return {&p.hookOpening, &p.hookAnswerLow, "Am F G E"};
        case Theme::soarRise:
            return {&p.soarRise, nullptr, "F G Em Am"};
        case Theme::soarFall:
            break;
    }
    return {&p.soarFall, nullptr, "F G E E"};
}

void placeTheme(PatternBuilder& pattern, const ThemeParts& parts, int channel,
                Placement placement = {}) {
    pattern.place(*parts.first, channel, 0, placement);
    if (parts.second != nullptr) {
        pattern.place(*parts.second, channel, 2 * rowsPerBar, placement);
    }
}

// Pads fading in; the arpeggio creeps in halfway.
XmPattern introPattern(const Phrases&) {
    PatternBuilder pattern;
    const auto chords = chart("Am F C G");
    pattern.pads(chords, 36);
    pattern.padSwell(2 * rowsPerBar, 36);
    pattern.arpeggio(chords, 40, 28, 2);
    pattern.arpeggioSwell(0, 100);
    return pattern.take();
}

// Kick, hats and offbeat bass join; the bell hints at the hook.
XmPattern introGroovePattern(const Phrases& p) {
    PatternBuilder pattern;
    const auto chords = chart("Am F C G");
    pattern.pads(chords, 34);
    pattern.arpeggio(chords, 42, 32);
    pattern.drums({&p.intro, &p.intro, &p.intro, &p.introPickup});
    pattern.bass(chords, p.bassOffbeat);
    pattern.place(p.hookOpening, bellChannel, 0, {.instrument = bell, .volume = 30});
    pattern.echo(bellChannel, echoChannel, 3, 14, 0x40);
    return pattern.take();
}

// The full groove arrives under a riser and a snare roll.
XmPattern buildPattern(const Phrases& p) {
    PatternBuilder pattern;
    const auto chords = chart("Am F G E");
    pattern.pads(chords, 32);
    pattern.arpeggio(chords, 44, 34);
    pattern.drums({&p.groove, &p.groove, &p.grooveFill, &p.snareRoll});
    pattern.bass(chords, p.bassRolling);
    pattern.crash(0);
    pattern.riser(2 * rowsPerBar);
    return pattern.take();
}

// A theme on the lead over the full groove. In the return the lead is
// doubled an octave down and the bell shadows it an octave up; otherwise it
// has an echo a dotted eighth behind.
XmPattern themePattern(const Phrases& p, Theme theme, bool returning) {
    PatternBuilder pattern;
    const ThemeParts parts = themeParts(p, theme);
    const auto chords = chart(parts.chords);
    pattern.pads(chords, 28);
    pattern.arpeggio(chords, 40, 28);
    pattern.bass(chords, p.bassRolling);
    placeTheme(pattern, parts, leadChannel);
    if (returning) {
        pattern.doubled(leadChannel, echoChannel, -12, lead, 26);
        pattern.doubled(leadChannel, bellChannel, 12, bell, 18);
    } else {
        pattern.echo(leadChannel, echoChannel, 3, 20, 0xc0);
    }
    switch (theme) {
        case Theme::hookHigh:
        case Theme::soarRise:
            pattern.crash(0);
            pattern.drums({&p.groove, &p.groove, &p.groove, &p.grooveFill});
            break;
        case Theme::hookLow:
            pattern.drums({&p.groove, &p.groove, &p.groove, &p.grooveFill});
            break;
        case Theme::soarFall:
            pattern.drums({&p.groove, &p.groove, &p.grooveFill, &p.snareRoll});
            pattern.riser(2 * rowsPerBar);
            break;
    }
    return pattern.take();
}

// Drums and bass drop out; the bell sings the hook over the pads. The second
// half brings the kick back.
XmPattern breakdownPattern(const Phrases& p, Theme theme) {
    PatternBuilder pattern;
    const ThemeParts parts = themeParts(p, theme);
    const auto chords = chart(parts.chords);
    pattern.pads(chords, 40);
    pattern.arpeggio(chords, 30, 20);
    placeTheme(pattern, parts, bellChannel, {.instrument = bell, .volume = 44});
    pattern.echo(bellChannel, echoChannel, 3, 20, 0xc0);
    if (theme == Theme::hookHigh) {
        pattern.crash(0);
    } else {
        pattern.drums({nullptr, nullptr, &p.pulse, &p.pulse});
        pattern.bass(chords, p.bassHeld, 2);
    }
    return pattern.take();
}

// Four bars of rising tension back into the theme.
XmPattern buildAgainPattern(const Phrases& p) {
    PatternBuilder pattern;
    const auto chords = chart("F G Am E");
    pattern.pads(chords, 36);
    pattern.arpeggio(chords, 44, 34);
    pattern.arpeggioSwell(60, 110);
    pattern.drums({&p.pulse, &p.snareEighths, &p.snareEighths, &p.snareRoll});
    pattern.bass(chords, p.bassHeld);
    pattern.riser(0);
    return pattern.take();
}

// Held notes over the dominant, turning back to the hook when the song loops.
XmPattern turnaroundPattern(const Phrases& p) {
    PatternBuilder pattern;
    const auto chords = chart("F G E E");
    pattern.pads(chords, 30);
    pattern.arpeggio(chords, 42, 32);
    pattern.bass(chords, p.bassRolling);
    pattern.place(p.turnaroundLine, leadChannel, 0);
    pattern.echo(leadChannel, echoChannel, 3, 20, 0xc0);
    pattern.drums({&p.groove, &p.groove, &p.grooveFill, &p.snareRoll});
    pattern.riser(2 * rowsPerBar);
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

    song.patterns.push_back(introPattern(p));                          // 0
    song.patterns.push_back(introGroovePattern(p));                    // 1
    song.patterns.push_back(buildPattern(p));                          // 2
    song.patterns.push_back(themePattern(p, Theme::hookHigh, false));  // 3
    song.patterns.push_back(themePattern(p, Theme::hookLow, false));   // 4
    song.patterns.push_back(themePattern(p, Theme::soarRise, false));  // 5
    song.patterns.push_back(themePattern(p, Theme::soarFall, false));  // 6
    song.patterns.push_back(breakdownPattern(p, Theme::hookHigh));     // 7
    song.patterns.push_back(breakdownPattern(p, Theme::hookLow));      // 8
    song.patterns.push_back(buildAgainPattern(p));                     // 9
    song.patterns.push_back(themePattern(p, Theme::hookHigh, true));   // 10
    song.patterns.push_back(themePattern(p, Theme::hookLow, true));    // 11
    song.patterns.push_back(themePattern(p, Theme::soarRise, true));   // 12
    song.patterns.push_back(themePattern(p, Theme::soarFall, true));   // 13
    song.patterns.push_back(turnaroundPattern(p));                     // 14

    // Build-up, theme, breakdown, return, the hook once more and the
    // turnaround, which leads back into the theme.
    song.orders = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 3, 14};
    song.restartPosition = 3;
    return song;
}
