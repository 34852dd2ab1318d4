// The sample data tree: two runs give the same bytes, the manifest names every file where its
// loader looks, and the stage map draws through the software device.
#include "tools/sampledata/SampleData.h"
#include "tools/sampledata/SampleArt.h"

#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "game/shooting/cShootingManager.h"
#include "platform/gpu/Surface.h"
#include "tests/engine/render/SoftwareFrame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/SampleTree.h"
#include "tests/support/golden/GoldenImage.h"
#include "tools/QordataPack.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorResUpdaterLoadSound.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "engine/storage/QorSStorageEng.h"
#include "engine/storage/QorSoundMIDIPlayer.h"
#include "platform/audio/ManualAudioSink.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every scroll map of the tree, by its logical name.
constexpr const char* kEveryScrollMap[] = {"Map01.scb", "Map02.scb", "Map03.scb", "Map04.scb",
                                           "Map05.scb", "Map06.scb", "Map07.scb", "Map08.scb",
                                           "Map10.scb", "Map11.scb", "Map12.scb", "Map13.scb"};

std::string dataDir() { return std::string(QOR_TEST_SOURCE_DIR) + "/../data"; }

std::vector<uint8_t> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::map<std::string, std::vector<uint8_t>> treeOf(const fs::path& dir) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().filename().string()] = bytesOf(entry.path());
    return files;
}

// The hashed name of a logical name, as the manifest gives it.
std::string hashedNameOf(const fs::path& tree, const std::string& logical) {
    std::ifstream manifest(tree / sampledata::kManifestName);
    std::string line;
    while (std::getline(manifest, line)) {
        if (line.rfind(logical + "\t", 0) == 0) {
            std::istringstream fields(line);
            std::string name, location, hashed;
            fields >> name >> location >> hashed;
            return hashed;
        }
    }
    return {};
}

