/*
 * Builds small object sets with the set writer and checks that QorResSetData reads them back, both
 * from memory and through the storage engine. A JSON description goes through qordata into a block
 * of bytes, a loader turns the block into a resource, and the tests query its labels, layers and
 * placements. Damaged copies of the same block show which faults refuse the whole set and which
 * lose only a single answer. Each test that makes a loader declares the resource pool before it,
 * so the pool also outlives the loader.
 */
#include "engine/render/QorResSetData.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSStorageEng.h"
#include "tests/engine/render/BufferTestSupport.h"
#include "tests/engine/storage/StorageTestFolder.h"
#include "tools/QordataStb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

using nlohmann::json;

namespace {

// The set leaves out many fields on purpose, so the defaults are covered too. COMMON lists its
// objects in falling x, which makes the writer's sorting visible, and EPISODE_1 names a type it
// never places and asks for shorter records.
json stageSet() {
    return json::parse(R"({
        "scroll": "Map01.scb",
        "labels": [{"name": "Start0", "x": 120.5, "y": -48, "flags": 3},
                   {"name": "Boss", "x": 4000}, {"name": "Door1", "y": 7}, {"name": "Door2"}],
        "layers": [
            {"name": "COMMON", "objects": [
                {"type": [6, 2], "x": 300, "y": 10, "respawn": 1, "flags": 1, "params": [1, 2, 3, 4]},
                {"type": [1, 12], "x": 100}]},
            {"name": "EPISODE_1", "recordSize": 32, "types": [[1, 12], [7, 1]], "objects": [
                {"type": [7, 1], "x": 50, "params": [5, 6, 7, 8]}]}
        ]
    })");
}

// EXPECT is used because an ASSERT can't return from a function that yields a value. When the
// writer fails, the error is reported and the caller goes on with an empty block.
std::vector<uint8_t> blockOf(const json& d) {
    std::string error;
    std::optional<std::vector<uint8_t>> block = qordata::buildStbBlock(d, error);
    EXPECT_TRUE(block.has_value()) << error;
    return block.value_or(std::vector<uint8_t>());
}

// With a buffer given, the loader parses inside its constructor and makes no storage request, so
// callers can check the result at once, without stepping tasks.
QorResUpdaterLoadSTB::SPtr loadFromMemory(const std::vector<uint8_t>& block) {
    return QorResUpdaterLoadSTB::SPtr(new QorResUpdaterLoadSTB(hashName("map01.stb"), bufferOf(block)));
}

TEST(QorResSetData, TheInMemoryLoaderKeepsLayersLabelsAndTheScrollName) {
    QorSResPool pool;
    QorResUpdaterLoadSTB::SPtr loader = loadFromMemory(blockOf(stageSet()));
    EXPECT_FALSE(loader->request);
    EXPECT_EQ(loader->failed, 0);
    QorResSetData& set = *loader->resource;
    ASSERT_EQ(set.ready, 1);
    ASSERT_TRUE(set.data);
    EXPECT_EQ(set.header, set.data->data);
    EXPECT_STREQ(set.getScrollFileName(), "Map01.scb");

    std::optional<QorResSetData::Label> start = set.findLabel("Start0");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->nameHash, hashName("Start0"));
    EXPECT_FLOAT_EQ(start->x, 120.5f);
    EXPECT_FLOAT_EQ(start->y, -48.0f);
    EXPECT_EQ(start->flags, 3u);
    for (const char* name : {"Boss", "Door1", "Door2"}) EXPECT_TRUE(set.findLabel(name)) << name;
    EXPECT_FALSE(set.findLabel("Start1"));

    // The writer sorts by x and bounds each table; type lists default to the types placed.
    const QorResSetData::Layer* common = set.findLayer(hashName("COMMON"));
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->index, 0u);
    // Two placed objects plus one bounding record at each end make 4. The bounds carry type id
    // 0xffffffff, so the real objects are at indices 1 and 2.
    ASSERT_EQ(common->objectCount, 4u);
    EXPECT_EQ(common->stride, 36u);
    EXPECT_EQ(set.typeIdAt(*common, 0), 0xffffffffu);
    EXPECT_EQ(set.typeIdAt(*common, 3), 0xffffffffu);
    EXPECT_LT(set.objectX(*common, 0), -1.0e8f);
    // A type pair packs into one word, the first number in the upper 16 bits: [1, 12] gives
    // 0x0001000c. This object has x 100 and so comes before the one at 300, although it was listed
    // second.
    EXPECT_EQ(set.typeIdAt(*common, 1), 0x0001000cu);
    const QorResSetData::Placement p = set.placementAt(*common, 2);
    EXPECT_EQ(p.typeId, 0x00060002);
    EXPECT_EQ(p.respawnMode, 1);
    EXPECT_EQ(p.placeFlags, 1);
    EXPECT_EQ(p.param0, 1);
    EXPECT_EQ(p.param2, 3);
    EXPECT_EQ(p.param3, 4);
    EXPECT_FLOAT_EQ(p.x, 300.0f);
    EXPECT_FLOAT_EQ(p.y, 10.0f);
    EXPECT_EQ(p.layerNameHash, hashName("COMMON"));
    EXPECT_EQ(common->typeCount, 2u);

    const QorResSetData::Layer* episode = set.findLayer(hashName("EPISODE_1"));
    ASSERT_NE(episode, nullptr);
    // The explicit list is kept as given: two types, though only [7, 1] is placed in this layer.
    EXPECT_EQ(episode->typeCount, 2u);
    EXPECT_EQ(episode->stride, 32u);
    // A 32-byte record has no param3.
    EXPECT_EQ(set.placementAt(*episode, 1).param3, 0);
    EXPECT_EQ(set.placementAt(*episode, 1).param2, 7);
    EXPECT_EQ(set.findLayer(hashName("HARD")), nullptr);

    // Disabling replaces the type id and leaves the record in its place, so the indices of other
    // records don't shift.
    set.disableObject(*episode, 1);
    EXPECT_EQ(set.placementAt(*episode, 1).typeId, QorResSetData::kNoType);
}

