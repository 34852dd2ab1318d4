// "pack" and "unpack": a file in and out of the scrambled (and deflated) form its loader reads.
#include "tools/QordataCli.h"

#include "tools/QordataPack.h"

#include <CLI/CLI.hpp>

namespace qordata {
namespace {

// Filled in while CLI11 parses, which happens after addPackOrUnpack has returned; the callback
// therefore shares ownership of it.
struct PackValues {
    std::string kind;
    bool compress = false;
    std::string in, out;
};

void addPackOrUnpack(CLI::App& command, CommandContext& context, bool pack) {
    auto values = std::make_shared<PackValues>();
    std::vector<std::string> kinds;
    // Taken from the table, so a kind added there is accepted by --kind without a change here.
    for (const DataKind& kind : dataKinds()) kinds.push_back(kind.extension);
    command.add_option("--kind", values->kind, "the kind of data, which picks the key")
        ->required()
        ->check(CLI::IsMember(kinds));
    command.add_flag("--compress", values->compress, "deflate (inflate) in the stored form as well");
    command.add_option("IN", values->in, "the input file")->required();
    command.add_option("OUT", values->out, "the output file")->required();
    // The context is captured by reference and must outlive the command, since the callback runs
    // only when the command line is parsed.
    command.callback([values, &context, pack] {
        const char* name = pack ? "pack" : "unpack";
        // Dereferenced without a test: the IsMember check has already limited the value to
        // extensions in the table, so the lookup finds one.
        const DataKind& kind = *findDataKind(values->kind);
        std::string error;
        std::optional<std::vector<uint8_t>> input = readWholeFile(values->in, error);
        if (!input) return fail(context, name, error);
        std::optional<std::vector<uint8_t>> result;
        if (pack) {
            result = packData(*input, kind, values->compress);
            if (!result) return fail(context, name, "\"" + values->in + "\" is too large to pack");
        } else {
            // unpackData deciphers in place in its own parameter, so the input is moved in rather
            // than copied.
            result = unpackData(std::move(*input), kind, values->compress, error);
            if (!result) return fail(context, name, "corrupt input \"" + values->in + "\": " + error);
        }
        if (!writeWholeFile(values->out, *result, error)) fail(context, name, error);
    });
}

} // namespace

void addPackCommand(CLI::App& command, CommandContext& context) { addPackOrUnpack(command, context, true); }
void addUnpackCommand(CLI::App& command, CommandContext& context) { addPackOrUnpack(command, context, false); }

} // namespace qordata
