/*
 * Drives the qordata tool through runCommand, with string streams in place of standard output and
 * error, and judges each command by its status, output and messages. Status 0 is success, 1 is a
 * command that could not do its work, and 2 is a command line that was refused. The file tests
 * write inputs to a temporary folder, run commands on them and examine what comes back. One test
 * starts the built program to check its exit status, and the help test finds the commands by
 * reading the tool's own help.
 */
#include "tools/QordataCommand.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorMd5.h"
#include "engine/storage/QorStoredBlock.h"
#include "engine/storage/QorStreamCipher.h"
#include "tools/QordataCli.h"
#include "tools/QordataPack.h"
#include "tests/support/TempFolder.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = qordata::runCommand(args, out, err);
    return {status, out.str(), err.str()};
}

class QordataFiles : public testing::Test {
protected:
    std::string path(const char* name) const { return (folder_ / name).string(); }

    void write(const char* name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A missing file also gives an empty vector, so a test that expects empty output has to check
    // the command's status too.
    std::vector<uint8_t> read(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder folder_{"qordata"};
};

// Repeatable bytes: the low byte of i * 7 repeats every 256 bytes, and i >> 9 changes the pattern
// every 512, so byte 0 is 0 and byte 512 is 1.
std::vector<uint8_t> sampleBytes(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 7) ^ (i >> 9));
    return bytes;
}

} // namespace

TEST(QordataHash, PrintsTheNameHashAsEightHexDigits) {
    Result empty = run({"hash", ""});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "cde723a5\n");
    // Eight digits, the newline and the terminator take 10 of the 16 bytes; %08x keeps leading
    // zeros.
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08x\n", hashName("Map10.scb"));
    EXPECT_EQ(run({"hash", "Map10.scb"}).out, expected);
}

