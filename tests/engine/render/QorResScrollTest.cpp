/*
 * Follows a scroll map from its JSON description to a running scroll: the tools build a block,
 * QorResScroll parses it, the loader records its textures, and QorSScrollEng makes a scroll from
 * the loader in its stage record. The tests either change the description before building or
 * damage the finished bytes, and the last two cover the tools on their own. Loads that are to
 * record commands run between begin and submit of a RecordingGraphics.
 */
#include "engine/render/QorResScroll.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSScrollEng.h"
#include "tests/engine/render/ScrollTestSupport.h"
#include "tests/support/recording/RecordingBackEnd.h"
#include "tools/QordataPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using scrolltest::json;
using testing::ElementsAre;

namespace {

// Reads a little-endian word. The bytes are widened to unsigned before the shift, since a byte of
// 0x80 or more shifted by 24 would run into the sign of an int. All four bytes must lie inside the
// vector; nothing here checks it.
uint32_t word(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
// The counterpart of word, lowest byte first: a 3 is stored as 03 00 00 00. It overwrites in place
// and never grows the vector.
void putWord(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(QorResScroll, TexturesFollowVersionPaletteRowsAndNormalMap) {
    struct Case {
        uint32_t version;
        uint32_t paletteRows;
        bool normal;
        int32_t paletteHeight;  // -1: no palette texture
    };
    // Version 131 ignores its five palette rows, while 132 makes a texture of them whose height is
    // rounded up to a power of two, 5 to 8. One row stays at 1, and zero rows give no palette at
    // any version.
    const Case cases[] = {{131, 5, false, -1}, {132, 5, false, 8}, {140, 1, true, 1}, {140, 0, false, -1}};
    for (const Case& c : cases) {
        RecordingGraphics gfx;
        json d = scrolltest::baseMap();
        d["version"] = c.version;
        d["palette"] = json::array();
        for (uint32_t r = 0; r < c.paletteRows; ++r) d["palette"].push_back({0xff000000u + r});
        if (c.normal) d["normalMap"] = scrolltest::chipTexture(64, 32, 16, 16);
        gfx.begin();
        QorResUpdaterLoadSCB::SPtr loader = scrolltest::loadBlock(scrolltest::scbBlock(d));
        gfx.submit();
        ASSERT_TRUE(loader->resource && loader->resource->ready) << c.version;
        EXPECT_EQ(loader->failed, 0);
        const QorSGraEng::QorTextureSet& set = *loader->resource->textures;
        std::vector<uint32_t> keys;
        for (const auto& [key, texture] : set.textures) keys.push_back(key);
        std::vector<uint32_t> expected = {hashName("diffuse")};
        if (c.normal) expected.push_back(hashName("normal"));
        if (c.paletteHeight > 0) expected.push_back(hashName("PALETTE"));
        // The keys are hashes, whose order has nothing to do with the names, so the expected ones
        // are sorted to match the order in which the set hands them out.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected) << c.version;
        const std::vector<std::string> creates = gfx.backEnd().streamOf(QorGraCmd::kCreateTex);
        ASSERT_EQ(creates.size(), expected.size());
        if (c.paletteHeight > 0) {
            // The palette: dynamic, 256 wide, a power of two high, its rows written at the top.
            EXPECT_THAT(creates.back(), testing::EndsWith(" 1 0 256 " + std::to_string(c.paletteHeight) + " 1"));
            const RecordedCmd* write = gfx.backEnd().last(QorGraCmd::kWriteTex);
            // A row is 256 colours of four bytes, which makes 1024. Five rows write 5120 bytes,
            // although the texture is eight rows high.
            EXPECT_EQ(write->bytes.size(), 1024u * c.paletteRows);
            EXPECT_EQ(write->words[write->words.size() - 1], int64_t(c.paletteRows));
        }
    }
}

TEST(QorResScroll, TextureWritesTakeTheFormatsSizeAndPicturesAreStoredBottomRowFirst) {
    RecordingGraphics gfx;
    json d = scrolltest::baseMap();
    // A1RGB5, two bytes a texel, given as raw bytes: rows 0 and 1 of a 64 x 2 picture.
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 128; ++x) raw.push_back(static_cast<uint8_t>(y == 0 ? 0xaa : 0x55));
    d["texture"] = {{"format", 2}, {"width", 64}, {"height", 2}, {"bytes", raw}};
    const std::vector<uint8_t> block = scrolltest::scbBlock(d);
    // The word at offset 76 is the size of the scroll data and so also the place where the pixels
    // begin.
    const uint32_t pixels = word(block, 76);
    EXPECT_EQ(block.size(), pixels + 64u * 2 * 2);
    EXPECT_EQ(block[pixels], 0x55);  // the picture's bottom row comes first
    EXPECT_EQ(block.back(), 0xaa);
    gfx.begin();
    QorResUpdaterLoadSCB::SPtr loader = scrolltest::loadBlock(block);
    gfx.submit();
    ASSERT_TRUE(loader->resource->data);
    // The resource keeps the scroll data alone; the pixels behind it are handed to the texture and
    // not held.
    EXPECT_EQ(loader->resource->data->size, pixels);
    EXPECT_EQ(gfx.backEnd().last(QorGraCmd::kWriteTex)->bytes.size(), 256u);

    // A chip at picture row 16 of a 32-texel picture has its top edge half way up the texture.
    const std::vector<uint8_t> base = scrolltest::scbBlock(scrolltest::baseMap());
    const uint32_t defs = word(base, 28);
    float u = 0.0f, v = 0.0f;
    // A chip definition takes eight bytes, u and then v as floats. In a picture four chips wide
    // and two high, chip 5 is column 1 of row 1, which gives 1/4 and 1/2.
    const uint32_t chip5u = word(base, defs + 8 * 5), chip5v = word(base, defs + 8 * 5 + 4);
    // Copying the bits turns the word into a float without reading it through a pointer of the
    // wrong type.
    std::memcpy(&u, &chip5u, 4);
    std::memcpy(&v, &chip5v, 4);
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST(QorResScroll, BadFilesLeaveTheResourceReadyWithoutDataAndNoScroll) {
    const std::vector<uint8_t> good = scrolltest::scbBlock(scrolltest::baseMap());
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each edit hits a fresh copy of a good block. Two are only just too long: a normal map placed
    // four bytes before the end, and three palette rows, 3072 bytes, placed where 2048 are left.
    // Others set a high byte, such as the 0x40 that makes the texture size more than a billion.
    const Case cases[] = {
        {"short header", [](std::vector<uint8_t>& b) { b.resize(100); }},
        {"zero chip width", [](std::vector<uint8_t>& b) { b[16] = 0; }},
        {"chip height not a power of two", [](std::vector<uint8_t>& b) { b[17] = 12; }},
        {"zero block height", [](std::vector<uint8_t>& b) { b[21] = 0; }},
        {"pixels cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }},
        {"unknown texture format", [](std::vector<uint8_t>& b) { b[84] = 9; }},
        {"texture larger than the file", [](std::vector<uint8_t>& b) { b[75] = 0x40; }},
        {"normal map beyond the end", [](std::vector<uint8_t>& b) { putWord(b, 80, static_cast<uint32_t>(b.size()) - 4); }},
        {"palette rows beyond the end", [](std::vector<uint8_t>& b) { putWord(b, 112, 3); putWord(b, 116, static_cast<uint32_t>(b.size()) - 2048); }},
        {"scroll data larger than the file", [](std::vector<uint8_t>& b) { putWord(b, 76, 0x7fffffff); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        EXPECT_FALSE(QorResScroll::parse(bad).has_value()) << c.what;
        QorResUpdaterLoadSCB::SPtr loader = scrolltest::loadBlock(bad, 0x5cb0100u);
        ASSERT_TRUE(loader->resource) << c.what;
        // A bad block still counts as finished, so ready says nothing about success; the missing
        // data is what stops createScroll below.
        EXPECT_EQ(loader->resource->ready, 1) << c.what;
        EXPECT_EQ(loader->failed, 1) << c.what;
        EXPECT_FALSE(loader->resource->data) << c.what;

        QorSScrollEng engine;
        QorObject::SPtr record[3];
        engine.setStageRecord(record);
        // The record takes its own reference to the loader, and the engine finds it through this
        // slot.
        record[QorSScrollEng::kLoaderSlot] = loader.get();
        EXPECT_EQ(engine.createScroll(1.0f, 0.0f), nullptr) << c.what;
        EXPECT_FALSE(record[QorSScrollEng::kScrollSlot]) << c.what;
    }
    EXPECT_TRUE(QorResScroll::parse(good).has_value());
}

TEST(QorSScrollEng, CreatesAScrollOnlyWhenTheWindowFitsSixteenBitIndices) {
    QorSScrollEng engine;
    QorObject::SPtr record[3];
    EXPECT_EQ(engine.createScroll(1.0f, 0.0f), nullptr);  // no stage record
    engine.setStageRecord(record);
    EXPECT_EQ(engine.createScroll(1.0f, 0.0f), nullptr);  // no loader
    // With four corners to a quad, 11664 quads need 46656 vertices, which 16 bits can number;
    // 46656 quads would need 186624.
    struct Case {
        uint32_t chipSide;
        bool built;
    };
    // 864 / 8 = 108 chips a side (11664 quads) fit; 864 / 4 = 216 (46656) do not.
    for (const Case& c : {Case{16, true}, Case{8, true}, Case{4, false}}) {
        json d = scrolltest::baseMap();
        d["chip"] = {{"width", c.chipSide}, {"height", c.chipSide}};
        // The returned loader is a temporary that lives to the end of this statement, long enough
        // for the record to take its reference.
        record[QorSScrollEng::kLoaderSlot] = scrolltest::loadBlock(scrolltest::scbBlock(d)).get();
        QorScroll* scroll = engine.createScroll(2.0f, 1.0f);
        EXPECT_EQ(scroll != nullptr, c.built) << c.chipSide;
        // The slot is not looked at in the refused case, since the scroll of the case before may
        // still be in it.
        if (scroll == nullptr) continue;
        EXPECT_EQ(record[QorSScrollEng::kScrollSlot].get(), scroll);
        EXPECT_EQ(scroll->viewSize, 864);
        EXPECT_EQ(scroll->layers[0]->chipObject->chipCount(), uint32_t(864 / c.chipSide) * (864 / c.chipSide));
    }
}

TEST(QordataScb, PackedFilesUnpackToTheBlockAndBadDescriptionsSayWhy) {
    const json d = scrolltest::baseMap();
    std::string error;
    const std::optional<std::vector<uint8_t>> file = qordata::buildScbFile(d, "", error);
    ASSERT_TRUE(file) << error;
    std::optional<std::vector<uint8_t>> unpacked = qordata::unpackData(*file, *qordata::findDataKind("scb"), true, error);
    ASSERT_TRUE(unpacked) << error;
    // The packed file has to give back exactly the block that is built without packing, byte for
    // byte.
    EXPECT_EQ(*unpacked, scrolltest::scbBlock(d));

    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* message;
    };
    // The messages all differ, so text left in error by an earlier case can't satisfy a later one.
    const Case cases[] = {
        {"size", [](json& j) { j["chip"]["width"] = 12; }, "power of two"},
        {"legend", [](json& j) { j["layers"][0]["rows"] = {"01x3", "4567"}; }, "no legend entry for 'x'"},
        {"blocks", [](json& j) { j["layers"][0]["rows"] = {"012", "456"}; }, "whole blocks"},
        {"command", [](json& j) { j["events"] = {{{"id", 1}, {"commands", {{{"op", "jump"}}}}}}; }, "unknown command"},
        {"texture", [](json& j) { j.erase("texture"); }, "needs a \"texture\""},
    };
    for (const Case& c : cases) {
        json broken = d;
        c.edit(broken);
        EXPECT_FALSE(qordata::buildScbBlock(broken, "", error)) << c.what;
        EXPECT_THAT(error, testing::HasSubstr(c.message)) << c.what;
    }
}

TEST(QordataScb, ASizedMapWithStampsWritesWhatItsFullRowsWrite) {
    // Composed: a 4 by 6 map of '0' with the base rows at the bottom-left, a stamp at column 2,
    // row 4 whose space keeps the fill; rooms and a trigger grid sized and stamped the same way.
    json composed = scrolltest::baseMap();
    composed["size"] = {{"width", 6}, {"height", 6}};
    composed["layers"][0]["fill"] = "0";
    // A stamp's x and y give its bottom-left corner with y counted from the bottom, but its rows
    // are written top first. So "7 " lands in row 5 and "66" in row 4, both from column 2 on.
    composed["layers"][0]["stamps"] = {{{"name", "ledge"}, {"x", 2}, {"y", 4}, {"rows", {"7 ", "66"}}}};
    // In the number grids null plays the part of the space and keeps the fill. The lower row of
    // the stamp covers row 0, which becomes 1, 2, 2, and the upper one makes row 1 read 1, 2, 1.
    composed["rooms"] = {{"size", {{"width", 3}, {"height", 3}}}, {"fill", 1},
                         {"stamps", {{{"name", "hall"}, {"x", 1}, {"y", 0}, {"rows", {{2, nullptr}, {2, 2}}}}}}};
    // Without a fill the rest of the grid is 0, and the single 5 goes to the bottom-left cell.
    composed["triggers"] = {{{"size", {{"width", 3}, {"height", 3}}}, {"rows", {{5}}}}};

    json full = scrolltest::baseMap();
    full["layers"][0]["rows"] = {"007000", "006600", "012300", "456700", "012300", "456700"};
    full["rooms"] = {{"rows", {{1, 1, 1}, {1, 2, 1}, {1, 2, 2}}}};
    full["triggers"] = {{{"rows", {{0, 0, 0}, {0, 0, 0}, {5, 0, 0}}}}};
    EXPECT_EQ(scrolltest::scbBlock(composed), scrolltest::scbBlock(full));

    struct Case {
        const char* what;
        std::function<void(json&)> edit;
    };
    // The stamp is two by two on a map of six by six, so x or y of 5 would need column or row 6,
    // one past the last. A negative x is refused and not clipped.
    const Case cases[] = {
        {"stamp past the right edge", [](json& j) { j["layers"][0]["stamps"][0]["x"] = 5; }},
        {"stamp past the top", [](json& j) { j["layers"][0]["stamps"][0]["y"] = 5; }},
        {"stamp left of the map", [](json& j) { j["layers"][0]["stamps"][0]["x"] = -1; }},
        {"rows taller than the size", [](json& j) { j["size"]["height"] = 2; }},
    };
    std::string error;
    for (const Case& c : cases) {
        json broken = composed;
        c.edit(broken);
        EXPECT_FALSE(qordata::buildScbBlock(broken, "", error)) << c.what;
        EXPECT_THAT(error, testing::HasSubstr("reach past the map's \"size\"")) << c.what;
    }
}

} // namespace
