/*
 * Runs the osb command on a small description and checks the block it writes, word by word, at
 * fixed offsets. The same input is written scrambled and raw, so unpacking the first must give the
 * second, and the layout checks then read the raw bytes. Faulty descriptions go straight to the
 * block builder, except for broken JSON, which has to pass through the command.
 */
#include "tools/QordataOsb.h"

#include "engine/core/QorHashName.h"
#include "platform/gpu/PngImage.h"
#include "tests/tools/QordataFixture.h"
#include "tools/QordataPack.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

using nlohmann::json;

namespace {

// Reads a little-endian word: the bytes 33 22 11 ff give 0xff112233. The top byte is widened
// before its shift because a byte promotes to a signed int, which 0x80 << 24 would overflow. The
// caller keeps at + 3 inside the block.
uint32_t word(const std::vector<uint8_t>& b, uint32_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

class QordataOsb : public QordataFixture {
protected:
    QordataOsb() : QordataFixture("qordata-osb") {}
};

TEST_F(QordataOsb, TheCommandWritesTheScrambledStoredFormWithPngTexels) {
    gpu::PngImage image;
    image.width = 2;
    image.height = 1;
    // One opaque and one half-transparent texel, so a swapped order or a changed alpha would show.
    image.argb = {0xff112233u, 0x80445566u};
    ASSERT_TRUE(gpu::writePng(path("hero.png"), image));
    writeText("hero.json", R"({
        "form": "long",
        "textures": [{"name": "diffuse", "png": "hero.png"}],
        "labels": [{"name": "walk", "length": 12}]
    })");
    ASSERT_EQ(run({"osb", path("hero.json"), path("hero.osb")}), 0);
    ASSERT_EQ(run({"osb", path("hero.json"), path("hero.raw"), "--raw"}), 0);

    std::string error;
    std::optional<std::vector<uint8_t>> unpacked =
        qordata::unpackData(readBytes("hero.osb"), *qordata::findDataKind("osb"), true, error);
    ASSERT_TRUE(unpacked) << error;
    const std::vector<uint8_t> block = readBytes("hero.raw");
    EXPECT_EQ(*unpacked, block);

    ASSERT_EQ(word(block, 0), 96u);
    // One label record, then the texture record at the end of the sequence part.
    EXPECT_EQ(word(block, 96 + 4), hashName("walk"));
    // The word at 76 leads to the texture record. The 96 bytes in front and one 28-byte label
    // record put it at 124.
    const uint32_t record = word(block, 76);
    EXPECT_EQ(record, 96u + 28u);
    EXPECT_EQ(block[56], 1);
    // Byte size of the texels: 2 x 1 x 4.
    EXPECT_EQ(word(block, record + 4), 8u);
    EXPECT_EQ(word(block, record + 8), hashName("diffuse"));
    EXPECT_EQ(word(block, record + 12), 2u);
    EXPECT_EQ(word(block, record + 16), 1u);
    // The record's first word is itself an offset from the start of the block, hence the nested
    // read.
    EXPECT_EQ(word(block, word(block, record)), 0xff112233u);
    EXPECT_EQ(word(block, word(block, record) + 4), 0x80445566u);
}

TEST_F(QordataOsb, FaultsOfTheDescriptionAreReported) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"form": "middle"})", "\"form\""},
        {R"({"form": "long", "palette": [[1]]})", "long-palette"},
        {R"({"textures": [{"png": "absent.png"}]})", "cannot read PNG"},
        {R"({"shaders": [{"name": "broken", "stage": "pixel", "source": "float4 main() : COLOR0 { return nope; }"}]})",
         "does not compile"},
        {R"({"labels": [{"name": "a"}, {"name": "a"}]})", "same name hash"},
        {R"({"labels": [{"name": "a", "parts": [{"name": "p", "recordSize": 40}]}]})", "record size"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The folder is passed so that file names in a description can be resolved; absent.png was
        // not written there.
        EXPECT_FALSE(qordata::buildOsbBlock(json::parse(c.json), folder_.string(), error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    writeText("bad.json", "{ not json");
    std::string err;
    EXPECT_EQ(run({"osb", path("bad.json"), path("bad.osb")}, &err), 1);
    EXPECT_NE(err.find("not valid JSON"), std::string::npos);
}

} // namespace