// A run of the generator gives the bytes of the build's own run, file by file (the build's
// folder may keep files of earlier data beside them, which no manifest names).
TEST(SampleData, ARunGivesTheBuildsTreeByteForByteWithAManifest) {
    TempFolder first("qor-sample-a");
    std::string error;
    ASSERT_TRUE(sampledata::generateSampleData(dataDir(), first.path().string(), error)) << error;
    const auto a = treeOf(first.path());
    const fs::path built = builtSampleTree();
    for (const auto& [name, bytes] : a) EXPECT_TRUE(bytesOf(built / name) == bytes) << name;

    std::istringstream manifest(std::string(a.at(sampledata::kManifestName).begin(), a.at(sampledata::kManifestName).end()));
    std::string line;
    std::map<std::string, std::string> hashedOf;
    while (std::getline(manifest, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string logical, location, hashed, size;
        std::getline(fields, logical, '\t');
        std::getline(fields, location, '\t');
        std::getline(fields, hashed, '\t');
        std::getline(fields, size, '\t');
        ASSERT_EQ(a.count(hashed), 1u) << line;
        EXPECT_EQ(std::to_string(a.at(hashed).size()), size) << line;
        hashedOf[logical] = hashed;
    }
    ASSERT_EQ(hashedOf.count("Map01.scb"), 1u);
    EXPECT_EQ(hashedOf.size() + 1, a.size());  // every file but the manifest is listed
}

// A tree whose one description is written again holds the bytes of a whole run over the changed
// data, its manifest included.
TEST(SampleData, OneDescriptionWrittenAgainGivesTheTreeOfAWholeRun) {
    TempFolder data("qor-sample-data"), whole("qor-sample-whole"), again("qor-sample-again");
    fs::copy(dataDir(), data.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path map = data.path() / "stage01" / "map01.json";
    nlohmann::json description = nlohmann::json::parse(std::ifstream(map));
    for (auto& label : description["data"]["labels"])
        if (label["name"] == "Start0") label["x"] = label["x"].get<float>() + 64.0f;
    std::ofstream(map, std::ios::trunc) << description.dump(1);

    std::string error;
    ASSERT_TRUE(sampledata::generateSampleData(data.path().string(), whole.path().string(), error)) << error;
    fs::copy(builtSampleTree(), again.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(sampledata::regenerateSampleFile(data.path().string(), again.path().string(), "stage01/map01.json", error))
        << error;
    const std::string changed = hashedNameOf(whole.path(), "map01.stb");
    ASSERT_FALSE(changed.empty());
    EXPECT_NE(bytesOf(fs::path(builtSampleTree()) / changed), bytesOf(whole.path() / changed));
    for (const auto& [name, bytes] : treeOf(whole.path())) EXPECT_TRUE(bytesOf(again.path() / name) == bytes) << name;
}

// A scroll map of the built tree, built at the game's view size; null (with the failure added)
// when it cannot be read or built.
QorScroll::SPtr sampleScroll(const fs::path& tree, const char* map) {
    std::string error;
    const std::string hashed = hashedNameOf(tree, map);
    if (hashed.empty()) {
        ADD_FAILURE() << map << " is not in the tree";
        return nullptr;
    }
    std::optional<std::vector<uint8_t>> file =
        qordata::unpackData(bytesOf(tree / hashed), *qordata::findDataKind("scb"), true, error);
    if (!file) {
        ADD_FAILURE() << map << ": " << error;
        return nullptr;
    }
    QorSharedBuffer::SPtr bytes(new QorSharedBuffer(static_cast<uint32_t>(file->size())));
    std::memcpy(bytes->data, file->data(), file->size());
    QorResUpdaterLoadSCB::SPtr loader(new QorResUpdaterLoadSCB(hashName(map), bytes));
    if (loader->failed != 0 || !QorScroll::canBuild(loader->resource->data.get(), QorScroll::kDefaultViewSize)) {
        ADD_FAILURE() << map << " does not load or build";
        return nullptr;
    }
    return QorScroll::SPtr(new QorScroll(loader->resource->data, loader->resource->textures,
                                         QorScroll::kDefaultViewSize, 0, 0.0f, 0.0f));
}

TEST(SampleData, Map01DrawsItsThreeShownLayersAndAnswersForSlopesAndRooms) {
    const fs::path tree = builtSampleTree();
    std::string error;
    const std::string hashed = hashedNameOf(tree, "Map01.scb");
    std::optional<std::vector<uint8_t>> file =
        qordata::unpackData(bytesOf(tree / hashed), *qordata::findDataKind("scb"), true, error);
    ASSERT_TRUE(file) << error;

    const float clearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    SoftwareFrame frame(426, 240, clearColor);
    ASSERT_TRUE(frame.ready());
    QorSharedBuffer::SPtr bytes(new QorSharedBuffer(static_cast<uint32_t>(file->size())));
    std::memcpy(bytes->data, file->data(), file->size());
    QorResUpdaterLoadSCB::SPtr loader(new QorResUpdaterLoadSCB(0x4d617001u, bytes));
    ASSERT_EQ(loader->failed, 0);
    ASSERT_TRUE(QorScroll::canBuild(loader->resource->data.get(), QorScroll::kDefaultViewSize));
    QorScroll::SPtr scroll(new QorScroll(loader->resource->data, loader->resource->textures,
                                         QorScroll::kDefaultViewSize, 0, 0.0f, 0.0f));
    // Layers 3 to 7 stay hidden: the back layer of the fire-arc pools' water among them.
    ASSERT_EQ(scroll->layers.size(), 8u);
    scroll->sceneGraph = &frame.graph();
    scroll->usePointMinFilter();
    scroll->usePointMagFilter();
    QorObjParams camera;
    camera.localMatrix.setTranslation(QorVec3(-300.0f, -100.0f, 0.0f));
    scroll->QorObjParams::parent = &camera;
    ++applicationFrameCounter;
    scroll->frame();  // the trigger under the camera shows the layers
    EXPECT_EQ(scroll->drawnLayers, 3u);
    const gpu::Surface* picture = frame.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("tools/sampledata", "map01", *picture));

    // The start is level ground two rows high, open above, and the whole stage one room, so that
    // a following camera goes all the way.
    EXPECT_NE(scroll->getChipAttrAt(QorVec3(4 * 16 + 3, 16 + 3, 0)) & 0x800010u, 0u);
    EXPECT_EQ(scroll->getChipAttrAt(QorVec3(4 * 16 + 3, 2 * 16 + 3, 0)), 0u);
    EXPECT_EQ(scroll->getChipAttrAt(QorVec3(10, 200, 0)), 0u);  // open air
    EXPECT_EQ(scroll->getAreaAt(QorVec3(100, 50, 0)), 1u);
    EXPECT_EQ(scroll->getAreaAt(QorVec3(20000, 50, 0)), 1u);
    // The second stairs rises through the end of a platform, whose cell carries the stairs bit
    // and stays solid until the stairs controller opens it.
    EXPECT_EQ(scroll->getChipAttrAt(QorVec3(1848, 120, 0)) & 0x20010u, 0x20010u);
}

// Breaking ice, eating a cell or opening a wall writes chip 0 into a map: on every scroll map of the
// tree it is open air, so that what was broken leaves a hole rather than ground.
TEST(SampleData, ChipZeroIsOpenAirOnEveryScrollMap) {
    const fs::path tree = builtSampleTree();
    for (const char* map : kEveryScrollMap) {
        SCOPED_TRACE(map);
        QorScroll::SPtr scroll = sampleScroll(tree, map);
        ASSERT_TRUE(scroll);
        // The bottom-left cell, ground on most maps, broken.
        scroll->setChip(0, 0, 0, 0);
        EXPECT_EQ(scroll->getChipAttrAt(QorVec3(8, 8, 0)), 0u);
    }
}

// Stairs are found by the stairs bit of the chips read at a point of layer 0, and the main game's
// stairs controller, which every stage has, writes layer 1's chip into layer 0 around a player on
// stairs: at each stairs cell, and at each cell right under one within the staircase. So on every
// map a stairs chip reads whole at its cell (a shape of 32 or more reads as nothing), layer 1 holds
// a stairs chip behind each one (else the stairs vanish under the player's feet and he drops off),
// and the same chip as layer 0 under each step (else the cells under the stairs change picture,
// and what they do, while he climbs).
TEST(SampleData, EveryStairsChipIsSeenByTheStairsAndKeptByTheStairsController) {
    constexpr uint32_t kStairsBit = 0x20000;
    const fs::path tree = builtSampleTree();
    for (const char* map : kEveryScrollMap) {
        SCOPED_TRACE(map);
        QorScroll::SPtr scroll = sampleScroll(tree, map);
        ASSERT_TRUE(scroll);
        const QorScroll::QorLayer* ground = scroll->layerAt(0);
        ASSERT_NE(ground, nullptr);
        const int cell = scroll->chipWidth;
        const auto chipAttr = [&](uint16_t chip) {
            return scroll->view().u32or0(uint64_t(scroll->header().chipAttrs) + 4ull * chip);
        };
        const auto stairs = [&](int column, int row) {
            return column >= 0 && row >= 0 && column < ground->columns && row < ground->rows &&
                   (chipAttr(scroll->getChip(0, column, row)) & kStairsBit) != 0;
        };
        // The lowest row of the staircase a stairs cell belongs to: its diagonal runs down either way.
        const auto lowestRow = [&](int column, int row) {
            for (int dx : {-1, 1}) {
                int c = column, r = row;
                while (stairs(c + dx, r - 1)) c += dx, --r;
                if (r < row) return r;
            }
            return row;
        };
        int stairsCells = 0;
        std::string faults;
        for (int row = 0; row < ground->rows; ++row) {
            for (int column = 0; column < ground->columns; ++column) {
                if (!stairs(column, row)) continue;
                ++stairsCells;
                const std::string at = " at (" + std::to_string(column) + ", " + std::to_string(row) + ")";
                const float half = static_cast<float>(cell) / 2.0f;
                const QorVec3 centre(float(column * cell) + half, float(row * cell) + half, 0.0f);
                if ((scroll->getChipAttrAt(centre) & kStairsBit) == 0) faults += "\n  reads no stairs" + at;
                if ((chipAttr(scroll->getChip(1, column, row)) & kStairsBit) == 0) faults += "\n  no stairs behind" + at;
                if (!stairs(column, row - 1) && row - 1 >= lowestRow(column, row) &&
                    scroll->getChip(0, column, row - 1) != scroll->getChip(1, column, row - 1)) {
                    faults += "\n  another chip behind the cell under the step" + at;
                }
            }
        }
        EXPECT_TRUE(faults.empty()) << stairsCells << " stairs cells" << faults;
    }
}

TEST(SampleData, TheFirstStagesObjectSetNamesItsMapAndItsStartLabelAndHoldsTheStageLayers) {
    const fs::path tree = builtSampleTree();
    std::string error;
    const std::string hashed = hashedNameOf(tree, "map01.stb");
    ASSERT_FALSE(hashed.empty());
    std::optional<std::vector<uint8_t>> file =
        qordata::unpackData(bytesOf(tree / hashed), *qordata::findDataKind("stb"), false, error);
    ASSERT_TRUE(file) << error;

    QorSharedBuffer::SPtr bytes(new QorSharedBuffer(static_cast<uint32_t>(file->size())));
    std::memcpy(bytes->data, file->data(), file->size());
    QorResUpdaterLoadSTB::SPtr loader(new QorResUpdaterLoadSTB(hashName("map01.stb"), bytes));
    ASSERT_EQ(loader->failed, 0);
    const QorResSetData& set = *loader->resource;
    ASSERT_NE(set.getScrollFileName(), nullptr);
    EXPECT_STREQ(set.getScrollFileName(), "Map01.scb");
    for (const char* name : {"Start0", "StartBossRush", "StartBossRushP2", "StartBossRush1", "StartBossRush1P2"}) {
        EXPECT_TRUE(set.findLabel(name).has_value()) << name;
    }
    for (const char* layer : {"COMMON", "EPISODE_1", "CASUAL", "VETERAN", "LEGEND_HUNTER"}) {
        EXPECT_NE(set.findLayer(hashName(layer)), nullptr) << layer;
    }
    // The stage's gimmicks: doors, points, stairs pieces, boards, the bonfire and the exit.
    const QorResSetData::Layer* common = set.findLayer(hashName("COMMON"));
    ASSERT_NE(common, nullptr);
    std::map<int32_t, int> placed;
    std::map<int32_t, int> warpEnds;
    for (uint32_t i = 0; i < common->objectCount; ++i) {
        const QorResSetData::Placement p = set.placementAt(*common, i);
        ++placed[p.typeId];
        if (p.typeId == 0x60002) ++warpEnds[p.param1];
    }
    // One retry point, on the wyvern's floor (the stage's others stand in the styles' layer).
    const std::pair<int32_t, int> gimmicks[] = {{0x60005, 2}, {0x60003, 1}, {0x60004, 1}, {0x60001, 1}, {0x60002, 2},
                                                {0x6001a, 1}, {0x60015, 2}, {0x60021, 1}, {0x6002e, 1}};
    for (const auto& [type, count] : gimmicks) EXPECT_EQ(placed[type], count) << std::hex << type;
    EXPECT_EQ(warpEnds[1], 2);  // one pair
    // The generator room's three generators stand in the one generator layer every difficulty
    // plays; the harder ones' layers are missing, which is nothing to the game.
    const QorResSetData::Layer* generators = set.findLayer(hashName("GNT_CASUAL"));
    ASSERT_NE(generators, nullptr);
    std::vector<int32_t> generatorTypes;
    for (uint32_t i = 0; i < generators->objectCount; ++i) {
        const int32_t type = set.placementAt(*generators, i).typeId;
        if (type != -1) generatorTypes.push_back(type);  // the layer's end markers
    }
    EXPECT_EQ(generatorTypes, (std::vector<int32_t>{0xa0001, 0xa0002, 0xa0006}));
    for (const char* layer : {"GNT_VETERAN", "GNT_LEGEND_HUNTER"}) {
        EXPECT_EQ(set.findLayer(hashName(layer)), nullptr) << layer;
    }
}

// The boss rush plays the hub between stages 1 to 9 and 11 (the ninth on the eighth's set, from
// its second labels): each start must stand in the open on a floor, or the stage's intro waits
// for ever for a player who never lands.
TEST(SampleData, EveryBossRushStageStartsItsPlayersOnAFloor) {
    const fs::path tree = builtSampleTree();
    std::string error;
    const auto unpacked = [&](const char* logical, const char* kind, bool compressed) {
        const std::string hashed = hashedNameOf(tree, logical);
        std::optional<std::vector<uint8_t>> file =
            qordata::unpackData(bytesOf(tree / hashed), *qordata::findDataKind(kind), compressed, error);
        QorSharedBuffer::SPtr bytes;
        if (hashed.empty() || !file) return bytes;
        bytes = new QorSharedBuffer(static_cast<uint32_t>(file->size()));
        std::memcpy(bytes->data, file->data(), file->size());
        return bytes;
    };
    const std::vector<const char*> firstStarts = {"StartBossRush", "StartBossRushP2"};
    const std::vector<const char*> bothStarts = {"StartBossRush", "StartBossRushP2", "StartBossRush1",
                                                 "StartBossRush1P2"};
    const struct {
        const char* set;
        std::vector<const char*> labels;
    } stages[] = {{"map01.stb", bothStarts}, {"map02.stb", firstStarts}, {"map03.stb", firstStarts},
                  {"map04.stb", firstStarts}, {"map05.stb", firstStarts}, {"map06.stb", firstStarts},
                  {"map07.stb", firstStarts}, {"map08.stb", bothStarts},  {"map11.stb", firstStarts},
                  {"map13.stb", firstStarts}};
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.set);
        QorSharedBuffer::SPtr setBytes = unpacked(stage.set, "stb", false);
        ASSERT_TRUE(setBytes);
        QorResUpdaterLoadSTB::SPtr setLoader(new QorResUpdaterLoadSTB(hashName(stage.set), setBytes));
        ASSERT_EQ(setLoader->failed, 0);
        const QorResSetData& set = *setLoader->resource;
        ASSERT_NE(set.getScrollFileName(), nullptr);
        QorSharedBuffer::SPtr mapBytes = unpacked(set.getScrollFileName(), "scb", true);
        ASSERT_TRUE(mapBytes);
        QorResUpdaterLoadSCB::SPtr mapLoader(new QorResUpdaterLoadSCB(hashName(set.getScrollFileName()), mapBytes));
        ASSERT_EQ(mapLoader->failed, 0);
        QorScroll::SPtr scroll(new QorScroll(mapLoader->resource->data, mapLoader->resource->textures,
                                             QorScroll::kDefaultViewSize, 0, 0.0f, 0.0f));
        for (const char* name : stage.labels) {
            const std::optional<QorResSetData::Label> label = set.findLabel(name);
            ASSERT_TRUE(label.has_value()) << name;
            // The attribute's low byte is the solid shape; it reads 0 above a slope's surface.
            EXPECT_EQ(scroll->getChipAttrAt(QorVec3(label->x, label->y + 4.0f, 0.0f)) & 0xffu, 0u) << name;
            EXPECT_NE(scroll->getChipAttrAt(QorVec3(label->x, label->y - 4.0f, 0.0f)) & 0xffu, 0u) << name;
        }
    }
}

