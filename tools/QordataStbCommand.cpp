// "stb IN.json OUT.stb [--raw]": a placed-object set from its JSON description.
#include "tools/QordataCli.h"

#include "tools/QordataJsonFile.h"
#include "tools/QordataStb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

namespace qordata {

// Registers the arguments and the flag; reading, building and writing wait for the callback.
void addStbCommand(CLI::App& command, CommandContext& context) {
    struct Values {
        std::string in, out;
        bool raw = false;
    };
    // Owned jointly with the callback, since the parser fills these fields after this function has
    // returned.
    auto values = std::make_shared<Values>();
    command.add_option("IN", values->in, "the JSON description (docs/qordata-stb.md)")->required();
    command.add_option("OUT", values->out, "the set file to write")->required();
    command.add_flag("--raw", values->raw, "write the file unscrambled");
    command.callback([values, &context] {
        std::string error;
        std::optional<nlohmann::json> description = readJsonFile(values->in, error);
        if (!description) return fail(context, "stb", error);
        // Both builders take the same description and report through the same error text, so the
        // flag changes only whether the block is packed.
        std::optional<std::vector<uint8_t>> bytes =
            values->raw ? buildStbBlock(*description, error) : buildStbFile(*description, error);
        // Names the input file, which the builder's message cannot.
        if (!bytes) return fail(context, "stb", "\"" + values->in + "\": " + error);
        // Writing comes last, so a description that fails to build does not touch the output file.
        if (!writeWholeFile(values->out, *bytes, error)) fail(context, "stb", error);
    });
}

} // namespace qordata
