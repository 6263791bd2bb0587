#pragma once

// The instruments of the song, each synthesised from a recipe. Tonal ones
// sound at their note name (C-4 is middle C); drums play as made on C-4.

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
    noise = 10,
};
inline constexpr int instrumentCount = 10;

// All instruments, in number order.
std::vector<XmInstrument> makeInstruments();
