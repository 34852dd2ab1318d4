// "name LOGICAL [--location 2|3]": where the engine looks for a logical name in the data tree.
#include "tools/QordataCli.h"

#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorPathRules.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace qordata {

void addNameCommand(CLI::App& command, CommandContext& context) {
    struct Values {
        std::string logical;
        std::string location = "3";
    };
    auto values = std::make_shared<Values>();
    command.add_option("LOGICAL", values->logical, "the logical name, such as Map10.scb or Patch:stage.stb")->required();
    command.add_option("--location", values->location, "2: the platform's part of the tree, 3: the common part")
        ->check(CLI::IsMember({"2", "3"}))
        ->capture_default_str();
    command.callback([values, &context] {
        // Resolved against an empty data root, the result is the name inside the data tree.
        setPlatformGlobals();
        DataPathContext paths;
        paths.platformWord = platformFolderWord;
        paths.patchSwitch = patchSwitch != 0;
        const DataLocation location = values->location == "2" ? kDataLocationPlatformData : kDataLocationData;
        std::optional<std::string> path = resolveDataName(paths, values->logical, location);
        if (!path) return fail(context, "name", "\"" + values->logical + "\" names no file of the data tree");
        context.out << path->substr(1) << "\n";
    });
}

} // namespace qordata