class StoppedClock : public os::MonotonicClock, public os::MillisecondClock {
public:
    int64_t frequency() const override { return 1000; }
    int64_t count() const override { return ms; }
    uint32_t milliseconds() const override { return static_cast<uint32_t>(ms); }
    int64_t ms = 0;
};

TEST(SampleData, TheSoundBankLimitsItsGroupsAndTheCommonGroupPlaysItsSoundsAndItsTune) {
    const fs::path root = fs::path(builtSampleTree()).parent_path();
    setPlatformGlobals();
    setupDataPaths((root / "bin" / "game").string(), root.string());
    QorSResPool pool;
    QorSStorageEng storage;
    QorSSoundEng engine;
    auto owned = std::make_unique<audio::ManualAudioSink>(48000);
    audio::ManualAudioSink* sink = owned.get();
    engine.impl->initXAudio2(std::move(owned));
    EXPECT_EQ(engine.instanceTable.at(hashName("IG_SE")).limit(), 4);
    EXPECT_EQ(engine.instanceTable.at(hashName("IG_BGM")).limit(), 1);
    StoppedClock clock;
    engine.impl->replaceSequencer(new QorSoundMIDIPlayer(&engine, clock, clock, false));

    QorResUpdaterLoadSound::SPtr group(new QorResUpdaterLoadSound("GROUP_COMMON", false));
    ASSERT_EQ(group->failed, 0);
    for (const char* cue : {"se_select", "se_hit", "amb_hum"}) {
        QorSSoundEng::PlayerPtr player;
        engine.play(player, 8, 0, hashName(cue), 1.0f, 1.0f, 0);
        EXPECT_NE(player->impl->sourceVoice(), nullptr) << cue;
    }
    QorSSoundEng::PlayerPtr tune;
    engine.play(tune, 8, 0, hashName("bgm_sample"), 1.0f, 1.0f, 0);
    ASSERT_TRUE(tune->isPlaying());
    size_t notes = 0;
    for (int frame = 0; frame < 240; ++frame) {
        clock.ms += 16;
        engine.impl->midi->step();
        engine.update(1.0f);
        engine.releaseQueuedGroups();
        sink->pump(800);
        notes = std::max(notes, engine.busPlayers(15).size());
    }
    EXPECT_TRUE(tune->isPlaying()) << "the tune loops";
    EXPECT_GE(notes, 1u);
    const std::vector<int16_t> mix = sink->captured();
    EXPECT_GT(std::count_if(mix.begin(), mix.end(), [](int16_t v) { return v != 0; }), 10000);
}

