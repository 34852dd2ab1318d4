// "bisar IN.json OUT.bisar [--raw]": the sound bank from its JSON description.
#include "tools/QordataBisar.h"
#include "tools/QordataCli.h"

#include <CLI/CLI.hpp>

namespace qordata {

void addBisarCommand(CLI::App& command, CommandContext& context) {
    addJsonWriterCommand(command, context, "bisar", "sound bank", &buildBisarBlock, &buildBisarFile);
}

} // namespace qordata
