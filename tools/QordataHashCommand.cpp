// "hash TEXT": the name hash that the engine files its data under.
#include "tools/QordataCli.h"

#include "engine/core/QorHashName.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <ostream>

namespace qordata {

void addHashCommand(CLI::App& command, CommandContext& context) {
    auto text = std::make_shared<std::string>();
    command.add_option("TEXT", *text, "the text to hash (may be empty)")->required();
    command.callback([text, &context] {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", hashName(text->c_str(), static_cast<uint32_t>(text->size())));
        context.out << hex << "\n";
    });
}

} // namespace qordata