// A body has one defence record, which carries its defence, its freeze time and the mech dog's
// iron-body guard: a damage box naming any other record would take none of them.
TEST(SampleData, ThePlayersDamageBoxesNameTheBodysOneDefenceRecord) {
    for (const char* name : {"PlKessrin", "PlKessrin2", "PlLuvira", "PlTemrick", "PlDrevan", "PlPalvena", "PlOrvick",
                             "PlPumble", "PlPumbleInv"}) {
        std::ifstream in(dataDir() + "/player/" + name + ".json");
        const nlohmann::json d = nlohmann::json::parse(in);
        int boxes = 0;
        for (const nlohmann::json& label : d.at("data").at("labels")) {
            for (const nlohmann::json& box : label.value("damage", nlohmann::json::array())) {
                EXPECT_EQ(box.at(4).get<uint32_t>() & 0xfu, 0u) << name << " " << label.at("name");
                ++boxes;
            }
        }
        EXPECT_GT(boxes, 0) << name;
    }
}

// The sea creature's wave sweeps the deck one column a frame and each column stays a second: a
// column that struck for the whole of it could not be jumped, so only its crest, the first frames,
// strikes; and it reaches no higher than a jump from the deck rises.
TEST(SampleData, TheCreaturesWaveStrikesWithItsCrestAlone) {
    std::ifstream in(dataDir() + "/boss/Bs_14.json");
    const nlohmann::json file = nlohmann::json::parse(in);
    nlohmann::json d = file.at("data");
    d["art"] = file.at("art");
    std::string error;
    ASSERT_TRUE(sampledata::drawArt(d, error)) << error;
    const nlohmann::json* wave = nullptr;
    for (const nlohmann::json& label : d.at("labels")) {
        if (label.at("name") == "normal_tsunami_f") wave = &label;
    }
    ASSERT_NE(wave, nullptr);
    const nlohmann::json& keys = wave->at("parts").at(0).at("tracks").at(0).at("keys");
    ASSERT_GT(keys.size(), 1u);
    constexpr double kLength = 60.0, kCrestFrames = 10.0;
    // The column's foot lies 54 below the deck; a jump from the deck is at least this high for 28 frames.
    constexpr double kFootBelowDeck = 54.0, kJumpClears = 16.0;
    for (const nlohmann::json& key : keys) {
        const nlohmann::json& cell = d.at("cells").at(key.at("value").get<size_t>());
        const nlohmann::json strikes = cell.value("attack", nlohmann::json::array());
        if (key.at("time").get<double>() >= kCrestFrames) {
            EXPECT_TRUE(strikes.empty()) << key;
        }
        for (const nlohmann::json& box : strikes) {
            EXPECT_LE(box.at(1).get<double>() + box.at(3).get<double>() / 2.0, kFootBelowDeck + kJumpClears) << box;
        }
    }
    EXPECT_FALSE(d.at("cells").at(keys.at(0).at("value").get<size_t>()).value("attack", nlohmann::json::array()).empty());
    EXPECT_EQ(wave->at("length").get<double>(), kLength);
}

// The sea creature's first death writes chips 80 and 81 into two rows of the ship's hull across the
// arena (its deck break): they must read as damage, not as a part of the ship. Drawn as bricks,
// the look of the hull's windows, they showed a second row of windows beside the first.
TEST(SampleData, TheDeckBreakLooksLikeNoChipTheShipIsBuiltOf) {
    const nlohmann::json map = nlohmann::json::parse(std::ifstream(dataDir() + "/stage04/Map04.json")).at("data");
    const nlohmann::json& chips = map.at("chips");
    const auto lookOf = [&chips](size_t chip) { return chips.at(chip).value("look", std::string("ground")); };
    const nlohmann::json& legend = map.at("legend");
    std::set<std::string> placed;
    const auto place = [&](const nlohmann::json& rows) {
        for (const nlohmann::json& row : rows) {
            if (row.is_string()) {
                // A character outside the legend (a stamp's space) keeps the cell below.
                for (char c : row.get<std::string>())
                    if (legend.contains(std::string(1, c))) placed.insert(lookOf(legend.at(std::string(1, c)).get<size_t>()));
            } else {
                for (const nlohmann::json& cell : row)
                    if (cell.is_number()) placed.insert(lookOf(cell.get<size_t>()));
            }
        }
    };
    for (const nlohmann::json& layer : map.at("layers")) {
        place(layer.at("rows"));
        for (const nlohmann::json& stamp : layer.value("stamps", nlohmann::json::array())) place(stamp.at("rows"));
    }
    for (size_t chip : {80u, 81u}) {
        EXPECT_EQ(placed.count(lookOf(chip)), 0u) << "chip " << chip << " looks " << lookOf(chip)
                                                  << ", as a chip the map places does";
    }
}

