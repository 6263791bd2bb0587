#pragma once

// Layer-internal: whether an XM file holds all the parts its headers announce.
// libopenmpt plays a cut-off file without complaint, silently dropping what
// is missing; the layer refuses it instead. Sample lengths are taken as
// stored: samples packed in ways that store fewer bytes than their length
// count as cut short.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The first announced part that bytes end inside or before ("the header",
// "pattern 2", "instrument 1", "the sample data of instrument 1"), or none
// when the file is complete. Instrument and pattern numbers count from 1.
std::optional<std::string> missingXmPart(std::span<const std::uint8_t> bytes);
