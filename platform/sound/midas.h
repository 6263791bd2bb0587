#pragma once

// The sound layer: plays music modules in the background, in every format
// libopenmpt reads (XM, MOD, S3M, IT and more). libopenmpt decodes and mixes,
// SDL's audio device plays.
//
//     MIDASstartup();                 // every call returns 0 on failure:
//     MIDASconfig();                  //   MIDASgetErrorMessage(MIDASgetLastError())
//     MIDASinit();                    //   then says why
//     MIDASstartBackgroundPlay(0);
//     MIDASmodule module = MIDASloadModule("song.xm");
//     MIDASplayHandle play = MIDASplayModule(module, 0);
//     ...                             // the music sounds with no further call;
//                                     // a player may pause, seek and ask where it is
//     MIDASstopModule(play);
//     MIDASfreeModule(module);
//     MIDASstopBackgroundPlay();
//     MIDASclose();
//
// Threads: every call is made from one thread, the caller's. The device
// callback runs on SDL's audio thread and reads the playing module under
// SDL's device lock; MIDASplayModule, MIDASstopModule, MIDASfreeModule,
// MIDASisPlaying and the calls on a play (status, pause, position) take that
// lock, MIDASstopBackgroundPlay and MIDASclose wait for the callback to finish
// while they close the device.
//
// Errors: a failed call returns 0 and sets the last error. The last error
// sticks: a call that succeeds leaves it as it was, so it always tells about
// the most recent failure. No call throws. The results of the calls that
// start something are marked [[nodiscard]]; those of the stopping calls may
// be ignored. Every call but MIDASstopBackgroundPlay, MIDASclose,
// MIDASisPlaying and the two error calls can be made to fail by a test host
// (sound_fault_injection.h).
//
// Settings, read by MIDASconfig:
//   MIRRAVEL_AUDIO_DEVICE  name of the output device; unset or empty: the default one
//   MIRRAVEL_AUDIO_RATE    samples per second, 8000 to 192000; default 48000
// SDL_AUDIODRIVER picks SDL's driver as usual ("dummy" plays into nothing);
// the message of a driver that cannot start or a device that cannot open
// ends by naming that way to run without sound.

#include <cstdint>

// A loaded module; owned by the layer until MIDASfreeModule or MIDASclose.
// Zero means none.
using MIDASmodule = std::uint32_t;

// One play of a module; it ends with MIDASstopModule, with a later
// MIDASplayModule, MIDASfreeModule of its module, MIDASstopBackgroundPlay or
// MIDASclose. Zero means none. Handles of both kinds are never reused.
using MIDASplayHandle = std::uint32_t;

enum MIDASerrorCode : int {
    MIDAS_OK = 0,
    MIDAS_ERROR_NOT_STARTED,
    MIDAS_ERROR_CALL_ORDER,
    MIDAS_ERROR_BAD_ARGUMENT,
    MIDAS_ERROR_BAD_SETTING,
    MIDAS_ERROR_AUDIO_DRIVER,
    MIDAS_ERROR_AUDIO_DEVICE,
    MIDAS_ERROR_FILE_READ,
    MIDAS_ERROR_NOT_A_MODULE,
    MIDAS_ERROR_NO_PATTERNS,
    MIDAS_ERROR_TRUNCATED_MODULE,
    MIDAS_ERROR_DAMAGED_MODULE,
    MIDAS_ERROR_OUT_OF_MEMORY,
    MIDAS_ERROR_UNKNOWN_MODULE,
    MIDAS_ERROR_UNKNOWN_PLAY,
    MIDAS_ERROR_INJECTED,  // made to fail on purpose by a test host
};

// Brings the layer up with default settings. Fails if it is up already.
[[nodiscard]] int MIDASstartup();

// Reads the settings above from the environment; fails on a value it cannot
// use and keeps the settings it had. Optional: without it MIDASinit uses the
// defaults. Only between MIDASstartup and MIDASinit.
[[nodiscard]] int MIDASconfig();

