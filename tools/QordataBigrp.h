#pragma once
// The JSON writer of sound groups (".bigrp", docs/qordata-bigrp.md): sampled cues from WAV files
// or inline samples, sequence cues from MIDI files or inline MIDI descriptions, instrument banks
// and cues that live in their own group file.
#include "tools/QordataDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace qordata {

// The group of {"cues": [...]}; files are named relative to baseDir.
std::optional<std::vector<uint8_t>> buildBigrpFile(const json& description, const std::string& baseDir,
                                                   std::string& error);

} // namespace qordata
