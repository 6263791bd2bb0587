#pragma once

// The demo's music: a song in A minor at 128 BPM, four rows to the beat,
// 64-row patterns of four bars, 7.5 seconds each.

#include "tools/xm_writer/xm_writer.h"

inline constexpr int songSpeed = 6;
inline constexpr int songBpm = 128;

// Instruments, patterns and order list of "Mirravel.xm".
XmSong composeMirravel();
