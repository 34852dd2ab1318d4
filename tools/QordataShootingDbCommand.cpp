// "sesdb IN.json OUT.sesdb", "scsdb IN.json OUT.scsdb" and "--dump FILE" for either: the shooting
// stage's enemy sets and command scripts (docs/qordata-shooting.md).
#include "tools/QordataCli.h"

#include "tools/QordataJsonFile.h"
#include "tools/QordataShootingDb.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <ostream>

namespace qordata {

namespace {

using Build = std::optional<std::vector<uint8_t>> (*)(const nlohmann::json&, std::string&);
using Dump = std::optional<nlohmann::json> (*)(const std::vector<uint8_t>&, std::string&);

// Both subcommands share this function; only the name and the build and dump pointers differ.
// context is captured by reference, so it must outlive the parse that runs the callback.
void addTableCommand(CLI::App& command, CommandContext& context, const char* name, Build build, Dump dump) {
    struct Values {
        std::string in, out, dump;
    };
    // The options bind to these strings by reference and are filled during parsing, after this
    // function has returned. The callback's copy of the shared pointer keeps them alive until
    // then.
    auto values = std::make_shared<Values>();
    command.add_option("IN", values->in, "the JSON description (docs/qordata-shooting.md)");
    command.add_option("OUT", values->out, "the table file to write");
    command.add_option("--dump", values->dump, "print the description of a table file");
    command.callback([values, &context, name, build, dump] {
        std::string error;
        // --dump wins over IN and OUT, which are ignored when it is given.
        if (!values->dump.empty()) {
            std::optional<std::vector<uint8_t>> bytes = readWholeFile(values->dump, error);
            std::optional<nlohmann::json> description;
            if (bytes) description = dump(*bytes, error);
            if (!description) return fail(context, name, "\"" + values->dump + "\": " + error);
            context.out << description->dump(1) << "\n";
            return;
        }
        // IN and OUT are not marked required because --dump works without them, so their absence
        // has to be caught here.
        if (values->in.empty() || values->out.empty()) return fail(context, name, "IN and OUT, or --dump FILE");
        std::optional<nlohmann::json> description = readJsonFile(values->in, error);
        if (!description) return fail(context, name, error);
        std::optional<std::vector<uint8_t>> bytes = build(*description, error);
        if (!bytes) return fail(context, name, "\"" + values->in + "\": " + error);
        // The write comes last, so a description that fails to parse or build leaves an existing
        // OUT as it was.
        if (!writeWholeFile(values->out, *bytes, error)) fail(context, name, error);
    });
}

} // namespace

void addSesdbCommand(CLI::App& command, CommandContext& context) {
    addTableCommand(command, context, "sesdb", &buildSesdbFile, &dumpSesdb);
}

void addScsdbCommand(CLI::App& command, CommandContext& context) {
    addTableCommand(command, context, "scsdb", &buildScsdbFile, &dumpScsdb);
}

} // namespace qordata