TEST(QorResSetData, NoLabelsAndNoScrollNameAnswerNothing) {
    QorSResPool pool;
    QorResUpdaterLoadSTB::SPtr loader = loadFromMemory(blockOf(json::parse(R"({"layers": [{"name": "COMMON"}]})")));
    ASSERT_EQ(loader->failed, 0);
    EXPECT_EQ(loader->resource->getScrollFileName(), nullptr);
    EXPECT_FALSE(loader->resource->findLabel("Start0"));
    // A layer without objects still has its two bounding records, so an object count of 2 means
    // empty.
    EXPECT_EQ(loader->resource->findLayer(hashName("COMMON"))->objectCount, 2u);
}

// Each case damages a written set; the file must be refused as a whole, never read outside.
TEST(QorResSetData, TablesThatLeaveTheFileOrRecordsBelowTheirFieldsAreRejected) {
    const std::vector<uint8_t> good = blockOf(stageSet());
    // The layer records follow a header of five 32-bit words, 5 * 4 = 20 bytes. The word at offset
    // 20 of a layer record holds the position of its object table.
    const uint32_t layer0 = 20;
    const uint32_t table0 = word(good, layer0 + 20);
    struct Case {
        const char* what;
        // Several values are chosen to wrap in 32-bit arithmetic: 0x40000001 entries of 4 bytes
        // come to 4, 0x08000000 records of 32 bytes come to 0, and offset 0xfffffff0 plus 16 comes
        // to 0. A bounds check that multiplies or adds in 32 bits would let them through. The last
        // case damages the third 36-byte record, so checking only the first stride isn't enough.
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"header cut short", [](std::vector<uint8_t>& b) { b.resize(16); }},
        {"layer records beyond the end", [](std::vector<uint8_t>& b) { setWord(b, 4, 0x10000000u); }},
        {"type list beyond the end", [&](std::vector<uint8_t>& b) { setWord(b, layer0 + 12, uint32_t(b.size()) - 4); }},
        {"huge type count", [&](std::vector<uint8_t>& b) { setWord(b, layer0 + 8, 0x40000001u); }},
        {"object table beyond the end", [&](std::vector<uint8_t>& b) { setWord(b, layer0 + 16, 0x08000000u); }},
        {"object table offset outside", [&](std::vector<uint8_t>& b) { setWord(b, layer0 + 20, 0xfffffff0u); }},
        {"stride below 32", [&](std::vector<uint8_t>& b) { setWord(b, table0, 28); }},
        {"stride of 0", [&](std::vector<uint8_t>& b) { setWord(b, table0, 0); }},
        {"a later record below 32", [&](std::vector<uint8_t>& b) { setWord(b, table0 + 2 * 36, 8); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.damage(bad);
        EXPECT_FALSE(QorResSetData::parse(bad)) << c.what;
    }
    // The undamaged block must parse, or the refusals above would prove nothing about the damage.
    ASSERT_TRUE(QorResSetData::parse(good));

    QorSResPool pool;
    std::vector<uint8_t> bad = good;
    setWord(bad, table0, 28);
    QorResUpdaterLoadSTB::SPtr loader = loadFromMemory(bad);
    EXPECT_EQ(loader->failed, 1);
    // A refused set still becomes ready. Code that waits for ready therefore ends, and has to look
    // at failed or data to learn the outcome.
    EXPECT_EQ(loader->resource->ready, 1);
    EXPECT_FALSE(loader->resource->data);
    EXPECT_FALSE(loader->resource->findLabel("Start0"));
}

TEST(QorResSetData, LabelWalksAndTheScrollNameStayInsideTheFile) {
    QorSResPool pool;
    std::vector<uint8_t> block = blockOf(stageSet());
    const uint32_t labels = word(block, 16);
    // Every link points back at the root: the walk ends after as many steps as there are records.
    for (uint32_t r = 0; r < 4; ++r) {
        // Label records are 24 bytes long, with the two links at offsets 4 and 8. A link is a
        // record index, so 0 names the root.
        setWord(block, labels + 24 * r + 4, 0);
        setWord(block, labels + 24 * r + 8, 0);
    }
    // The name loses its terminator at the end of the file.
    block.resize(word(block, 8) + 3);
    QorResUpdaterLoadSTB::SPtr loader = loadFromMemory(block);
    // Losing the scroll name isn't a reason to refuse the set. Only "Map" is left of it, without a
    // closing zero, so the getter answers null and the labels stay usable.
    ASSERT_EQ(loader->failed, 0);
    EXPECT_EQ(loader->resource->getScrollFileName(), nullptr);
    // With the links gone, only the label at the root can be reached. Which of the four that is
    // depends on how the writer builds the tree, so any one of them will do.
    const bool rootFound = loader->resource->findLabel("Door1").has_value() ||
                           loader->resource->findLabel("Boss").has_value() ||
                           loader->resource->findLabel("Start0").has_value() ||
                           loader->resource->findLabel("Door2").has_value();
    EXPECT_TRUE(rootFound);
    EXPECT_FALSE(loader->resource->findLabel("Nowhere"));

    // A link that leaves the tree ends the walk.
    setWord(block, labels + 4, 0x7fffffffu);
    // Both links of the root are changed, so the search meets the bad index whichever side it
    // takes.
    setWord(block, labels + 8, 0x7fffffffu);
    loader = loadFromMemory(block);
    EXPECT_FALSE(loader->resource->findLabel("Nowhere"));
}

// The hook is a plain function with no state of its own, so it finds the root of the current
// frame's tasks through this pointer.
QorTaskNode* gFrameRootSetData = nullptr;
void addToFrameSetData(QorTask* task) { gFrameRootSetData->addChild(task); }

TEST(QorResUpdaterLoadSTB, AWrittenSetLoadsThroughTheStorageEngineUnscrambledOnly) {
    StorageTestFolder folder;
    QorSResPool pool;
    std::unique_ptr<QorSStorageEng> storage = std::make_unique<QorSStorageEng>();
    std::string error;
    std::optional<std::vector<uint8_t>> file = qordata::buildStbFile(stageSet(), error);
    ASSERT_TRUE(file) << error;
    // The view carries an explicit size, so zero bytes within the set don't cut the file short.
    folder.writeData("map01.stb", QorResUpdaterLoadSTB::kLocation,
                     std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));

    QorTask::SPtr frameRoot(new QorTask());
    gFrameRootSetData = frameRoot.get();
    // The hook must be in place before the loader is constructed, because the constructor adds the
    // loader to the task tree.
    QorResUpdater::addTaskHook = &addToFrameSetData;
    QorResUpdaterLoadSTB::SPtr loader(new QorResUpdaterLoadSTB("map01.stb"));
    EXPECT_EQ(loader->parentNode(), frameRoot.get());
    EXPECT_EQ(loader->resource->ready, 0);
    EXPECT_EQ(loader->request->location(), 3u);
    EXPECT_EQ(loader->request->flags(), kReaderScrambled);
    // The wait is bounded: 5000 steps with a pause of at least 1 ms each. A load that never
    // finishes fails the ready check below instead of hanging.
    for (int frame = 0; frame < 5000 && loader->resource->ready == 0; ++frame) {
        stepTaskTree(frameRoot.get());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Both globals are cleared before the next ASSERT, which may leave the test early and would
    // otherwise keep a pointer to a destroyed root.
    QorResUpdater::addTaskHook = nullptr;
    gFrameRootSetData = nullptr;
    ASSERT_EQ(loader->resource->ready, 1);
    EXPECT_EQ(loader->failed, 0);
    EXPECT_STREQ(loader->resource->getName(), "map01.stb");
    EXPECT_STREQ(loader->resource->getScrollFileName(), "Map01.scb");
    EXPECT_TRUE(loader->resource->findLabel("Start0"));

    // Through the scene context's set data: a layer name that no record has gives no layer.
    QorResUpdaterLoadSTB::QorSetOwner owner(loader);
    EXPECT_TRUE(owner.createSetLayer("COMMON", 426, 240, 0, 0, nullptr));
    EXPECT_FALSE(owner.createSetLayer("NORMAL", 426, 240, 0, 0, nullptr));
    frameRoot->removeAllChildren();
}

} // namespace
