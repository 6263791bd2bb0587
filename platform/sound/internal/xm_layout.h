#pragma once

// Layer-internal: whether an XM file holds all the parts its headers announce,
// read the way libopenmpt reads them. libopenmpt plays a file that lacks some
// of them without complaint, silently dropping what is missing; the layer
// refuses it instead.

#include "platform/sound/internal/sound_error.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Why the XM file in bytes, named name, lacks an announced part, or nothing
// when it has them all. A file that ends inside a part is cut short
// (MIDAS_ERROR_TRUNCATED_MODULE: "module.xm ends within pattern 2"). But if
// the part's size fields put its end past the largest module file the layer
// reads (64 MiB), no file could hold it, however long: a field is wrong, and
// the file is damaged (MIDAS_ERROR_DAMAGED_MODULE, naming the part and the
// sizes it states).
// Files of versions before 1.04, which order their parts otherwise, and files
// that do not start with an XM header (packed ones, say) are left to libopenmpt.
// Instrument and pattern numbers count from 1.
std::optional<SoundProblem> xmLayoutProblem(std::span<const std::uint8_t> bytes,
                                            const std::string& name);