// Starts SDL's audio subsystem with the driver SDL_AUDIODRIVER names.
[[nodiscard]] int MIDASinit();

// Opens the output device, 16-bit stereo at the configured rate (or the rate
// the device offers instead), and starts its callback, which from now on
// keeps the playing module sounding and plays silence while none plays.
// bufferFrames is the size of the device's buffer in frames: 0 selects 1024,
// otherwise a power of two from 256 to 16384.
[[nodiscard]] int MIDASstartBackgroundPlay(unsigned bufferFrames);

// Reads the whole file and loads it. It must be a regular file (a FIFO or a
// device is refused, without waiting for it) holding a module with at least
// one pattern; an XM file must also hold every part its headers announce.
// Allowed any time after MIDASstartup.
[[nodiscard]] MIDASmodule MIDASloadModule(const char* fileName);

// Plays module from its start, ending any play before it. playOnce 0: when
// the song ends it repeats from its restart position, for as long as the
// play lasts; otherwise the play goes silent at the song's end. Needs
// background play.
[[nodiscard]] MIDASplayHandle MIDASplayModule(MIDASmodule module, int playOnce);

// Nonzero while play sounds: it has not ended and, if it plays once, its song
// has not reached its end. Zero for any other handle, with no error.
[[nodiscard]] int MIDASisPlaying(MIDASplayHandle play);

// Ends play; the device plays silence from its next buffer on.
int MIDASstopModule(MIDASplayHandle play);

// What a loaded module says of itself, for a player to show.
struct MIDASmoduleInfo {
    const char* title;     // UTF-8, maybe empty; valid while the module is loaded
    const char* format;    // the format's name, "FastTracker 2" say; as long
    const char* type;      // the format's usual file extension, "xm" say; as long
    double lengthSeconds;  // one play of the song, from its start to its end
    int channels;
    int orders;  // entries of the order list, the song's positions
};

// Fills info for module.
[[nodiscard]] int MIDASgetModuleInfo(MIDASmodule module, MIDASmoduleInfo* info);

// Where a play stands, as far as the device has rendered it.
struct MIDASplayStatus {
    double seconds;  // from the song's start
    int order;       // the position in the order list, from 0
    int pattern;     // the pattern at that position
    int row;         // the row in that pattern, from 0
    int rows;        // the rows that pattern has
    int paused;      // nonzero while MIDASpauseModule holds it
};

// Fills status for play, which must be the current play (it may have reached
// its song's end).
[[nodiscard]] int MIDASgetPlayStatus(MIDASplayHandle play, MIDASplayStatus* status);

// Pauses play (pause nonzero): the device plays silence and the position
// stays where it is until play is resumed (pause 0). A new play starts
// unpaused.
int MIDASpauseModule(MIDASplayHandle play, int pause);

// Moves play to seconds from its song's start, within the song: before its
// start is its start, past its end its end, where a play once ends. A play
// whose song has ended sounds again from an earlier position.
int MIDASsetPosition(MIDASplayHandle play, double seconds);

// Frees module, ending its play first if it has one.
int MIDASfreeModule(MIDASmodule module);

// Closes the output device, ending any play. Harmless at any time, also
// before MIDASstartup or twice; always returns nonzero.
int MIDASstopBackgroundPlay();

// Stops background play, frees every module left and takes the layer down.
// Harmless at any time, also before MIDASstartup or twice; always nonzero.
int MIDASclose();

// The code of the most recent failure, MIDAS_OK if no call has failed yet.
[[nodiscard]] int MIDASgetLastError();

// A text for errorCode, never null, owned by the layer. For the code of the
// last error it names the details too (a file name, what SDL said) and stays
// valid until the next failure; other texts are constant. An unknown code
// gets a text that says so.
[[nodiscard]] const char* MIDASgetErrorMessage(int errorCode);