// Boss 10's homing shell is drawn where it strikes and where a slash cuts it down: every frame's
// picture lies on its box. Drawn as the file's other rings, 32 wide and standing 16 over the
// position, it showed the shell half a body above its 12-pixel box, so that a player who jumped
// the shell he saw met it with his feet, and one who slashed at it cut the air over it.
TEST(SampleData, BossTensHomingShellIsDrawnOnItsBox) {
    std::ifstream in(dataDir() + "/boss/Bs_20_ef.json");
    const nlohmann::json file = nlohmann::json::parse(in);
    nlohmann::json d = file.at("data");
    d["art"] = file.at("art");
    std::string error;
    ASSERT_TRUE(sampledata::drawArt(d, error)) << error;
    // A drawn texel may lie this far outside the box: the outline round the picture.
    constexpr double kOutline = 1.0;
    const nlohmann::json& image = d.at("image");
    const double width = image.at("width"), height = image.at("height");
    int frames = 0;
    for (const nlohmann::json& label : d.at("labels")) {
        if (label.at("name") != "eye_shell") continue;
        for (const nlohmann::json& key : label.at("parts").at(0).at("tracks").at(0).at("keys")) {
            const nlohmann::json& cell = d.at("cells").at(key.at("value").get<size_t>());
            ASSERT_FALSE(cell.value("attack", nlohmann::json::array()).empty());
            const nlohmann::json& box = cell.at("attack").at(0);
            const double bx = box.at(0), by = box.at(1), bw = box.at(2), bh = box.at(3);
            const double cx = cell.at("quad")[0], cy = cell.at("quad")[1], w = cell.at("quad")[2], h = cell.at("quad")[3];
            const int u0 = static_cast<int>(cell.at("uv")[0].get<double>() * width);
            const int v0 = static_cast<int>(cell.at("uv")[1].get<double>() * height);
            // The drawn texels' extent in sprite space (y up), and whether the box's centre is drawn.
            double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
            bool centreDrawn = false;
            for (int row = 0; row < static_cast<int>(h); ++row) {
                for (int col = 0; col < static_cast<int>(w); ++col) {
                    const size_t at = static_cast<size_t>(v0 + row) * static_cast<size_t>(width) + static_cast<size_t>(u0 + col);
                    if ((image.at("pixels").at(at).get<uint32_t>() >> 24) == 0) continue;
                    const double x = cx - w / 2 + col, y = cy + h / 2 - row - 1;
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y + 1);
                    centreDrawn |= x <= bx && bx < x + 1 && y <= by && by < y + 1;
                }
            }
            SCOPED_TRACE(key.dump());
            EXPECT_TRUE(centreDrawn);
            EXPECT_GE(left, bx - bw / 2 - kOutline);
            EXPECT_LE(right, bx + bw / 2 + kOutline);
            EXPECT_GE(bottom, by - bh / 2 - kOutline);
            EXPECT_LE(top, by + bh / 2 + kOutline);
            ++frames;
        }
    }
    EXPECT_GT(frames, 0) << "no eye_shell label";
}

// A node that a scene moves itself carries no keys, which would put it back on the first frame;
// the other nodes hold their place in the layout.
TEST(SampleData, APanelNodeItsUserPlacesCarriesNoKeys) {
    nlohmann::json d = {{"art", "panels"},
                        {"panels", {{"p", {{"texels", {4, 4}}}}}},
                        {"labels", nlohmann::json::array({{{"name", "L"},
                                                            {"length", 10},
                                                            {"panel", "p"},
                                                            {"nodes", nlohmann::json::array({{{"name", "Root"}, {"free", true}},
                                                                                             {{"name", "Laid"}, {"x", 3}}})}}})}};
    std::string error;
    ASSERT_TRUE(sampledata::drawArt(d, error)) << error;
    std::map<std::string, size_t> tracks;
    for (const nlohmann::json& part : d.at("labels").at(0).at("parts")) tracks[part.at("name")] = part.at("tracks").size();
    EXPECT_EQ(tracks.at("Root"), 0u);
    EXPECT_EQ(tracks.at("Laid"), 2u);
}

// A scene sequence whose root stands in world units draws its panel below the node its user
// hangs back in the scene; the body then follows that node, as a parent comes first.
TEST(SampleData, APanelHangsFromTheNodeItNamesAndFollowsIt) {
    for (const bool hung : {false, true}) {
        SCOPED_TRACE(hung);
        nlohmann::json label = {{"name", "L"},
                                {"panel", "p"},
                                {"nodes", nlohmann::json::array({{{"name", "ObjRoot"}, {"free", true}}})}};
        if (hung) label["panelParent"] = "ObjRoot";
        nlohmann::json d = {{"art", "panels"}, {"panels", {{"p", {{"texels", {4, 4}}}}}}, {"labels", {label}}};
        std::string error;
        ASSERT_TRUE(sampledata::drawArt(d, error)) << error;
        using Parts = std::vector<std::pair<std::string, std::string>>;
        Parts parts;
        for (const nlohmann::json& part : d.at("labels").at(0).at("parts"))
            parts.emplace_back(part.at("name"), part.at("parent"));
        const Parts expected =
            hung ? Parts{{"ObjRoot", ""}, {"body", "ObjRoot"}} : Parts{{"body", ""}, {"ObjRoot", ""}};
        EXPECT_EQ(parts, expected);
    }
}

// A track's player ends at its next-to-last key: a timed panel label holds every track of its
// picture to the label's length, an untimed one keeps its ramps as they are.
TEST(SampleData, ATimedPanelLabelEndsWithItsLength) {
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed);
        nlohmann::json d = {{"art", "panels"},
                            {"timed", timed},
                            {"panels", {{"p", {{"texels", {4, 4}}}}}},
                            {"labels", nlohmann::json::array({{{"name", "L"}, {"length", 120}, {"panel", "p"}, {"motion", "fadeIn"}}})}};
        std::string error;
        ASSERT_TRUE(sampledata::drawArt(d, error)) << error;
        EXPECT_FALSE(d.contains("timed"));
        const nlohmann::json& tracks = d.at("labels").at(0).at("parts").at(0).at("tracks");
        ASSERT_EQ(tracks.size(), 4u);  // cell, alpha ramp, x, y
        for (const nlohmann::json& t : tracks) {
            const nlohmann::json& keys = t.at("keys");
            const size_t first = t.at("target") == 13 ? 2u : 1u;
            ASSERT_EQ(keys.size(), timed ? first + 2 : first);
            if (timed) { EXPECT_EQ(keys.at(keys.size() - 2).at("time").get<double>(), 120.0); }
            if (timed) { EXPECT_EQ(keys.back().at("value"), keys.at(first - 1).at("value")); }
        }
    }
}

