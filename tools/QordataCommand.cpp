#include "tools/QordataCommand.h"

#include "tools/QordataCli.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <ostream>

#ifndef QORDATA_VERSION
#define QORDATA_VERSION "unknown"
#endif

namespace qordata {

void addHashCommand(CLI::App& command, CommandContext& context);
void addNameCommand(CLI::App& command, CommandContext& context);
void addPackCommand(CLI::App& command, CommandContext& context);
void addUnpackCommand(CLI::App& command, CommandContext& context);
void addShaderCommand(CLI::App& command, CommandContext& context);
void addOsbCommand(CLI::App& command, CommandContext& context);
void addBfbCommand(CLI::App& command, CommandContext& context);
void addScbCommand(CLI::App& command, CommandContext& context);
void addStbCommand(CLI::App& command, CommandContext& context);
void addSsbpiCommand(CLI::App& command, CommandContext& context);
void addBisarCommand(CLI::App& command, CommandContext& context);
void addBigrpCommand(CLI::App& command, CommandContext& context);
void addMidiCommand(CLI::App& command, CommandContext& context);
void addSaveCommand(CLI::App& command, CommandContext& context);
void addTtbCommand(CLI::App& command, CommandContext& context);
void addSesdbCommand(CLI::App& command, CommandContext& context);
void addScsdbCommand(CLI::App& command, CommandContext& context);

namespace {

struct Command {
    const char* name;
    const char* summary;
    AddCommand add;
};

// The commands of the tool, in the order the help lists them. To add one, write
// tools/QordataXxxCommand.cpp with `void addXxxCommand(CLI::App& command, CommandContext& context)`
// (QordataCli.h says what it fills in; QordataOsbCommand.cpp is a short example), declare it above
// and add its line here. A command still written as `int runXxxCommand(args, out, err)` joins as
// {"xxx", "summary", passThrough(runXxxCommand)} until it moves to its own add function.
std::vector<Command> commandTable() {
    return {
        {"hash", "print the name hash of a text", addHashCommand},
        {"name", "print the data-tree file name of a logical name", addNameCommand},
        {"pack", "scramble (and deflate) a file as a loader of its kind reads it", addPackCommand},
        {"unpack", "unscramble (and inflate) a packed file", addUnpackCommand},
        {"shader", "compile a shader source as the engine does at run time", addShaderCommand},
        {"osb", "write a sprite sequence (.osb) from its JSON description", addOsbCommand},
        {"bfb", "render a bitmap font (.bfb) from a scalable font", addBfbCommand},
        {"scb", "write a scroll map (.scb) from its JSON description", addScbCommand},
        {"stb", "write a placed-object set (.stb) from its JSON description", addStbCommand},
        {"ssbpi", "write a sprite-animation package (.ssbpi) from its JSON description", addSsbpiCommand},
        {"bisar", "write the sound bank (.bisar) of instance groups from its JSON description", addBisarCommand},
        {"bigrp", "write a sound group (.bigrp) from its JSON description", addBigrpCommand},
        {"midi", "write a Standard MIDI File (.mid) from JSON events", addMidiCommand},
        {"save", "write, check and print save images", addSaveCommand},
        {"ttb", "write a text table (.ttb) from its JSON description", addTtbCommand},
        {"sesdb", "write or dump the shooting stage's enemy sets (.sesdb)", addSesdbCommand},
        {"scsdb", "write or dump a shooting stage's command script (.scsdb)", addScsdbCommand},
    };
}

// The deepest command the parse reached, and its name for messages.
const CLI::App& deepestCommand(const CLI::App& app) {
    const CLI::App* at = &app;
    while (!at->get_subcommands().empty()) at = at->get_subcommands().front();
    return *at;
}

std::string commandName(const CLI::App& app) {
    std::string name = "qordata";
    for (const CLI::App* at = &app; !at->get_subcommands().empty();) {
        at = at->get_subcommands().front();
        name += " " + at->get_name();
    }
    return name;
}

} // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandContext context{out, err};
    CLI::App app("Hashing, naming, packing and writing of the engine's data files.", "qordata");
    app.set_version_flag("--version", QORDATA_VERSION, "print the version of this build and exit");
    app.require_subcommand(1);
    for (const Command& command : commandTable()) command.add(*app.add_subcommand(command.name, command.summary), context);

    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Help and version go to standard output with status 0; a wrong command line gets the
        // usage of the command it was meant for on standard error.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e, out, err);
        std::string message = e.what();
        const CLI::App& reached = deepestCommand(app);
        const std::vector<std::string> left = reached.remaining();
        // Words nobody took explain the failure better than what they left missing.
        if (!left.empty()) {
            const bool hasCommands = !reached.get_subcommands([](const CLI::App*) { return true; }).empty();
            const char* what = left[0].starts_with("-") ? "option" : hasCommands ? "command" : "argument";
            message = std::string("unknown ") + what + " \"" + left[0] + "\"";
        }
        err << commandName(app) << ": " << message << "\n\n" << app.help();
        return kStatusUsage;
    } catch (const std::exception& e) {
        err << commandName(app) << ": " << e.what() << "\n";
        return kStatusFailed;
    }
    return context.status;
}

} // namespace qordata
