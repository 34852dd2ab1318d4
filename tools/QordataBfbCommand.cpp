// "bfb FONT --size PX ...": renders a bitmap font; docs/qordata-bfb.md describes the options.
#include "tools/QordataCli.h"

#include "tools/QordataBfb.h"
#include "tools/QordataDataTree.h"
#include "tools/QordataPack.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <ostream>

namespace qordata {
namespace {

// "0x20-0x7e", "U+3040-U+309F" or one code.
bool parseRange(const std::string& text, char32_t& first, char32_t& last) {
    // Leaves `out` untouched on failure. "U+" is rewritten to "0x" because stoul with base 0 takes
    // the base from the prefix: "U+3040" is read as "0x3040". Plain decimal works too, while a
    // leading zero means octal, so "010" is 8.
    auto code = [](std::string s, char32_t& out) {
        if (s.starts_with("U+") || s.starts_with("u+")) s = "0x" + s.substr(2);
        try {
            size_t used = 0;
            const unsigned long v = std::stoul(s, &used, 0);
            // stoul stops quietly at the first character it cannot use, so the consumed length
            // must equal the text's; otherwise "0x20z" would pass as 0x20. The upper bound is the
            // last Unicode code point.
            if (used != s.size() || v > 0x10ffff) return false;
            out = static_cast<char32_t>(v);
            return true;
        } catch (...) {
            // stoul throws on empty text, on text without digits and on numbers too large for it;
            // each counts as a bad code.
            return false;
        }
    };
    // Text that begins with a dash leaves an empty first half, which the lambda refuses, so
    // negative numbers never get through.
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return code(text, first) && code(text, last);
    // Both ends belong to the range: "0x20-0x7e" is 32 to 126, 95 characters. The ends are
    // compared once both have parsed, and the last test caps a range at 65536 codes, which bounds
    // the list collectSections builds from it.
    return code(text.substr(0, dash), first) && code(text.substr(dash + 1), last) && first <= last &&
           last - first < 0x10000;
}

// "NAME=C" with exactly one character after the sign.
std::optional<BfbAlias> parseAlias(const std::string& text) {
    // Splitting at the first sign lets the character itself be one: "A==" gives the name "A" drawn
    // as "=". An empty name is refused.
    const size_t eq = text.find('=');
    if (eq == 0 || eq == std::string::npos) return std::nullopt;
    std::vector<char32_t> cs = decodeUtf8(text.substr(eq + 1));
    if (cs.size() != 1) return std::nullopt;
    return BfbAlias{text.substr(0, eq), cs[0]};
}

// The section options apply to the last --language before them, so their order is kept.
struct SectionOption {
    enum Kind { Language, Chars, CharsFile, Range } kind;
    std::string value;
};

// What the parser fills in. Values that need converting are held here as text until run turns them
// into `options`; the plain numbers and flags are written into `options` directly.
struct BfbValues {
    BfbOptions options;
    std::string font;
    std::vector<SectionOption> sections;
    std::vector<std::string> aliases;
    std::string invalid = "?";
    std::string format = "0";
    std::string output, dataRoot, name;
    bool raw = false;
};

// Builds the sections in the order given; false, with the reason, for a characters file that
// cannot be read.
bool collectSections(const std::vector<SectionOption>& given, BfbOptions& options, std::string& error) {
    // Characters given before any --language open a "ja" section. For example, --chars AB
    // --language en --range 0x30-0x39 gives "ja" with A and B, then "en" with the ten digits. With
    // no section options the list stays empty and writeBfb applies its own default.
    auto section = [&]() -> BfbSection& {
        if (options.sections.empty()) options.sections.push_back({"ja", {}});
        return options.sections.back();
    };
    for (const SectionOption& o : given) {
        std::vector<char32_t> cs;
        if (o.kind == SectionOption::Language) {
            // `cs` stays empty for a language, so the insert at the end of the loop adds nothing
            // to the new section; left that way, it is drawn as printable ASCII.
            options.sections.push_back({o.value, {}});
        } else if (o.kind == SectionOption::Chars) {
            cs = decodeUtf8(o.value);
        } else if (o.kind == SectionOption::CharsFile) {
            std::optional<std::vector<uint8_t>> bytes = readWholeFile(o.value, error);
            if (!bytes) return false;
            cs = decodeUtf8(std::string(bytes->begin(), bytes->end()));
        } else {
            char32_t first = 0, last = 0;
            // The result can be ignored because the --range validator has already run the same
            // parser on this text.
            parseRange(o.value, first, last);
            for (char32_t c = first; c <= last; ++c) cs.push_back(c);
        }
        section().characters.insert(section().characters.end(), cs.begin(), cs.end());
    }
    return true;
}

// Runs once parsing has succeeded: converts the text values, renders, packs unless --raw was
// given, picks the target and writes. Each failure is reported through `fail` and ends the run
// before later steps, so nothing is written unless rendering and packing both worked.
void run(BfbValues& v, CommandContext& context) {
    BfbOptions& options = v.options;
    std::string error;
    if (!collectSections(v.sections, options, error)) return fail(context, "bfb", error);
    // Dereferenced without a test because the --alias validator accepts just those texts
    // parseAlias can read.
    for (const std::string& alias : v.aliases) options.aliases.push_back(*parseAlias(alias));
    std::vector<char32_t> invalid = decodeUtf8(v.invalid);
    // An --invalid value that decodes to no character becomes 0, which writeBfb takes as having no
    // such glyph.
    options.invalidCharacter = invalid.empty() ? 0 : invalid[0];
    options.format = v.format == "5" || v.format == "a8" ? 5 : 0;

    std::optional<std::vector<uint8_t>> font = readWholeFile(v.font, error);
    if (!font) return fail(context, "bfb", "cannot read the font \"" + v.font + "\"");
    options.font = std::move(*font);
    std::optional<BfbResult> result = writeBfb(options, error);
    if (!result) return fail(context, "bfb", error);

    // Only the bytes are moved out; the glyph count, texture size and missing list in `result` are
    // still needed for the messages below.
    std::vector<uint8_t> bytes = std::move(result->bytes);
    if (!v.raw) {
        std::optional<std::vector<uint8_t>> packed = packData(bytes, *findDataKind("bfb"), true);
        if (!packed) return fail(context, "bfb", "the font is too large to pack");
        bytes = std::move(*packed);
    }
    std::filesystem::path target;
    if (!v.output.empty()) {
        target = v.output;
    } else {
        // Where the bitmap-font loader reads the name: the platform's part of the data tree.
        std::optional<std::filesystem::path> resolved = dataTreePath(v.dataRoot, v.name, kDataLocationPlatformData);
        if (!resolved) return fail(context, "bfb", "\"" + v.name + "\" names no file of the data tree");
        target = *resolved;
    }
    if (!writeCreatingFolders(target, bytes)) return fail(context, "bfb", "cannot write \"" + target.string() + "\"");
    // Missing glyphs are a warning: the file is already written and the run goes on to its normal
    // summary. With 20 missing, the line gives the count 20, the first sixteen codes and then
    // "...".
    if (!result->missing.empty()) {
        // One line, however many: large ranges often hold codes a font leaves out.
        context.err << "qordata bfb: the font has no glyph for " << result->missing.size() << " character(s):";
        for (size_t i = 0; i < result->missing.size() && i < 16; ++i) {
            // The longest text is " U+10FFFF", nine characters and the terminator, so it fits.
            char code[16];
            std::snprintf(code, sizeof code, " U+%04X", unsigned(result->missing[i]));
            context.err << code;
        }
        context.err << (result->missing.size() > 16 ? " ...\n" : "\n");
    }
    context.out << target.string() << ": " << result->glyphs << " glyphs, texture " << result->textureWidth << "x"
                << result->textureHeight << "\n";
}

} // namespace

// The parser keeps pointers to the bound fields and calls the lambdas after this function has
// returned. The values therefore live in a shared object that the lambdas hold by copy, while
// `context` is held by reference and must outlive the parse.
void addBfbCommand(CLI::App& command, CommandContext& context) {
    auto v = std::make_shared<BfbValues>();
    BfbOptions& o = v->options;
    command.add_option("FONT", v->font, "the TrueType, collection or OpenType file (face 0)")->required();
    command.add_option("--size", o.size, "pixel size")->required()->check(CLI::Range(1.f, 256.f));

    // Triggering on parse calls the lambda at each occurrence, as the command line is read, so the
    // four options land in one list in the order typed. By default CLI11 would call each option
    // once after parsing, and which characters belong to which language would be lost.
    auto sectionOption = [&](const char* name, SectionOption::Kind kind, const char* help) {
        return command
            .add_option_function<std::string>(
                name, [v, kind](const std::string& value) { v->sections.push_back({kind, value}); }, help)
            ->trigger_on_parse()
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    };
    sectionOption("--language", SectionOption::Language, "start a section for a language code such as ja or en");
    sectionOption("--chars", SectionOption::Chars, "UTF-8 characters of the current section");
    sectionOption("--chars-file", SectionOption::CharsFile, "the characters of a UTF-8 text file");
    // A validator returns an empty string to accept a value. It runs before the value reaches the
    // callback, so a bad range is never recorded.
    sectionOption("--range", SectionOption::Range, "code points A-B, as 0x20-0x7e or U+3040-U+309F")
        ->check(CLI::Validator(
            [](std::string& text) {
                char32_t first = 0, last = 0;
                return parseRange(text, first, last) ? std::string() : "bad range \"" + text + "\"";
            },
            "A-B"));
    command.add_option("--alias", v->aliases, "an extra glyph name drawn as a character, in every section")
        ->check(CLI::Validator(
            [](std::string& text) { return parseAlias(text) ? std::string() : "--alias needs NAME=CHARACTER"; },
            "NAME=C"));
    command.add_option("--invalid", v->invalid, "the character behind the glyph \"Invalid\" (\"\" for none)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Zero characters is allowed as well as one, since that is how the glyph is
                // switched off.
                return decodeUtf8(text).size() <= 1 ? std::string() : "--invalid takes one character";
            },
            "C"));
    command.add_option("--format", v->format, "texture format: 0 (argb8) or 5 (a8)")
        ->check(CLI::IsMember({"0", "argb8", "5", "a8"}));
    command.add_option("--texture-width", o.textureWidth, "texture width (default: about square)")
        ->check(CLI::Range(1u, 8192u));
    // The limits are those of the one-byte field the value is stored in.
    command.add_option("--centre-adjust", o.centreAdjust, "pixels added to vertically centred text")
        ->check(CLI::Range(0, 255));
    command.add_flag_function("--mono", [v](int64_t) { v->options.antialiased = false; }, "1-bit rendering");
    command.add_flag_function("--wide-spaces", [v](int64_t) { v->options.wideSpaces = true; },
                              "a space's advance rounded up to a whole pixel");
    command.add_flag("--raw", v->raw, "write the plain file instead of the stored form");
    CLI::Option* output = command.add_option("--output", v->output, "where to write");
    CLI::Option* root = command.add_option("--data-root", v->dataRoot, "the data tree to write into (with --name)");
    CLI::Option* name = command.add_option("--name", v->name, "the font's logical name in the data tree");
    // The destination is either --output alone or --data-root together with --name; the two
    // `needs` calls make half of that pair an error.
    output->excludes(root)->excludes(name);
    root->needs(name);
    name->needs(root);
    // CLI11 runs this after all options are parsed and checked. The exclusions above cannot demand
    // that a destination exists, so that is tested here; testing the root is enough, because
    // --name without it has already been refused.
    command.callback([v, output, root, &context] {
        if (output->count() == 0 && root->count() == 0)
            throw CLI::RequiredError("--output FILE or --data-root DIR --name NAME.bfb");
        run(*v, context);
    });
}

} // namespace qordata
