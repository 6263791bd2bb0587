#pragma once

// Test hooks of the sound layer, so that a test host can prove every failure
// path of its program and see the calls it makes. Not used by the demo itself.

// Makes the n-th call from now (counted from 1) of those that can fail
// (every call but MIDASstopBackgroundPlay, MIDASclose, MIDASisPlaying and the
// two error calls) return 0 with MIDAS_ERROR_INJECTED; 0 turns injection off.
void failSoundCallAt(long n);

// While on, every call writes "sound call: <name>" on standard error.
void traceSoundCalls(bool on);
