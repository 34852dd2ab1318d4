// "midi IN.json OUT.mid": a Standard MIDI File from JSON events, for fixtures and sample tunes.
#include "tools/QordataCli.h"
#include "tools/QordataMidi.h"

#include <CLI/CLI.hpp>

namespace qordata {
namespace {

std::optional<std::vector<uint8_t>> buildMidi(const json& description, const std::string&, std::string& error) {
    return buildMidiFile(description, error);
}

} // namespace

void addMidiCommand(CLI::App& command, CommandContext& context) {
    addJsonWriterCommand(command, context, "midi", "MIDI", &buildMidi, &buildMidi);
}

} // namespace qordata
