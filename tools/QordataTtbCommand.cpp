// "ttb IN.json (OUT.ttb | --data-root DIR --name NAME.ttb) [--raw]": a text table from JSON.
#include "tools/QordataCli.h"

#include "tools/QordataDataTree.h"
#include "tools/QordataJsonFile.h"
#include "tools/QordataTtb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <ostream>

namespace qordata {

// Offers two ways to name the target, a path or a name within a data tree, and leaves the work to
// the callback.
void addTtbCommand(CLI::App& command, CommandContext& context) {
    struct Values {
        std::string in, out, dataRoot, name;
        bool raw = false;
    };
    // Kept alive by the callback, because the options fill it in after this function returns.
    auto v = std::make_shared<Values>();
    command.add_option("IN", v->in, "the JSON description (docs/qordata-ttb.md)")->required();
    CLI::Option* out = command.add_option("OUT", v->out, "the table file to write");
    CLI::Option* root = command.add_option("--data-root", v->dataRoot, "the data tree to write into (with --name)");
    CLI::Option* name = command.add_option("--name", v->name, "the table's logical name in the data tree");
    command.add_flag("--raw", v->raw, "write the table unscrambled and uncompressed");
    // OUT cannot be combined with the other two, and those two need each other. What the parser
    // still lets through is OUT alone, the pair, or nothing.
    out->excludes(root)->excludes(name);
    root->needs(name);
    name->needs(root);
    command.callback([v, out, &context] {
        // Catches the case of nothing given, which the rules above do not cover. It throws the
        // parser's own error type, so it is reported as a usage error rather than through fail.
        if (out->count() == 0 && v->dataRoot.empty())
            throw CLI::RequiredError("OUT or --data-root DIR --name NAME.ttb");
        std::string error;
        std::optional<nlohmann::json> description = readJsonFile(v->in, error);
        if (!description) return fail(context, "ttb", error);
        // With --raw the table is written as built; otherwise the packed file is.
        std::optional<std::vector<uint8_t>> bytes =
            v->raw ? buildTtbTable(*description, error) : buildTtbFile(*description, error);
        if (!bytes) return fail(context, "ttb", "\"" + v->in + "\": " + error);
        std::filesystem::path target = v->out;
        // Without OUT, the check at the top has made sure of a data root, so the target comes from
        // the tree.
        if (out->count() == 0) {
            // Where the text-table loader reads the name: the common part of the data tree.
            std::optional<std::filesystem::path> resolved = dataTreePath(v->dataRoot, v->name, kDataLocationData);
            if (!resolved) return fail(context, "ttb", "\"" + v->name + "\" names no file of the data tree");
            target = *resolved;
        }
        // Runs only once both the table and the target path are known, so earlier failures write
        // nothing.
        if (!writeCreatingFolders(target, *bytes)) fail(context, "ttb", "cannot write \"" + target.string() + "\"");
    });
}

} // namespace qordata
