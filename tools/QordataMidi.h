#pragma once
// A small Standard MIDI File writer for fixtures and sample tunes: JSON events in, ".mid" out
// (docs/qordata-midi.md). Format 1, metrical division, one "MTrk" chunk per track, each ended by
// the end-of-track meta event.
#include "tools/QordataDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace qordata {

// The file of {"division": N, "runningStatus": bool, "tracks": [[event, ...], ...]}; nothing,
// with the reason in error, for a description that is not one.
std::optional<std::vector<uint8_t>> buildMidiFile(const json& description, std::string& error);

} // namespace qordata