// A frame as thick as half a small panel would paint all of it in the frame's colour: a button
// four texels high with the default border came out a white box that hid its white label.
TEST(SampleData, APanelsFrameLeavesRoomForItsFill) {
    constexpr uint32_t kFill = 0xff4060c0u, kFrame = 0xffffffffu;
    const struct {
        nlohmann::json border;
        bool drawn;
    } cases[] = {{nullptr, false}, {2, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.border.dump());
        nlohmann::json panel = {{"texels", {16, 4}}, {"fill", kFill}, {"frame", kFrame}};
        if (!c.border.is_null()) panel["border"] = c.border;
        nlohmann::json d = {{"art", "panels"},
                            {"panels", {{"button", panel}}},
                            {"labels", nlohmann::json::array({{{"name", "L"}, {"panel", "button"}}})}};
        std::string error;
        ASSERT_EQ(sampledata::drawArt(d, error), c.drawn);
        if (!c.drawn) {
            EXPECT_NE(error.find("\"button\""), std::string::npos) << error;
            continue;
        }
        const nlohmann::json& pixels = d.at("image").at("pixels");
        const uint32_t width = d.at("image").at("width");
        EXPECT_EQ(pixels.at(0).get<uint32_t>(), kFrame);
        EXPECT_EQ(pixels.at(1 * width + 8).get<uint32_t>(), kFill);
        EXPECT_EQ(pixels.at(2 * width + 8).get<uint32_t>(), kFill);
    }
}

// A placeholder's number (a pause tip's picture, a key item) stands inside its frame with a clear
// texel on either side: the tips' "43" and "45" had their first stroke against the frame.
TEST(SampleData, APanelsNumberKeepsClearOfItsFrame) {
    constexpr uint32_t kFill = 0xff204060u, kFrame = 0xffffffffu, kBorder = 2;
    const struct {
        uint32_t figure;
        uint32_t texels;
    } cases[] = {{43, 16}, {45, 14}, {10, 16}, {7, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.figure) + " in " + std::to_string(c.texels));
        nlohmann::json d = {
            {"art", "panels"},
            {"panels", {{"p", {{"texels", {c.texels, c.texels}}, {"fill", kFill}, {"frame", kFrame}, {"figure", c.figure}}}}},
            {"labels", nlohmann::json::array({{{"name", "L"}, {"panel", "p"}}})}};
        std::string error;
        ASSERT_TRUE(sampledata::drawArt(d, error)) << error;
        const nlohmann::json& pixels = d.at("image").at("pixels");
        const uint32_t width = d.at("image").at("width");
        uint32_t first = c.texels, last = 0;
        for (uint32_t y = kBorder; y + kBorder < c.texels; ++y) {
            for (uint32_t x = kBorder; x + kBorder < c.texels; ++x) {
                if (pixels.at(y * width + x).get<uint32_t>() == kFill) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        ASSERT_LE(first, last) << "the number is drawn";
        EXPECT_GT(first, kBorder) << "a clear texel after the frame's left edge";
        EXPECT_LT(last + 1, c.texels - kBorder) << "a clear texel before its right edge";
    }
}

// Each of the pause menu's tips tells something of its own under a title of its own: the table
// held numbered placeholders ("Kessrin: tip 08") and one body for every tip of a kind.
TEST(SampleData, EveryPauseTipHasATitleAndATextOfItsOwn) {
    constexpr size_t kTips = 52;
    const nlohmann::json texts =
        nlohmann::json::parse(std::ifstream(dataDir() + "/pause/PauseMenu.json")).at("data").at("texts");
    const std::string titlePrefix = "TIPS_TITLE_";
    std::set<std::string> titles, bodies;
    for (const auto& [key, title] : texts.items()) {
        if (key.rfind(titlePrefix, 0) != 0) continue;
        SCOPED_TRACE(key);
        const std::string bodyKey = "TIPS_" + key.substr(titlePrefix.size());
        ASSERT_TRUE(texts.contains(bodyKey));
        const std::string shownTitle = title.at("en"), body = texts.at(bodyKey).at("en");
        EXPECT_TRUE(titles.insert(shownTitle).second) << "\"" << shownTitle << "\" titles another tip";
        EXPECT_TRUE(bodies.insert(body).second) << "the text of another tip";
        for (const std::string& text : {shownTitle, body}) {
            EXPECT_FALSE(std::regex_search(text, std::regex("[Tt]ip [0-9]"))) << text;
        }
    }
    EXPECT_EQ(titles.size(), kTips);
}

// The pause tip's picture stands inside the tip's panel with a clear pixel before the panel's
// frame, and ends before the tip's text begins: it stood against the frame's left edge.
TEST(SampleData, ThePauseTipsPictureKeepsClearOfItsPanelsFrameAndItsText) {
    const nlohmann::json sub = nlohmann::json::parse(std::ifstream(dataDir() + "/common/Sub.json")).at("data");
    const nlohmann::json hint = nlohmann::json::parse(std::ifstream(dataDir() + "/maingame/Hint.json")).at("data");
    const auto named = [](const nlohmann::json& list, const std::string& name) {
        for (const nlohmann::json& entry : list)
            if (entry.at("name") == name) return entry;
        ADD_FAILURE() << name << " is missing";
        return nlohmann::json::object();
    };
    const nlohmann::json layout = named(sub.at("labels"), "Layout_Pause").at("nodes");
    const nlohmann::json panelNode = named(layout, "Hint"), imageNode = named(layout, "Hint_Image");
    const float textLeft = named(layout, "Hint02").at("x");
    const nlohmann::json panel = sub.at("panels").at(named(sub.at("labels"), "Pause_Base03").at("panel").get<std::string>());
    const float width = panel.at("size")[0], height = panel.at("size")[1];
    const float frame = panel.at("border").get<float>() * width / panel.at("texels")[0].get<float>();
    const float innerLeft = panelNode.at("x").get<float>() - width / 2 + frame;
    const float innerBottom = panelNode.at("y").get<float>() - height / 2 + frame;
    const float innerTop = panelNode.at("y").get<float>() + height / 2 - frame;
    int tips = 0;
    for (const nlohmann::json& label : hint.at("labels")) {
        const std::string name = label.at("name");
        if (name.rfind("Hint_", 0) != 0 && name.rfind("hint_", 0) != 0) continue;
        SCOPED_TRACE(name);
        ++tips;
        const nlohmann::json& size = hint.at("panels").at(label.at("panel").get<std::string>()).at("size");
        const float x = imageNode.at("x"), y = imageNode.at("y");
        EXPECT_GE(x - size[0].get<float>() / 2, innerLeft + 1.0f);
        EXPECT_LE(x + size[0].get<float>() / 2, textLeft - 1.0f);
        EXPECT_GE(y - size[1].get<float>() / 2, innerBottom + 1.0f);
        EXPECT_LE(y + size[1].get<float>() / 2, innerTop - 1.0f);
    }
    EXPECT_GT(tips, 0);
}

// A picture that stands for words (a logo, a stage's name, a notice) draws them in a font of the
// tree, from a text table or as written, inside its frame; words that would cross the frame, or
// name a text or a font the tree lacks, are refused rather than drawn cut or left out.
TEST(SampleData, APanelsWordsAreDrawnInsideItsFrameOrRefused) {
    constexpr uint32_t kFill = 0xff000000u, kFrame = 0xffffffffu, kInk = 0xffff0000u;
    sampledata::ArtSources sources;
    sources.fonts["F.bfb"] = {{"font", "meiryo.ttc"}, {"size", 12}};
    sources.textTables["T.ttb"] = {{"texts", {{"NAME", {{"en", "Old Gate"}}}}}};
    const nlohmann::json fromTable = nlohmann::json::array({{{"table", "T.ttb"}, {"key", "NAME"}}});
    const struct {
        const char* name;
        uint32_t width;
        nlohmann::json words;
        const char* refusal;  // null: drawn
    } cases[] = {
        {"a table's text", 80, {{"font", "F.bfb"}, {"lines", fromTable}, {"ink", kInk}}, nullptr},
        {"a literal line", 80, {{"font", "F.bfb"}, {"lines", {"GAME OVER"}}, {"ink", kInk}}, nullptr},
        {"too long for the frame", 24, {{"font", "F.bfb"}, {"lines", fromTable}}, "do not fit"},
        {"a key the table lacks", 80,
         {{"font", "F.bfb"}, {"lines", nlohmann::json::array({{{"table", "T.ttb"}, {"key", "NONE"}}})}}, "\"NONE\""},
        {"a font the tree lacks", 80, {{"font", "G.bfb"}, {"lines", {"A"}}}, "\"G.bfb\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json d = {
            {"art", "panels"},
            {"panels", {{"p", {{"texels", {c.width, 20}}, {"fill", kFill}, {"frame", kFrame}, {"border", 1}, {"words", c.words}}}}},
            {"labels", nlohmann::json::array({{{"name", "L"}, {"panel", "p"}}})}};
        std::string error;
        ASSERT_EQ(sampledata::drawArt(d, sources, error), c.refusal == nullptr) << error;
        if (c.refusal != nullptr) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
            continue;
        }
        const nlohmann::json& pixels = d.at("image").at("pixels");
        const uint32_t width = d.at("image").at("width");
        uint32_t inked = 0;
        for (uint32_t y = 0; y < 20; ++y) {
            for (uint32_t x = 0; x < c.width; ++x) {
                const uint32_t argb = pixels.at(y * width + x);
                const bool frame = x == 0 || y == 0 || x + 1 == c.width || y + 1 == 20;
                if (frame) EXPECT_EQ(argb, kFrame) << x << ", " << y;
                else if (argb != kFill) ++inked;
            }
        }
        EXPECT_GT(inked, 20u) << "the words are drawn";
    }
}

