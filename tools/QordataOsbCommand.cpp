// "osb IN.json OUT.osb [--raw]": a sprite sequence from its JSON description.
#include "tools/QordataCli.h"

#include "tools/QordataOsb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>

namespace qordata {

void addOsbCommand(CLI::App& command, CommandContext& context) {
    struct Values {
        std::string in, out;
        bool raw = false;
    };
    auto values = std::make_shared<Values>();
    command.add_option("IN", values->in, "the JSON description (docs/qordata-osb.md)")->required();
    command.add_option("OUT", values->out, "the sequence file to write")->required();
    command.add_flag("--raw", values->raw, "write the block unscrambled and uncompressed");
    command.callback([values, &context] {
        std::ifstream in(values->in);
        if (!in) return fail(context, "osb", "cannot open input file \"" + values->in + "\"");
        nlohmann::json description;
        try {
            in >> description;
        } catch (const std::exception& e) {
            return fail(context, "osb", "\"" + values->in + "\" is not valid JSON: " + e.what());
        }
        // Image files are named relative to the description.
        const size_t slash = values->in.find_last_of('/');
        const std::string baseDir = slash == std::string::npos ? "." : values->in.substr(0, slash);
        std::string error;
        std::optional<std::vector<uint8_t>> bytes = values->raw ? buildOsbBlock(description, baseDir, error)
                                                                : buildOsbFile(description, baseDir, error);
        if (!bytes) return fail(context, "osb", "\"" + values->in + "\": " + error);
        if (!writeWholeFile(values->out, *bytes, error)) fail(context, "osb", error);
    });
}

} // namespace qordata
