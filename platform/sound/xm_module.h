#pragma once

// Layer-internal: one XM module loaded into libopenmpt, rendered on demand.

#include "platform/sound/sound_error.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct openmpt_module;

class XmModule {
  public:
    // The module in bytes, which must be a complete XM module with at least
    // one pattern; name is the file's, for the details of a problem.
    // libopenmpt's log goes nowhere. Null, with why in problem, on failure.
    static std::unique_ptr<XmModule> load(std::span<const std::uint8_t> bytes,
                                          const std::string& name, SoundProblem& problem);

    ~XmModule();
    XmModule(const XmModule&) = delete;
    XmModule& operator=(const XmModule&) = delete;

    // Back to the song's start. repeatForever: the song goes on from its
    // restart position each time it ends; otherwise it ends once.
    void rewind(bool repeatForever);

    // Renders up to frames stereo frames at rate into out, interleaved;
    // returns how many, fewer only where the song ends. The same module
    // renders the same samples every time (no dither).
    std::size_t render(int rate, std::int16_t* out, std::size_t frames);

  private:
    explicit XmModule(openmpt_module* module) : module_(module) {}

    openmpt_module* module_;
    bool rendered_ = false;
};
