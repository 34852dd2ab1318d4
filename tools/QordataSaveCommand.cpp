// "save build|check|dump": save images for fixtures of every load case, and their inspection.
#include "tools/QordataCli.h"
#include "tools/QordataJsonFile.h"
#include "tools/QordataSave.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>

namespace qordata {
namespace {

// Each subcommand has its own instance: build uses in, out and version, while check and dump use
// file. CLI11 writes into it during parsing, after the add functions have returned.
struct SaveValues {
    bool system = false;
    bool game = false;
    uint32_t version = 0;
    std::string in, out, file;
};

// No flag gives nothing, which tells checkSaveImage and dumpSaveImage to go by the magic.
std::optional<SaveKind> chosenKind(const SaveValues& values) {
    if (values.system) return SaveKind::kSystem;
    if (values.game) return SaveKind::kGame;
    return std::nullopt;
}

void addKindFlags(CLI::App& command, SaveValues& values, bool required) {
    CLI::Option* system = command.add_flag("--system", values.system, "the system image (\"SYS \")");
    CLI::Option* game = command.add_flag("--game", values.game, "a game image (\"GAME\")");
    // Naming both flags is a parse error for all three subcommands; the option group below adds
    // that build needs one of them.
    system->excludes(game);
    if (required) {
        CLI::Option_group* kind = command.add_option_group("kind");
        kind->add_option(system);
        kind->add_option(game);
        kind->require_option(1);
    }
}

void addBuild(CLI::App& command, CommandContext& context) {
    // Shared with the callback, because the options keep references to its members until parsing.
    auto values = std::make_shared<SaveValues>();
    addKindFlags(command, *values, true);
    CLI::Option* version = command.add_option("--version", values->version,
                                              "the image version (system 0 or 1, game 0 to 2; default the newest)");
    command.add_option("IN", values->in,
                       "the record fields as JSON (docs/qordata-save.md); a game record without saveTime is "
                       "stamped with the present time")
        ->required();
    command.add_option("OUT", values->out, "the image to write")->required();
    command.callback([values, version, &context] {
        // The dereference relies on addKindFlags having been called with required set, which
        // guarantees one flag.
        const SaveKind kind = *chosenKind(*values);
        std::string error;
        std::optional<nlohmann::json> fields = readJsonFile(values->in, error);
        if (!fields) return fail(context, "save build", error);
        // A slot is written at the moment it is saved, as the game stamps its own saves. Left at 0
        // the game would show the clock of each boot as the slot's record date; a record that
        // names its time, 0 included, keeps it.
        if (kind == SaveKind::kGame && fields->is_object() && !fields->contains("saveTime")) {
            (*fields)["saveTime"] = static_cast<int64_t>(std::time(nullptr));
        }
        // The version value is 0 both when --version is absent and when it is given as 0, so the
        // option's count tells the two apart. For a game, --version 0 builds version 0 and no
        // option builds version 2.
        const uint32_t v = version->count() != 0 ? values->version : currentSaveVersion(kind);
        // A JSON value that is not an object passes the time stamping untouched and is refused
        // here.
        std::optional<std::vector<uint8_t>> image = buildSaveImage(kind, v, *fields, error);
        if (!image) return fail(context, "save build", "\"" + values->in + "\": " + error);
        if (!writeWholeFile(values->out, *image, error)) fail(context, "save build", error);
    });
}

void addCheckOrDump(CLI::App& command, CommandContext& context, bool dump) {
    auto values = std::make_shared<SaveValues>();
    addKindFlags(command, *values, false);
    command.add_option("FILE", values->file, "the image")->required();
    command.callback([values, &context, dump] {
        std::string error;
        std::optional<std::vector<uint8_t>> file = readWholeFile(values->file, error);
        if (dump) {
            // dump has nothing to show for an unreadable file and fails; check turns the same case
            // into a status.
            if (!file) return fail(context, "save dump", error);
            context.out << dumpSaveImage(*file, chosenKind(*values)).dump(2) << "\n";
            return;
        }
        // A missing file is what the loader reports as 2; any other unreadable one as 3.
        const uint32_t status = !file ? (std::filesystem::exists(values->file) ? 3u : 2u)
                                      : checkSaveImage(*file, chosenKind(*values));
        context.out << status << " " << saveStatusText(status) << "\n";
        // For check, every status but 1 marks the run as failed, after it has been printed. dump
        // leaves the run's status alone even when the image does not pass.
        if (status != 1) context.status = kStatusFailed;
    });
}

} // namespace

void addSaveCommand(CLI::App& command, CommandContext& context) {
    // Exactly one of build, check and dump must follow.
    command.require_subcommand(1);
    addBuild(*command.add_subcommand("build", "write a save image from JSON record fields"), context);
    addCheckOrDump(*command.add_subcommand("check", "print the status the game's loader gives an image"), context,
                   false);
    addCheckOrDump(*command.add_subcommand("dump", "print an image's header and record as JSON"), context, true);
}

} // namespace qordata
