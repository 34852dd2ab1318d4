// "ssbpi IN.json OUT.ssbpi": a sprite-animation package from its JSON description.
#include "tools/QordataCli.h"

#include "tools/QordataJsonFile.h"
#include "tools/QordataSsbpi.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

namespace qordata {

// Registers the two arguments and a callback that does the work once the command line is parsed.
void addSsbpiCommand(CLI::App& command, CommandContext& context) {
    struct Values {
        std::string in, out;
    };
    // Shared with the callback, which runs after this function has returned; the options write
    // into the same object. The context is held by reference and must outlive the parse.
    auto values = std::make_shared<Values>();
    command.add_option("IN", values->in, "the JSON description (docs/qordata-ssbpi.md)")->required();
    command.add_option("OUT", values->out, "the package file to write")->required();
    command.callback([values, &context] {
        std::string error;
        std::optional<nlohmann::json> description = readJsonFile(values->in, error);
        if (!description) return fail(context, "ssbpi", error);
        // Image files are named relative to the description.
        std::optional<std::vector<uint8_t>> bytes = buildSsbpiFile(*description, folderOf(values->in), error);
        // The builder's reason does not know the file it came from, so the input name is put in
        // front.
        if (!bytes) return fail(context, "ssbpi", "\"" + values->in + "\": " + error);
        // Reached only with a finished package, so a bad description leaves an existing output
        // file as it was.
        if (!writeWholeFile(values->out, *bytes, error)) fail(context, "ssbpi", error);
    });
}

} // namespace qordata
