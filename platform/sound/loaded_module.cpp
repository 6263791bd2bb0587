/*
 * Wraps one libopenmpt module from its bytes to rendered samples. Loading parses the bytes,
 * refuses modules that are incomplete or have no patterns, and fixes the settings that keep
 * rendering repeatable before handing over an owning object. Rendering, seeking and rewinding then
 * all move the single play position inside libopenmpt, which the position report reads back. A
 * flag shared by those three records whether that position may have left the start, so that
 * rewinding an untouched module does not disturb it.
 */
#include "platform/sound/internal/loaded_module.h"

#include "platform/sound/internal/sound_error.h"
#include "platform/sound/internal/sound_settings.h"
#include "platform/sound/internal/xm_layout.h"
#include "platform/sound/midas.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <optional>

namespace {

// Lets a unique_ptr own the C handle while load still has checks that can fail.
struct ModuleDestroyer {
    void operator()(openmpt_module* module) const { openmpt_module_destroy(module); }
};

// libopenmpt allocates the string it returns, so the text is copied before that string is freed. A
// null result becomes an empty text.
std::string metadata(openmpt_module* module, const char* key) {
    const char* value = openmpt_module_get_metadata(module, key);
    std::string text = value != nullptr ? value : "";
    openmpt_free_string(value);
    return text;
}

}  // namespace

std::unique_ptr<LoadedModule> LoadedModule::load(std::span<const std::uint8_t> bytes,
                                                 const std::string& name, SoundProblem& problem) {
    int error = 0;
    const char* message = nullptr;
    // The log is silenced, and errors are stored in error and message instead, to be quoted if
    // creation fails.
    openmpt_module* module = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_store,
        nullptr, &error, &message, nullptr);
    if (module == nullptr) {
        std::string why = message != nullptr ? message : openmpt_error_string(error);
        openmpt_free_string(message);
        problem = {MIDAS_ERROR_NOT_A_MODULE, name + " (libopenmpt: " + why + ")"};
        return nullptr;
    }
    openmpt_free_string(message);
    // From here on each early return destroys the module through owned.
    std::unique_ptr<openmpt_module, ModuleDestroyer> owned(module);

    // libopenmpt plays a cut-off file without complaint; XM files alone are
    // checked for that.
    if (metadata(module, "type") == "xm") {
        if (std::optional<SoundProblem> lacking = xmLayoutProblem(bytes, name)) {
            problem = *lacking;
            return nullptr;
        }
    }
    if (openmpt_module_get_num_patterns(module) < 1) {
        problem = {MIDAS_ERROR_NO_PATTERNS, name + " has no patterns"};
        return nullptr;
    }
    // Dither would make every rendering of the module differ.
    openmpt_module_ctl_set_integer(module, "dither", 0);
    // Minus one repeats without end; it holds until rewind chooses otherwise.
    openmpt_module_set_repeat_count(module, -1);
    // The allocation comes before release(): if it throws, owned still frees.
    return std::unique_ptr<LoadedModule>(new LoadedModule(owned.release()));
}

// The texts are copied once here, so that describe can hand out plain pointers without allocating
// or leaving the caller anything to free.
LoadedModule::LoadedModule(openmpt_module* module)
    : module_(module),
      title_(metadata(module, "title")),
      format_(metadata(module, "type_long")),
      type_(metadata(module, "type")) {}

void LoadedModule::describe(MIDASmoduleInfo& info) const {
    info.title = title_.c_str();
    info.format = format_.c_str();
    info.type = type_.c_str();
    info.lengthSeconds = openmpt_module_get_duration_seconds(module_);
    info.channels = openmpt_module_get_num_channels(module_);
    info.orders = openmpt_module_get_num_orders(module_);
}

void LoadedModule::position(MIDASplayStatus& status) const {
    status.seconds = openmpt_module_get_position_seconds(module_);
    status.order = openmpt_module_get_current_order(module_);
    status.pattern = openmpt_module_get_current_pattern(module_);
    status.row = openmpt_module_get_current_row(module_);
    // Uses the pattern number stored two lines up, so that assignment must stay ahead of this one.
    status.rows = openmpt_module_get_pattern_num_rows(module_, status.pattern);
}

void LoadedModule::seek(double seconds) {
    double length = openmpt_module_get_duration_seconds(module_);
    // Clamped to the song: with a length of 90 seconds, -5 becomes 0, 120 becomes 90, and 30 stays
    // as it is.
    openmpt_module_set_position_seconds(module_, seconds < 0.0 ? 0.0 : std::min(seconds, length));
    // Nothing has been rendered yet, perhaps, but the position has moved, and rewind must know to
    // move it back.
    rendered_ = true;
}

LoadedModule::~LoadedModule() {
    openmpt_module_destroy(module_);
}

void LoadedModule::rewind(bool repeatForever) {
    // Set on each rewind, even when no seek is needed, since the previous play may have chosen the
    // other mode. Zero means no repeats: the song plays once.
    openmpt_module_set_repeat_count(module_, repeatForever ? -1 : 0);
    // A fresh module is at its start already; seeking there anyway would
    // reset its channels and change what the first frames sound like.
    if (rendered_) {
        openmpt_module_set_position_seconds(module_, 0.0);
        rendered_ = false;
    }
}

std::size_t LoadedModule::render(int rate, std::int16_t* out, std::size_t frames) {
    // A rate out of range gives zero frames, which a caller cannot tell from the end of the song.
    // It also leaves the flag alone, as nothing moved.
    if (rate < lowestSampleRate || rate > highestSampleRate || frames == 0) {
        return 0;
    }
    rendered_ = true;
    // Both the request and the result count frames, not samples, so out needs room for twice as
    // many values: 512 frames fill 1024.
    return openmpt_module_read_interleaved_stereo(module_, rate, frames, out);
}
