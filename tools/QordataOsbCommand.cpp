// "osb IN.json OUT.osb [--raw]": a sprite sequence from its JSON description.
#include "tools/QordataCli.h"

#include "tools/QordataDescription.h"
#include "tools/QordataOsb.h"

namespace qordata {

void addOsbCommand(CLI::App& command, CommandContext& context) {
    addJsonWriterCommand(command, context, "osb", "sequence", &buildOsbBlock, &buildOsbFile);
}

} // namespace qordata
