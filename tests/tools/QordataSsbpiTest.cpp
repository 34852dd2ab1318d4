/*
 * Packs a PNG, an image list and an extra block with the ssbpi command, then takes the file apart
 * with the engine's parser. The parsed contents give offsets and lengths into the file's bytes, so
 * the checks index the same vector that was parsed. The embedded image list is read back by the
 * player's own name reader.
 */
#include "tools/QordataSsbpi.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorResSSBPI.h"
#include "platform/gpu/PngImage.h"
#include "platform/ssplayer/SsResourceManager.h"
#include "tools/QordataCommand.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

TEST(QordataSsbpi, TheCommandPacksPngTexturesTheImageNamesAndTheExtraBlock) {
    const TempFolder folder("qordata-ssbpi");
    gpu::PngImage image;
    image.width = 2;
    image.height = 1;
    image.argb = {0xff112233u, 0x80445566u};
    ASSERT_TRUE(gpu::writePng((folder / "hero.png").string(), image));
    std::ofstream(folder / "hero.json") << R"({
        "images": ["parts/hero.png"],
        "textures": [{"png": "hero.png", "image": "parts/hero.png", "key": 7}],
        "extra": [1, 2, 3]
    })";
    std::ostringstream out, err;
    ASSERT_EQ(qordata::runCommand({"ssbpi", (folder / "hero.json").string(), (folder / "hero.ssbpi").string()}, out,
                                  err),
              0)
        << err.str();
    std::ifstream in(folder / "hero.ssbpi", std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::optional<QorResSSBPI::Contents> contents = QorResSSBPI::parse(bytes);
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->textures.size(), 1u);
    const QorResSSBPI::Texture& t = contents->textures[0];
    // The texture is keyed by the file name alone, without the parts/ folder; the image list
    // checked below keeps the full path.
    EXPECT_EQ(t.imageNameHash, hashName("hero.png"));
    EXPECT_EQ(t.key, 7u);
    EXPECT_EQ(t.width, 2u);
    EXPECT_EQ(t.pixels.length, 8u);
    // Texels are little-endian ARGB words, so 0xff112233 begins with its blue byte.
    EXPECT_EQ(bytes[t.pixels.offset], 0x33);
    EXPECT_EQ(contents->extra.length, 3u);
    EXPECT_EQ(bytes[contents->extra.offset + 2], 3);
    const std::span<const uint8_t> ssbp(bytes.data() + contents->ssbp.offset, contents->ssbp.length);
    EXPECT_EQ(ss::ResourceManager::parseImageNames(ssbp), (std::vector<std::string>{"parts/hero.png"}));

    // With the output path left out the command must fail.
    EXPECT_NE(qordata::runCommand({"ssbpi", "only-one"}, out, err), 0);
}

} // namespace
