#pragma once

// The demo's music: a song in A minor at 128 BPM, four rows to the beat,
// 64-row patterns of four bars, 7.5 seconds each.

#include "tools/music_module/xm_writer.h"

inline constexpr int songChannels = 12;
inline constexpr int songSpeed = 6;
inline constexpr int songBpm = 128;

// Instruments, patterns and order list of "Mirravel.xm".
XmSong composeMirravel();
