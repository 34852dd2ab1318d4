// "scb IN.json OUT.scb [--raw]": a scroll map from its JSON description.
#include "tools/QordataCli.h"

#include "tools/QordataDescription.h"
#include "tools/QordataScb.h"

namespace qordata {

void addScbCommand(CLI::App& command, CommandContext& context) {
    addJsonWriterCommand(command, context, "scb", "scroll map", &buildScbBlock, &buildScbFile);
}

} // namespace qordata
