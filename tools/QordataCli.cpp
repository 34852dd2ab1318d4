#include "tools/QordataCli.h"

#include <CLI/CLI.hpp>

#include <cstddef>
#include <fstream>
#include <ostream>

namespace qordata {

namespace {
// How much of a file one read takes.
constexpr std::size_t kReadBlock = 64 * 1024;
} // namespace

AddCommand passThrough(RunCommand run) {
    return [run](CLI::App& command, CommandContext& context) {
        // Everything after the command's name is its own, in the order given.
        command.prefix_command();
        command.allow_extras();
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open input file \"" + path + "\"";
        return std::nullopt;
    }
    // Read in blocks: a byte at a time through a stream iterator made the fonts, read again for
    // every panel the sample art draws, the larger part of a sanitized build's sample-data run.
    std::vector<uint8_t> bytes;
    std::size_t filled = 0;
    while (in) {
        bytes.resize(filled + kReadBlock);
        in.read(reinterpret_cast<char*>(bytes.data() + filled), static_cast<std::streamsize>(kReadBlock));
        filled += static_cast<std::size_t>(in.gcount());
    }
    bytes.resize(filled);
    if (in.bad()) {
        error = "cannot read input file \"" + path + "\"";
        return std::nullopt;
    }
    return bytes;
}

bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) {
        error = "cannot write output file \"" + path + "\"";
        return false;
    }
    return true;
}

} // namespace qordata
