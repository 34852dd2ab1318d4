#pragma once
// What every qordata command shares: the streams it writes to and the status it leaves, the
// signature of the function that adds it to the command line, and the file helpers of its work.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace qordata {

// The exit statuses of the tool.
constexpr int kStatusOk = 0;
constexpr int kStatusFailed = 1;   // the conversion failed: unreadable input, corrupt data, ...
constexpr int kStatusUsage = 2;    // the command line itself was wrong

struct CommandContext {
    std::ostream& out;
    std::ostream& err;
    int status = kStatusOk;
};

// Fills in the subcommand `command` (already named and described): its options and positionals,
// and a callback that does the work and leaves its status in the context. A value that the
// command line cannot accept (a bad number, an unknown kind) should be refused while parsing,
// through a CLI11 check or a CLI::ValidationError, so that it reads as a usage error.
using AddCommand = std::function<void(CLI::App& command, CommandContext& context)>;

// A command still written as `int runXxxCommand(args, out, err)` (args[0] is the command's name):
// its arguments are passed through unparsed, its status kept.
using RunCommand = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
AddCommand passThrough(RunCommand run);

// Prints "qordata NAME: message" to the context's error stream and marks the command failed.
void fail(CommandContext& context, const std::string& command, const std::string& message);

// Whole files; nothing (or false), with the reason in error, when they cannot be read or written.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, std::string& error);
bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

} // namespace qordata
