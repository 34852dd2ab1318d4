/*
 * Adapts run functions to command-line callbacks, and gives commands a common way to report
 * failures and move whole files. A wrapped command leaves its return value in the shared context,
 * and the file helpers only fill in an error text, which the caller passes to fail() or drops.
 */
#include "tools/QordataCli.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <ostream>

#include "platform/os/AtomicFile.h"

namespace qordata {

AddCommand passThrough(RunCommand run) {
    return [run](CLI::App& command, CommandContext& context) {
        // Everything after the command's name is its own, in the order given.
        command.prefix_command();
        command.allow_extras();
        // The callback runs during parsing, after this function has returned, so command and
        // context are held by reference and must outlive the parse; run is a plain pointer and is
        // copied.
        command.callback([&command, &context, run] {
            std::vector<std::string> args{command.get_name()};
            const std::vector<std::string> rest = command.remaining();
            args.insert(args.end(), rest.begin(), rest.end());
            context.status = run(args, context.out, context.err);
        });
    };
}

void fail(CommandContext& context, const std::string& command, const std::string& message) {
    context.err << "qordata " << command << ": " << message << "\n";
    context.status = kStatusFailed;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    switch (os::readWholeFileInto(path, bytes)) {
    case os::WholeFileRead::kRead: return bytes;
    case os::WholeFileRead::kCannotOpen: error = "cannot open input file \"" + path + "\""; break;
    case os::WholeFileRead::kCannotRead: error = "cannot read input file \"" + path + "\""; break;
    }
    return std::nullopt;
}

bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write error that shows up only then is still seen
    // by the check below.
    if (out) out.close();
    if (!out) {
        error = "cannot write output file \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace qordata
