#pragma once

// Layer-internal: one module, of any format libopenmpt reads, loaded into it
// and rendered on demand.

#include "platform/sound/internal/sound_error.h"
#include "platform/sound/midas.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct openmpt_module;

class LoadedModule {
  public:
    // The module in bytes, which must be a module with at least one pattern,
    // and, if it is an XM file, hold every part its headers announce; name is
    // the file's, for the details of a problem. libopenmpt's log goes
    // nowhere. Null, with why in problem, on failure.
    static std::unique_ptr<LoadedModule> load(std::span<const std::uint8_t> bytes,
                                              const std::string& name, SoundProblem& problem);

    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // Back to the song's start. repeatForever: the song goes on from its
    // restart position each time it ends; otherwise it ends once.
    void rewind(bool repeatForever);

    // What the module says of itself; the texts live as long as the module.
    void describe(MIDASmoduleInfo& info) const;

    // Where rendering stands; paused is the playback's to set.
    void position(MIDASplayStatus& status) const;

    // Moves rendering to seconds from the song's start, within the song.
    void seek(double seconds);

    // Renders up to frames stereo frames at rate into out, interleaved;
    // returns how many, fewer only where the song ends. The same module
    // renders the same samples every time (no dither).
    std::size_t render(int rate, std::int16_t* out, std::size_t frames);

  private:
    explicit LoadedModule(openmpt_module* module);

    openmpt_module* module_;
    std::string title_;
    std::string format_;
    std::string type_;
    bool rendered_ = false;
};
