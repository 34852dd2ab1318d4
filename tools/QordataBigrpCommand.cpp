// "bigrp IN.json OUT.bigrp": a sound group from its JSON description (groups are stored plain,
// so --raw writes the same bytes).
#include "tools/QordataBigrp.h"
#include "tools/QordataCli.h"

#include <CLI/CLI.hpp>

namespace qordata {

void addBigrpCommand(CLI::App& command, CommandContext& context) {
    addJsonWriterCommand(command, context, "bigrp", "sound group", &buildBigrpFile, &buildBigrpFile);
}

} // namespace qordata
