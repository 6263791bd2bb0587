#pragma once

// The recording's side of the sound layer, for a host that links the layer
// with audio_device_recording.cpp in place of SDL's device: it takes the
// samples the layer renders on its own clock, a stretch at a time, on its own
// thread.
//
//   int rate = recordedAudioRate();        // the open device's, 0 if none
//   if (rate == 0) rate = recordedAudioFallbackRate();
//   renderRecordedAudio(samples, frames);  // the next frames stereo frames
//
// Nothing else in the process calls the device's callback, so the host must
// not call these while a sound call is under way (no other thread does).

#include <cstddef>
#include <cstdint>

// The rate the open device is called at, or 0 when no device is open.
[[nodiscard]] int recordedAudioRate();

// Fills frames stereo frames at out, interleaved: what the device's callback
// renders while it runs, silence before start() and once it is closed.
void renderRecordedAudio(std::int16_t* out, std::size_t frames);

// The rate a live run would play at when no device is open: the layer's
// default, for a recording whose music never started.
[[nodiscard]] int recordedAudioFallbackRate();