// A body stands on a cell that holds it up (solid or sinking ground); a one-way cell holds it up
// but lets it pass sideways.
constexpr uint32_t kSolidBit = 0x10u;
constexpr uint32_t kHoldsUpBits = 0x800010u;
constexpr uint32_t kOneWayBit = 0x10000u;
// Columns a running jump with a second jump in the air carries a player across (about 128 px).
constexpr int kJumpColumns = 8;

// The places where a player standing on a floor walks or jumps sideways into a column that has no
// floor below that height, down to the map's bottom: nothing ends a fall out of the map, so a body
// there falls for good. A cell the body cannot pass at its feet stops the reach that way (what lies
// beyond a low block is reached from the block's own top). Each place is (column, row) of the open
// cell over the void.
std::set<std::pair<int, int>> placesOverTheVoid(int columns, int rows,
                                                const std::function<uint32_t(int, int)>& attrOf) {
    std::vector<std::vector<uint32_t>> attr(static_cast<size_t>(columns),
                                            std::vector<uint32_t>(static_cast<size_t>(rows)));
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) attr[c][r] = attrOf(c, r);
    auto holdsUp = [&](int c, int r) { return (attr[c][r] & kHoldsUpBits) != 0; };
    auto blocks = [&](int c, int r) { return holdsUp(c, r) && (attr[c][r] & kOneWayBit) == 0; };
    // Whether anything below a row of a column holds a body up.
    std::vector<std::vector<bool>> floorBelow(static_cast<size_t>(columns),
                                              std::vector<bool>(static_cast<size_t>(rows)));
    for (int c = 0; c < columns; ++c)
        for (int r = 1; r < rows; ++r) floorBelow[c][r] = floorBelow[c][r - 1] || holdsUp(c, r - 1);
    std::set<std::pair<int, int>> places;
    for (int c = 0; c < columns; ++c) {
        for (int r = 1; r < rows; ++r) {
            if (!holdsUp(c, r - 1) || holdsUp(c, r)) continue;
            for (const int way : {-1, 1}) {
                for (int step = 1; step <= kJumpColumns; ++step) {
                    const int n = c + way * step;
                    if (n < 0 || n >= columns || blocks(n, r)) break;
                    if (!floorBelow[n][r]) places.insert({n, r});
                }
            }
        }
    }
    return places;
}

// Places as runs of columns in pixels at each height, for a message.
std::string placesInPixels(const std::set<std::pair<int, int>>& places, int cell) {
    std::map<int, std::vector<int>> byRow;
    for (const auto& [column, row] : places) byRow[row].push_back(column);
    std::string out;
    for (const auto& [row, cols] : byRow) {
        for (size_t i = 0; i < cols.size();) {
            size_t j = i;
            while (j + 1 < cols.size() && cols[j + 1] == cols[j] + 1) ++j;
            out += " x " + std::to_string(cols[i] * cell) + "-" + std::to_string((cols[j] + 1) * cell) + " at y " +
                   std::to_string(row * cell) + ";";
            i = j + 1;
        }
    }
    return out;
}