// The text that is hashed depends on location and prefix. Location 2 puts Win/ before the name,
// while 3 and the default add nothing; Patch: becomes a folder in front of that, giving
// Patch/Win/Map1.scb. Addon:2: stays outside the hash and turns into the readable folder
// ../DataAddonHash/2/.
TEST(QordataName, PrintsTheDataTreeName) {
    struct Case { std::vector<std::string> args; std::string expected; };
    const Case cases[] = {
        {{"name", "Map10.scb", "--location", "2"}, md5Hex("Win/Map10.scb")},
        {{"name", "Map10.scb", "--location", "3"}, md5Hex("Map10.scb")},
        {{"name", "Map10.scb"}, md5Hex("Map10.scb")},
        {{"name", "Patch:stage.stb"}, md5Hex("Patch/stage.stb")},
        {{"name", "--location", "2", "Patch:Map1.scb"}, md5Hex("Patch/Win/Map1.scb")},
        {{"name", "Addon:2:stage.stb"}, "../DataAddonHash/2/" + md5Hex("stage.stb")},
    };
    for (const Case& c : cases) {
        Result result = run(c.args);
        EXPECT_EQ(result.status, 0) << c.args[1];
        EXPECT_EQ(result.out, c.expected + "\n") << c.args[1];
    }
    // An add-on number with no name after it fails in the command, with status 1, and is not
    // refused as a bad command line.
    Result unknown = run({"name", "Addon:2"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("names no file"), std::string::npos) << unknown.err;
}

// Checks each packed file twice, with and without compression: first it is undone here with the
// engine's own functions, then by the unpack command. An error made alike in pack and unpack would
// pass the second check but not the first.
TEST_F(QordataFiles, PackThenUnpackGivesTheInputBackForEveryKind) {
    const std::vector<uint8_t> input = sampleBytes(100000);
    write("in.bin", input);
    for (const qordata::DataKind& kind : qordata::dataKinds()) {
        for (bool compress : {false, true}) {
            std::vector<std::string> flags = {"--kind", kind.extension};
            if (compress) flags.push_back("--compress");
            std::vector<std::string> pack = {"pack"}, unpack = {"unpack"};
            pack.insert(pack.end(), flags.begin(), flags.end());
            unpack.insert(unpack.end(), flags.begin(), flags.end());
            pack.insert(pack.end(), {path("in.bin"), path("packed.bin")});
            unpack.insert(unpack.end(), {path("packed.bin"), path("out.bin")});

            ASSERT_EQ(run(pack).status, 0) << kind.extension;
            // Only this copy is deciphered below; the file on disk stays scrambled for the unpack
            // run.
            std::vector<uint8_t> packed = read("packed.bin");
            EXPECT_NE(packed, input);
            // The packed file is exactly what a loader of the kind unscrambles (and inflates).
            decipherBuffer(kind.key, packed.data(), packed.size());
            if (compress) {
                // The stored size must match first, because the inflating call is given a buffer
                // of exactly the input's size.
                ASSERT_EQ(readStoredSize(packed.data(), packed.size()), input.size());
                std::vector<uint8_t> inflated(input.size());
                EXPECT_TRUE(inflateStoredInto(packed.data(), packed.size(), inflated.data(), inflated.size()));
                EXPECT_EQ(inflated, input);
            } else {
                EXPECT_EQ(packed, input);
            }

            Result result = run(unpack);
            ASSERT_EQ(result.status, 0) << kind.extension << result.err;
            EXPECT_EQ(read("out.bin"), input) << kind.extension << " compress " << compress;
        }
    }
}

// The asserted statuses matter here: read would also return nothing if out.bin had not been
// written.
TEST_F(QordataFiles, EmptyInputPacksAndUnpacks) {
    write("empty.bin", {});
    ASSERT_EQ(run({"pack", "--kind", "osb", "--compress", path("empty.bin"), path("packed.bin")}).status, 0);
    ASSERT_EQ(run({"unpack", "--kind", "osb", "--compress", path("packed.bin"), path("out.bin")}).status, 0);
    EXPECT_TRUE(read("out.bin").empty());
}

TEST_F(QordataFiles, ReportsBadArgumentsAndCorruptInput) {
    const std::vector<uint8_t> input = sampleBytes(5000);
    write("in.bin", input);
    ASSERT_EQ(run({"pack", "--kind", "scb", "--compress", path("in.bin"), path("good.bin")}).status, 0);
    std::vector<uint8_t> good = read("good.bin");

    // The damaged files fail in different ways: a stream that ends early, two bytes that are too
    // few for the size word, and bytes that were never packed.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
    write("truncated.bin", truncated);
    write("short.bin", {good[0], good[1]});
    std::vector<uint8_t> garbage = sampleBytes(300);
    write("garbage.bin", garbage);
    // A size word that claims one byte more than the stream holds.
    std::vector<uint8_t> wrongSize = good;
    // The size word is scrambled on disk, so it is deciphered, changed and enciphered again. 5000
    // is 0x1388 with 0x88 in byte 0, and adding one makes that 0x89, a size of 5001.
    decipherBuffer(qordata::findDataKind("scb")->key, wrongSize.data(), wrongSize.size());
    wrongSize[0] += 1;
    encipherBuffer(qordata::findDataKind("scb")->key, wrongSize.data(), wrongSize.size());
    write("wrongsize.bin", wrongSize);

    struct Case { std::vector<std::string> args; const char* errorWord; };
    const Case cases[] = {
        {{"pack", "--kind", "osb", path("missing.bin"), path("o.bin")}, "cannot open"},
        {{"unpack", "--kind", "osb", path("missing.bin"), path("o.bin")}, "cannot open"},
        {{"pack", "--kind", "osb", path("in.bin"), path("no/such/folder/o.bin")}, "cannot write"},
        {{"unpack", "--kind", "scb", "--compress", path("truncated.bin"), path("o.bin")}, "corrupt"},
        {{"unpack", "--kind", "scb", "--compress", path("short.bin"), path("o.bin")}, "corrupt"},
        {{"unpack", "--kind", "scb", "--compress", path("garbage.bin"), path("o.bin")}, "corrupt"},
        {{"unpack", "--kind", "scb", "--compress", path("wrongsize.bin"), path("o.bin")}, "corrupt"},
        {{"unpack", "--kind", "osb", "--compress", path("good.bin"), path("o.bin")}, "corrupt"},
    };
    // Each of these ends with status 1 and leaves standard output empty. The last case was packed
    // as scb and is unpacked as osb, so the wrong kind shows up as corrupt data.
    for (const Case& c : cases) {
        Result result = run(c.args);
        EXPECT_EQ(result.status, 1) << c.errorWord;
        EXPECT_NE(result.err.find(c.errorWord), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

TEST_F(QordataFiles, TheProgramExitsWithTheCommandsStatus) {
    write("in.bin", sampleBytes(1000));
    // std::system returns a wait status, not the exit code, so WEXITSTATUS takes the code out.
    // Anything but a normal exit gives -1, which matches no expected status.
    auto status = [](const std::string& command) {
        int raw = std::system((command + " 2>/dev/null").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    const std::string program = QORDATA_PROGRAM;
    EXPECT_EQ(status(program + " pack --kind bfb --compress " + path("in.bin") + " " + path("p.bin")), 0);
    EXPECT_EQ(status(program + " unpack --kind bfb --compress " + path("p.bin") + " " + path("o.bin")), 0);
    EXPECT_EQ(read("o.bin"), sampleBytes(1000));
    EXPECT_EQ(status(program + " unpack --kind bfb " + path("missing.bin") + " " + path("o.bin")), 1);
    // An unknown kind is a refused command line, 2, while the missing file above is a failed run,
    // 1.
    EXPECT_EQ(status(program + " pack --kind nope " + path("in.bin") + " " + path("o.bin")), 2);
    EXPECT_EQ(status(program + " pack --help >/dev/null"), 0);
}

TEST_F(QordataFiles, ShaderCompileReportsMessagesAndStatus) {
    const std::string good =
        "sampler2D tex : register(s0);\n"
        "float4 main(float2 uv : TEXCOORD0) : COLOR0 { return tex2D(tex, uv); }\n";
    const std::string bad = "float4 main() : COLOR0 { return float4(1, 0, 0, 1) }\n";
    std::ofstream(path("good.hlsl")) << good;
    std::ofstream(path("bad.hlsl")) << bad;

    Result ok = run({"shader", "compile", path("good.hlsl"), "--profile", "ps_2_0", "--output", path("good.bin")});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_FALSE(read("good.bin").empty());

    Result failed = run({"shader", "compile", path("bad.hlsl"), "--profile", "ps_2_0"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("(1,"), std::string::npos) << failed.err;

}

namespace {

// The commands that the tool's own help lists, with the subcommands of each.
std::vector<std::vector<std::string>> listedCommands(const std::vector<std::string>& parent) {
    // Calls itself for each command found, so shader is followed by shader compile. A command
    // whose help has no list of subcommands returns nothing, which ends the descent.
    std::vector<std::string> args = parent;
    args.push_back("--help");
    std::istringstream help(run(args).out);
    std::vector<std::vector<std::string>> commands;
    bool inList = false;
    for (std::string line; std::getline(help, line);) {
        if (line == "Subcommands:") inList = true;
        else if (line.empty()) inList = false;
        else if (inList) {
            std::vector<std::string> command = parent;
            // The name starts after an indent of two spaces and ends at the next space: for hash
            // that space is at position 6, so 6 - 2 = 4 characters are taken from position 2.
            command.push_back(line.substr(2, line.find(' ', 2) - 2));
            commands.push_back(command);
            std::vector<std::vector<std::string>> deeper = listedCommands(command);
            commands.insert(commands.end(), deeper.begin(), deeper.end());
        }
    }
    return commands;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

} // namespace

TEST(QordataCommandLine, EveryCommandAnswersHelpOnStandardOutput) {
    const std::vector<std::vector<std::string>> commands = listedCommands({});
    // If the help could not be read as a list, the loop below would check nothing and pass; the
    // minimum count rules that out.
    ASSERT_GE(commands.size(), 8u); // hash, name, pack, unpack, shader, shader compile, osb, bfb
    for (const std::vector<std::string>& command : commands) {
        for (const char* flag : {"--help", "-h"}) {
            std::vector<std::string> args = command;
            args.push_back(flag);
            Result result = run(args);
            EXPECT_EQ(result.status, 0) << joined(args);
            // The trailing space makes sure that the whole command name stands there, not a longer
            // word that begins with it.
            EXPECT_NE(result.out.find("Usage: qordata " + joined(command) + " "), std::string::npos) << result.out;
            EXPECT_TRUE(result.err.empty()) << result.err;
        }
    }
    Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // isdigit needs a value in the range of unsigned char, and a plain char may be negative.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.out[0]))) << version.out;
    EXPECT_EQ(version.out.back(), '\n');
}

// These lines are wrong in their form, so the status is 2 and not the 1 of a failed run. The usage
// shown belongs to the deepest command that was recognised: shader assemble gets the usage of
// shader, while shader compile without --profile gets its own.
TEST(QordataCommandLine, BadCommandLinesGiveTheCommandsUsageOnStandardErrorAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string usage;   // whose usage is shown
        std::string message; // a word of the message
    };
    const Case cases[] = {
        {{}, "qordata", "command"},
        {{"frobnicate"}, "qordata", "frobnicate"},
        {{"--frobnicate"}, "qordata", "--frobnicate"},
        {{"hash"}, "qordata hash", "TEXT"},
        {{"hash", "a", "b"}, "qordata hash", "b"},
        {{"name", "Map10.scb", "--location", "1"}, "qordata name", "--location"},
        {{"name", "Map10.scb", "--location"}, "qordata name", "--location"},
        {{"pack", "--kind", "xyz", "in", "out"}, "qordata pack", "xyz"},
        {{"pack", "in", "out"}, "qordata pack", "--kind"},
        {{"pack", "--kind", "osb", "in"}, "qordata pack", "OUT"},
        {{"unpack", "--kind", "osb", "--frobnicate", "in", "out"}, "qordata unpack", "--frobnicate"},
        {{"shader"}, "qordata shader", "subcommand"},
        {{"shader", "assemble", "a.hlsl"}, "qordata shader", "assemble"},
        {{"shader", "compile", "a.hlsl"}, "qordata shader compile", "--profile"},
        {{"osb", "in.json"}, "qordata osb", "OUT"},
        {{"osb", "in.json", "out.osb", "--frobnicate"}, "qordata osb", "--frobnicate"},
        {{"bfb", "font.ttf", "--size", "twelve", "--output", "f.bfb"}, "qordata bfb", "--size"},
        {{"bfb", "font.ttf", "--size", "12", "--texture-width", "-1", "--output", "f.bfb"}, "qordata bfb", "--texture-width"},
    };
    for (const Case& c : cases) {
        Result result = run(c.args);
        EXPECT_EQ(result.status, 2) << joined(c.args);
        EXPECT_TRUE(result.out.empty()) << joined(c.args);
        EXPECT_NE(result.err.find("Usage: " + c.usage + " "), std::string::npos) << joined(c.args) << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << joined(c.args) << "\n" << result.err;
    }
}

// Checks the adapter for commands that read their own words: passThrough wraps the runner, the
// runner receives the command's name and all the words after it, and its return value ends up in
// context.status.
TEST(QordataCommandLine, APassedThroughCommandGetsItsWordsInOrderAndKeepsItsStatus) {
    // A static can be used in the lambda without a capture, which keeps the lambda convertible to
    // a plain function pointer.
    static std::vector<std::string> seen;
    auto runner = [](const std::vector<std::string>& args, std::ostream& out, std::ostream&) {
        seen = args;
        out << "ran\n";
        return 1;
    };
    std::ostringstream out, err;
    qordata::CommandContext context{out, err};
    CLI::App app("test", "qordata");
    qordata::passThrough(runner)(*app.add_subcommand("old", "a command in the old style"), context);
    // Read from the back, the words are old --level=3 a.json --raw b.bin. The options must keep
    // their places among the other words, and --level=3 must stay one word.
    app.parse(std::vector<std::string>{"b.bin", "--raw", "a.json", "--level=3", "old"}); // last first
    EXPECT_EQ(seen, (std::vector<std::string>{"old", "--level=3", "a.json", "--raw", "b.bin"}));
    EXPECT_EQ(context.status, 1);
    EXPECT_EQ(out.str(), "ran\n");
}
