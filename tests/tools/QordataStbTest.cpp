/*
 * Writes a map description with the stb command and reads it back through the engine's set data
 * loader. The scrambled file must unpack to the raw one before its layers, objects and labels are
 * examined. Descriptions that break a rule are given to the builder directly, and a missing input
 * file is tried through the command.
 */
#include "tools/QordataStb.h"

#include "engine/render/QorResSetData.h"
#include "tests/tools/QordataFixture.h"
#include "tools/QordataPack.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

class QordataStb : public QordataFixture {
protected:
    QordataStb() : QordataFixture("qordata-stb") {}
};

TEST_F(QordataStb, TheCommandWritesTheScrambledFileThatTheLoaderReads) {
    // The object at x 500 is listed before the one at x 100, so the order of the records shows
    // whether the writer sorted them. Their types use both spellings, a pair of numbers and a
    // hexadecimal text.
    std::ofstream(path("map.json")) << R"({
        "scroll": "Map01.scb",
        "labels": [{"name": "Start0", "x": 64, "y": 32}],
        "layers": [{"name": "COMMON", "objects": [{"type": [1, 12], "x": 500, "params": [1, 2, 3, 4]},
                                                  {"type": "0x00060002", "x": 100, "respawn": 1}]}]
    })";
    ASSERT_EQ(run({"stb", path("map.json"), path("map.stb")}), 0);
    ASSERT_EQ(run({"stb", path("map.json"), path("map.raw"), "--raw"}), 0);
    std::string error;
    std::optional<std::vector<uint8_t>> unpacked =
        qordata::unpackData(readBytes("map.stb"), *qordata::findDataKind("stb"), false, error);
    ASSERT_TRUE(unpacked) << error;
    EXPECT_EQ(*unpacked, readBytes("map.raw"));

    std::optional<QorResSetData::Contents> contents = QorResSetData::parse(*unpacked);
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->layers.size(), 1u);
    // Sorted by x between the two bounding records.
    QorResSetData set("map.stb");
    // The loader takes a shared buffer, so the unpacked bytes are copied into one of the same
    // size; the contents parsed from them describe the copy equally well.
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(unpacked->size())));
    std::copy(unpacked->begin(), unpacked->end(), buffer->data);
    set.build(buffer, *contents);
    const QorResSetData::Layer& layer = contents->layers[0];
    // Two objects and the two bounding records; the real objects are at 1 and 2.
    ASSERT_EQ(layer.objectCount, 4u);
    EXPECT_EQ(set.typeIdAt(layer, 1), 0x00060002u);
    // The pair fills the high and low 16 bits: 1 and 12 give 0x0001000c.
    EXPECT_EQ(set.typeIdAt(layer, 2), 0x0001000cu);
    // Parameters count from 0, so param3 is the fourth.
    EXPECT_EQ(set.placementAt(layer, 2).param3, 4);
    EXPECT_STREQ(set.getScrollFileName(), "Map01.scb");
    EXPECT_FLOAT_EQ(set.findLabel("Start0")->x, 64.0f);
}

TEST_F(QordataStb, DescriptionsThatCannotBeWrittenSayWhy) {
    // The numbers lie past their fields: 70000 does not fit 16 bits and 300 does not fit a byte.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"layers": [{"name": "A", "objects": [{"type": [1, 70000]}]}]})", "16 bits"},
        {R"({"layers": [{"name": "A", "recordSize": 28}]})", "recordSize"},
        {R"({"layers": [{"name": "A", "objects": [{"type": 1, "flags": 300}]}]})", "bytes"},
        {R"({"labels": [{"name": "Start0"}, {"name": "Start0"}]})", "share"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(qordata::buildStbBlock(nlohmann::json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string err;
    EXPECT_NE(run({"stb", path("absent.json"), path("out.stb")}, &err), 0);
    EXPECT_NE(err.find("cannot open"), std::string::npos);
}

} // namespace
