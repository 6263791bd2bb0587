#pragma once

// The demo's music: a song in A minor at 125 BPM, four rows to the beat,
// 64-row patterns of four bars, 7.68 seconds each, after a pickup of 1.16
// seconds; the ending is a bar and a half, its silent last rows repeating.
// At 125 BPM a tick is 960 frames at 48 kHz and 882 at 44.1 kHz, so every
// player lands the rows on the same frames.

#include "tools/xm_writer/xm_writer.h"

inline constexpr int songSpeed = 6;
inline constexpr int songBpm = 125;

// Where the logo appears: the first beat of the coda, 101.00 s into the song.
inline constexpr double arrivalSeconds = 101.0;

// The song's sections as they play, each one pattern: their positions in the
// order list.
enum Section : int {
    pickupSection,
    introSection,
    introGrooveSection,
    buildSection,
    hookSection,        // the hook's opening, answered low
    hookAnswerSection,  // its second phrase, answered high
    soarRiseSection,
    soarFallSection,
    breakdownSection,
    breakdownRiseSection,
    buildAgainSection,
    returnSection,  // a bridge of its own, a tone higher
    returnAnswerSection,
    approachSection,  // the hook's rhythm over the dominant, into the stop
    codaSection,      // from the arrival on: the whole hook, in the major
    endingSection,
    sectionCount,
};

// Instruments, patterns and order list of "Mirravel.xm".
XmSong composeMirravel();
