#pragma once

// The instruments of the song, each synthesised from a recipe. Tonal ones
// sound at their note name (C-4 is middle C) and most are multi-sampled: each
// range of notes plays a sample made for it, with as many harmonics as stay
// below the top of hearing and an attack as long in seconds as its
// neighbours'. Drums play as made on C-4.

#include <vector>

#include "tools/xm_writer/xm_writer.h"

// Instrument numbers as the patterns use them.
enum InstrumentNumber : int {
    kick = 1,
    snare = 2,
    closedHat = 3,
    openHat = 4,
    bass = 5,
    lead = 6,
    pad = 7,
    pluck = 8,
    bell = 9,
    noise = 10,  // the crash
    clap = 11,
    impact = 12,
    tom = 13,
    reverseCymbal = 14,
    riserNoise = 15,
    koto = 16,  // a plucked silk string, the song's own colour
};
inline constexpr int instrumentCount = 16;

// All instruments, in number order.
std::vector<XmInstrument> makeInstruments();