// The scan on small maps drawn top row first: '#' floor, '-' one-way plank, '.' open air.
TEST(SampleData, TheVoidScanFindsAGapInReachAndNotOneBehindAWall) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::set<std::pair<int, int>> places;
    } cases[] = {
        {"a gap in the ground", {"........", "###..###"}, {{3, 1}, {4, 1}}},
        {"a pit with a floor under it", {"........", "###..###", "########"}, {}},
        {"a wall the body cannot pass",
         {"........", "...#....", "...#....", "####...."},
         {{4, 3}, {5, 3}, {6, 3}, {7, 3}}},
        {"a plank passed sideways", {"...-....", "####...."}, {{4, 1}, {5, 1}, {6, 1}, {7, 1}}},
        {"open air past a jump's reach",
         {"..........", "#........."},
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int rows = static_cast<int>(c.rows.size()), columns = static_cast<int>(c.rows[0].size());
        auto attrOf = [&](int column, int row) -> uint32_t {
            const char cell = c.rows[static_cast<size_t>(rows - 1 - row)][static_cast<size_t>(column)];
            return cell == '#' ? kSolidBit : cell == '-' ? kSolidBit | kOneWayBit : 0u;
        };
        EXPECT_EQ(placesOverTheVoid(columns, rows, attrOf), c.places);
    }
}

// Nobody falls out of the maps of the walked stages: every gap a player reaches has a floor
// under it, or a wall keeps players out of it. Left out are the tops of walls that no floor comes
// near: those closing the tutorial floors 224 px over them, the dragon's room's roof 288 over
// its floor, the right wall of boss 10's room 320 over its floor, under the way, on stage 11
// the wall of the unused floor at the map's left end, which no way reaches, and on stage 4 the
// rock behind the start room's wall, which the start floor's view shows and no player reaches.
TEST(SampleData, NoFloorAPlayerStandsOnEndsOverTheVoid) {
    const struct {
        const char* map;
        int fromX, toX, y;
    } outOfReach[] = {
        {"Map02.scb", 18016, 18144, 736},
        {"Map02.scb", 19488, 19616, 736},
        {"Map04.scb", 13664, 13792, 1936},
        {"Map04.scb", 864, 992, 256},
        {"Map05.scb", 9600, 9728, 576},
        {"Map08.scb", 1536, 1664, 384},
        {"Map11.scb", 512, 640, 256},
    };
    const fs::path tree = builtSampleTree();
    for (const char* map : {"Map01.scb", "Map02.scb", "Map03.scb", "Map04.scb", "Map05.scb", "Map06.scb", "Map07.scb",
                            "Map08.scb", "Map11.scb"}) {
        SCOPED_TRACE(map);
        QorScroll::SPtr scroll = sampleScroll(tree, map);
        ASSERT_TRUE(scroll);
        const QorScroll::QorLayer* ground = scroll->layerAt(0);
        ASSERT_NE(ground, nullptr);
        const int cell = scroll->chipWidth;
        ASSERT_EQ(scroll->chipHeight, cell);
        auto attrOf = [&](int column, int row) {
            const float half = static_cast<float>(cell) / 2.0f;
            return scroll->getChipAttrAt(QorVec3(float(column * cell) + half, float(row * cell) + half, 0.0f));
        };
        auto places = placesOverTheVoid(ground->columns, ground->rows, attrOf);
        std::erase_if(places, [&](const std::pair<int, int>& place) {
            for (const auto& o : outOfReach)
                if (std::string(o.map) == map && place.second * cell == o.y && place.first * cell >= o.fromX &&
                    place.first * cell < o.toX)
                    return true;
            return false;
        });
        EXPECT_TRUE(places.empty()) << placesInPixels(places, cell);
    }
}

// Whatever lies in the shooting stage's loop comes round again every ten screens until the boss
// is beaten, and the ship, held within 100 pixels of the screen's middle, cannot leave the way of
// a row that scrolls over it: a ship that meets the map dies. So between the corridor's walls the
// stretch the looping camera shows holds nothing solid; each column the screen shows is wall all
// through the loop or open all through it. (The crevasse's lid lies there as scenery: a scroll
// sequence only changes what a chip looks like, so a solid lid would stay solid once "opened".)
TEST(SampleData, TheShootingLoopHoldsNothingSolidBetweenItsWalls) {
    constexpr float kScreenWidth = 432.0f, kScreenHeight = 240.0f;
    constexpr float kHalfViewWidth = 213.0f, kHalfViewHeight = 120.0f;
    const ShootingStageInfo* stage = getShootingStageInfo(1);
    ASSERT_NE(stage, nullptr);
    const fs::path tree = builtSampleTree();
    QorScroll::SPtr scroll = sampleScroll(tree, stage->scrollFile);
    ASSERT_TRUE(scroll);
    const int cell = scroll->chipWidth;
    ASSERT_EQ(scroll->chipHeight, cell);
    // The camera stands at the origin's x; from the loop's end on its y wraps back by the loop's
    // length, so the rows from a half view below the loop's start to a half view above its end
    // pass over the screen again and again.
    const float cameraX = stage->originX * kScreenWidth;
    const float loopEnd = stage->loopEnd * kScreenHeight;
    const float loopStart = loopEnd - static_cast<float>(static_cast<uint32_t>(stage->loopLength * kScreenHeight));
    const int firstColumn = static_cast<int>(cameraX - kHalfViewWidth) / cell;
    const int lastColumn = static_cast<int>(cameraX + kHalfViewWidth) / cell;
    const int firstRow = static_cast<int>(loopStart - kHalfViewHeight) / cell;
    const int lastRow = (static_cast<int>(loopEnd + kHalfViewHeight) - 1) / cell;
    ASSERT_LT(firstRow, lastRow);
    const float half = static_cast<float>(cell) / 2.0f;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        std::vector<int> solidRows;
        for (int row = firstRow; row <= lastRow; ++row) {
            const QorVec3 at(float(column * cell) + half, float(row * cell) + half, 0.0f);
            if ((scroll->getChipAttrAt(at) & kHoldsUpBits) != 0) solidRows.push_back(row);
        }
        if (solidRows.empty() || solidRows.size() == static_cast<size_t>(lastRow - firstRow + 1)) continue;
        std::string ys;
        for (const int row : solidRows) ys += " " + std::to_string(row * cell);
        ADD_FAILURE() << "the loop's column at x " << column * cell << " is solid only at y" << ys;
    }
}

} // namespace
