#include "tools/QordataCommand.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorMd5.h"
#include "engine/storage/QorStoredBlock.h"
#include "engine/storage/QorStreamCipher.h"
#include "tools/QordataPack.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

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
    std::vector<uint8_t> read(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder folder_{"qordata"};
};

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
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08x\n", hashName("Map10.scb"));
    EXPECT_EQ(run({"hash", "Map10.scb"}).out, expected);
    EXPECT_EQ(run({"hash"}).status, 1);
}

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
    for (std::vector<std::string> bad : {std::vector<std::string>{"name"}, {"name", "x", "--location", "1"},
                                         {"name", "Addon:2"}, {"name", "x", "--location"}}) {
        Result result = run(bad);
        EXPECT_EQ(result.status, 1);
        EXPECT_FALSE(result.err.empty());
    }
}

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
            std::vector<uint8_t> packed = read("packed.bin");
            EXPECT_NE(packed, input);
            // The packed file is exactly what a loader of the kind unscrambles (and inflates).
            decipherBuffer(kind.key, packed.data(), packed.size());
            if (compress) {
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

    std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
    write("truncated.bin", truncated);
    write("short.bin", {good[0], good[1]});
    std::vector<uint8_t> garbage = sampleBytes(300);
    write("garbage.bin", garbage);
    // A size word that claims one byte more than the stream holds.
    std::vector<uint8_t> wrongSize = good;
    decipherBuffer(qordata::findDataKind("scb")->key, wrongSize.data(), wrongSize.size());
    wrongSize[0] += 1;
    encipherBuffer(qordata::findDataKind("scb")->key, wrongSize.data(), wrongSize.size());
    write("wrongsize.bin", wrongSize);

    struct Case { std::vector<std::string> args; const char* errorWord; };
    const Case cases[] = {
        {{"pack", "--kind", "xyz", path("in.bin"), path("o.bin")}, "unknown kind"},
        {{"pack", "--kind", "osb", path("missing.bin"), path("o.bin")}, "cannot open"},
        {{"unpack", "--kind", "osb", path("missing.bin"), path("o.bin")}, "cannot open"},
        {{"pack", "--kind", "osb", path("in.bin"), path("no/such/folder/o.bin")}, "cannot write"},
        {{"pack", path("in.bin"), path("o.bin")}, "--kind"},
        {{"pack", "--kind", "osb", path("in.bin")}, "IN and OUT"},
        {{"unpack", "--kind", "scb", "--compress", path("truncated.bin"), path("o.bin")}, "corrupt"},
        {{"unpack", "--kind", "scb", "--compress", path("short.bin"), path("o.bin")}, "corrupt"},
        {{"unpack", "--kind", "scb", "--compress", path("garbage.bin"), path("o.bin")}, "corrupt"},
        {{"unpack", "--kind", "scb", "--compress", path("wrongsize.bin"), path("o.bin")}, "corrupt"},
        {{"unpack", "--kind", "osb", "--compress", path("good.bin"), path("o.bin")}, "corrupt"},
        {{"frobnicate"}, "unknown command"},
        {{}, "no command"},
    };
    for (const Case& c : cases) {
        Result result = run(c.args);
        EXPECT_EQ(result.status, 1) << c.errorWord;
        EXPECT_NE(result.err.find(c.errorWord), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

TEST_F(QordataFiles, TheProgramExitsWithStatusOneOnError) {
    write("in.bin", sampleBytes(1000));
    auto status = [](const std::string& command) {
        int raw = std::system((command + " 2>/dev/null").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    const std::string program = QORDATA_PROGRAM;
    EXPECT_EQ(status(program + " pack --kind bfb --compress " + path("in.bin") + " " + path("p.bin")), 0);
    EXPECT_EQ(status(program + " unpack --kind bfb --compress " + path("p.bin") + " " + path("o.bin")), 0);
    EXPECT_EQ(read("o.bin"), sampleBytes(1000));
    EXPECT_EQ(status(program + " unpack --kind bfb " + path("missing.bin") + " " + path("o.bin")), 1);
    EXPECT_EQ(status(program + " pack --kind nope " + path("in.bin") + " " + path("o.bin")), 1);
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

    EXPECT_EQ(run({"shader", "assemble", path("good.hlsl")}).status, 1);
}
