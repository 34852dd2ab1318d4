#include "tools/QordataCommand.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/storage/QorPathRules.h"
#include "platform/gpu/ShaderCompiler.h"
#include "tools/QordataBfb.h"
#include "tools/QordataOsb.h"
#include "tools/QordataPack.h"
#include "tools/QordataSsbpi.h"
#include "tools/QordataStb.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

namespace qordata {
namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  qordata hash TEXT\n"
    "  qordata name LOGICAL [--location 2|3]\n"
    "  qordata pack --kind KIND [--compress] IN OUT\n"
    "  qordata unpack --kind KIND [--compress] IN OUT\n"
    "  qordata shader compile SOURCE --profile P [--entry NAME] [--output FILE]\n"
    "  qordata osb IN.json OUT.osb [--raw]\n"
    "  qordata stb IN.json OUT.stb [--raw]\n"
    "  qordata ssbpi IN.json OUT.ssbpi\n"
    "  qordata bfb FONT --size PX [--language CODE [--chars TEXT] [--range A-B]]... (--output FILE | --data-root DIR --name NAME.bfb)\n"
    "KIND: osb scb stb bfb bisar ttb\n";

int fail(std::ostream& err, const std::string& message) {
    err << "qordata: " << message << "\n";
    return 1;
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open input file \"" + path + "\"";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

int runHash(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) return fail(err, std::string("hash takes one TEXT\n") + kUsage);
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hashName(args[1].c_str(), static_cast<uint32_t>(args[1].size())));
    out << text << "\n";
    return 0;
}

int runName(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> logical;
    DataLocation location = kDataLocationData;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--location") {
            if (i + 1 >= args.size()) return fail(err, "--location needs a value (2 or 3)");
            const std::string& value = args[++i];
            if (value == "2") location = kDataLocationPlatformData;
            else if (value == "3") location = kDataLocationData;
            else return fail(err, "unknown location \"" + value + "\" (use 2 or 3)");
        } else if (!logical) {
            logical = args[i];
        } else {
            return fail(err, std::string("name takes one LOGICAL name\n") + kUsage);
        }
    }
    if (!logical) return fail(err, std::string("name needs a LOGICAL name\n") + kUsage);
    // Resolved against an empty data root, the result is the name inside the data tree.
    setPlatformGlobals();
    DataPathContext context;
    context.platformWord = platformFolderWord;
    context.patchSwitch = patchSwitch != 0;
    std::optional<std::string> path = resolveDataName(context, *logical, location);
    if (!path) return fail(err, "\"" + *logical + "\" names no file of the data tree");
    out << path->substr(1) << "\n";
    return 0;
}

int runPack(const std::vector<std::string>& args, std::ostream& err, bool pack) {
    const DataKind* kind = nullptr;
    bool compress = false;
    std::vector<std::string> files;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--kind") {
            if (i + 1 >= args.size()) return fail(err, "--kind needs a value");
            kind = findDataKind(args[++i]);
            if (!kind) return fail(err, "unknown kind \"" + args[i] + "\" (use osb, scb, stb, bfb, bisar or ttb)");
        } else if (args[i] == "--compress") {
            compress = true;
        } else if (args[i].starts_with("--")) {
            return fail(err, "unknown option \"" + args[i] + "\"");
        } else {
            files.push_back(args[i]);
        }
    }
    if (!kind) return fail(err, std::string(args[0]) + " needs --kind KIND\n" + kUsage);
    if (files.size() != 2) return fail(err, std::string(args[0]) + " needs IN and OUT\n" + kUsage);

    std::string error;
    std::optional<std::vector<uint8_t>> input = readWholeFile(files[0], error);
    if (!input) return fail(err, error);
    std::optional<std::vector<uint8_t>> result;
    if (pack) {
        result = packData(*input, *kind, compress);
        if (!result) return fail(err, "\"" + files[0] + "\" is too large to pack");
    } else {
        result = unpackData(std::move(*input), *kind, compress, error);
        if (!result) return fail(err, "corrupt input \"" + files[0] + "\": " + error);
    }
    if (!writeWholeFile(files[1], *result, error)) return fail(err, error);
    return 0;
}

// Compiles a shader source as the engine would at run time and prints its messages, so that
// authors of data can check and bake shaders.
int runShader(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 2 || args[1] != "compile") return fail(err, std::string("shader takes compile\n") + kUsage);
    std::vector<std::string> words(args.begin() + 1, args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return gpu::shaderCompileCommand(static_cast<int>(words.size()), argv.data(), out, err) == 0 ? 0 : 1;
}

} // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return fail(err, std::string("no command given\n") + kUsage);
    const std::string& command = args[0];
    if (command == "hash") return runHash(args, out, err);
    if (command == "name") return runName(args, out, err);
    if (command == "pack") return runPack(args, err, true);
    if (command == "unpack") return runPack(args, err, false);
    if (command == "shader") return runShader(args, out, err);
    if (command == "osb") return runOsbCommand(args, out, err);
    if (command == "stb") return runStbCommand(args, out, err);
    if (command == "ssbpi") return runSsbpiCommand(args, out, err);
    if (command == "bfb") return runBfbCommand(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    if (command == "help" || command == "--help") {
        out << kUsage;
        return 0;
    }
    return fail(err, "unknown command \"" + command + "\"\n" + kUsage);
}

} // namespace qordata
