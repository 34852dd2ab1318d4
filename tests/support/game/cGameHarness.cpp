/*
 * Runs a small game world for tests: the constructor builds recording graphics, engines, a task
 * tree and a scene context, and step advances them frame by frame. Loader tasks join the tree
 * through a static hook, and runUntilLoaded steps until none is left; sequences, maps and sets can
 * also be built from descriptions and loaded directly. The engines work on the context they were
 * last pointed at, so makeCurrent comes before work that depends on it. The destructor takes
 * everything apart in dependency order, then reports leaked tasks and missing parameters.
 */
#include "tests/support/game/cGameHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/QorHashName.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorWorkBase.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorSSceneGraphEng.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorSSetEng.h"
#include "engine/render/QorScroll.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorResUpdater.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSStorageEng.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/work/HitPass.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/work/cWorkGroup.h"
#include "platform/audio/ManualAudioSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/HarnessData.h"
#include "tests/support/recording/RecordingBackEnd.h"
#include "tools/QordataOsb.h"
#include "tools/QordataScb.h"
#include "tools/QordataStb.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The harness whose frame the loaders join.
cGameHarness* sCurrent = nullptr;


// A fixed state, so that every run draws the same numbers (all zero would draw 0 for ever).
constexpr uint32_t kRandState[4] = {123456789u, 362436069u, 521288629u, 88675123u};

QorSharedBuffer::SPtr bufferOf(const std::vector<uint8_t>& bytes) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(bytes.size())));
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(buffer->data, bytes.data(), bytes.size());
    return buffer;
}

// Gives a pointer into name, just past the last '/' or ':', so "a:b/c.osb" yields "c.osb". A name
// without either comes back whole, and one that ends in a separator yields an empty string.
const char* filePart(const char* name) {
    const char* file = name;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == '/' || *c == ':') file = c + 1;
    }
    return file;
}

json constantTrack(int target, double value) {
    return {{"target", target}, {"keys", json::array({{{"time", 0}, {"interp", 0}, {"value", value}}})}};
}

// The data tool's description of the short form (see loadSequence).
json describeSequence(const ordered_json& in) {
    json d;
    d["form"] = "short";
    d["image"] = {{"width", 2}, {"height", 2}, {"pixels", {0xffffffffu, 0xffff0000u, 0xff00ff00u, 0xff0000ffu}}};
    json cells = json::array();
    const ordered_json cellList = in.value("cells", ordered_json::array());
    for (const ordered_json& cell : cellList) {
        const ordered_json size = cell.value("size", ordered_json::array({16, 16}));
        json c = {{"quad", {0, 0, size.at(0), size.at(1)}}, {"uv", {0, 0, 1, 1}}};
        if (cell.contains("attack")) c["attack"] = json::parse(cell["attack"].dump());
        if (cell.contains("damage")) c["damage"] = json::parse(cell["damage"].dump());
        cells.push_back(c);
    }
    d["cells"] = cells;
    json labels = json::array();
    // The ordered type keeps labels in the order they were written, where a plain json object
    // would sort them by name. items() only refers to its object, so the value is held in a local
    // while the loop runs.
    const ordered_json labelList = in.value("labels", ordered_json::object());
    for (const auto& [name, value] : labelList.items()) {
        json label = {{"name", name}, {"parts", json::array()}};
        if (value.is_number()) {
            label["length"] = value.get<double>();
        } else {
            label["length"] = value.value("length", 1.0);
            const ordered_json nodes = value.value("nodes", ordered_json::object());
            for (const auto& [node, n] : nodes.items()) {
                json part = {{"name", node}, {"parent", n.value("parent", std::string())}, {"tracks", json::array()}};
                if (n.contains("cell")) part["tracks"].push_back(constantTrack(0, n["cell"].get<double>()));
                // Node components 7 to 9 are the position.
                if (n.contains("x")) part["tracks"].push_back(constantTrack(7, n["x"].get<double>()));
                if (n.contains("y")) part["tracks"].push_back(constantTrack(8, n["y"].get<double>()));
                if (n.contains("child")) {
                    part["child"] = {{"kind", 0},
                                     {"resource", n["child"].at(0).get<std::string>()},
                                     {"label", n["child"].at(1).get<std::string>()}};
                }
                label["parts"].push_back(part);
            }
        }
        labels.push_back(label);
    }
    d["labels"] = labels;
    return d;
}

json describeMap(const cTextMap& map) {
    const uint32_t block = map.blockChips == 0 ? 16 : map.blockChips;
    json chips = json::array({{{"x", 0}, {"y", 0}, {"shape", 0}, {"flags", 0}}});
    json legend = {{" ", 0}};
    uint32_t index = 1;
    for (const auto& [c, chip] : map.legend) {
        // A chip with index 0 takes the next free number; the counter never goes back, so that
        // number is unused at this point. With indices 0, 5, 0 in legend order the chips land at
        // 1, 5 and 6, and slots 2 to 4 are filled with blank chips.
        const uint32_t at = chip.index != 0 ? chip.index : index;
        while (chips.size() <= at) chips.push_back({{"x", 0}, {"y", 0}, {"shape", 0}, {"flags", 0}});
        chips[at] = {{"x", index * 16}, {"y", 0}, {"shape", chip.shape}, {"flags", chip.flags}};
        legend[std::string(1, c)] = at;
        index = std::max(index, at) + 1;
    }
    const uint32_t textureWidth = index * 16;
    json pixels = json::array();
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < textureWidth; ++x) pixels.push_back(0xff000000u + x / 16);

    size_t width = 0;
    for (const std::string& row : map.rows) width = std::max(width, row.size());
    for (const std::vector<std::string>& more : map.moreLayers) {
        for (const std::string& row : more) width = std::max(width, row.size());
    }
    // Rounds up to whole blocks, with at least one: with a block of 16, a longest row of 20 gives
    // 32, and no rows at all give 16.
    width = std::max<size_t>(block, (width + block - 1) / block * block);
    size_t height = map.rows.size();
    for (const std::vector<std::string>& more : map.moreLayers) height = std::max(height, more.size());
    // Takes the rows by value, since it changes them. The width covers the longest row of every
    // layer, so resize only adds spaces. With 16-chip blocks, layers of 10 and 20 rows both end at
    // 32, and a map without rows still gets one block.
    const auto padded = [&](std::vector<std::string> rows) {
        for (std::string& row : rows) row.resize(width, ' ');
        // Padding goes on top, so that the last row written stays the bottom row at y 0.
        while (rows.size() < height || rows.empty() || rows.size() % block != 0) {
            rows.insert(rows.begin(), std::string(width, ' '));
        }
        return rows;
    };
    const std::vector<std::string> rows = padded(map.rows);

    json d;
    d["version"] = 140;
    d["chip"] = {{"width", 16}, {"height", 16}};
    d["block"] = {{"width", block}, {"height", block}};
    d["texture"] = {{"width", textureWidth}, {"height", 16}, {"pixels", pixels}};
    d["chips"] = chips;
    d["legend"] = legend;
    d["layers"] = json::array({{{"rows", rows}}});
    for (const std::vector<std::string>& more : map.moreLayers) d["layers"].push_back({{"rows", padded(more)}});
    if (!map.areas.empty()) d["rooms"] = {{"rows", map.areas}};
    if (!map.sequences.empty()) {
        d["sequences"] = json::array();
        for (const std::string& id : map.sequences)
            d["sequences"].push_back({{"id", id}, {"firstChip", 1}, {"chipCount", 1}, {"loop", "once"}, {"frames", {{1, 30000}}}});
    }
    return d;
}

}  // namespace

cGameHarness::cGameHarness() {
    // Taken before anything here creates a task, because checkTeardown compares the final counts
    // with these.
    nodesBefore_ = QorTaskNode::liveCount();
    contextsBefore_ = QorTask::liveContextCount();
    clearParamSheets();
    registerCommonParamSheets();
    QorRand::game().setState(kRandState[0], kRandState[1], kRandState[2], kRandState[3]);

    folder_ = makeTemporaryDataRoot("qor-game");

    gfx_ = std::make_unique<RecordingGraphics>();
    sceneGraphEng_ = std::make_unique<QorSSceneGraphEng>();
    engines_ = std::make_unique<HarnessEngines>();

    graph_ = std::make_unique<QorSceneGraph>();
    root_ = new cHarnessRoot();
    // Loaders get a node of their own, so runUntilLoaded can tell from its child count when
    // loading is over.
    loaders_ = new cHarnessRoot();
    root_->addChild(loaders_.get());
    links.hasScene = true;
    links.setCamera(QorVec3());
    context_ = std::make_unique<QorSceneContext>();
    // The context is handed a pointer to the links' camera parameters, so links has to outlive
    // context_.
    context_->setupLayers(root_.get(), graph_.get(), &links.cameraParameters, kViewWidth, kViewHeight);
    context_->hitWorld.rootParams = &links.cameraParameters;

    // The hook is a plain function without an object, so it finds its harness here; only one
    // harness can be current at a time.
    sCurrent = this;
    QorResUpdater::addTaskHook = &cGameHarness::joinFrame;
    makeCurrent();
}

cGameHarness::~cGameHarness() {
    // Unhooked first, so that no loader can join a tree that is being taken down.
    QorResUpdater::addTaskHook = nullptr;
    sCurrent = nullptr;
    fileLoaders_.clear();
    root_->removeAllChildren();
    loaders_ = nullptr;
    root_ = nullptr;
    // makeCurrent gave the engines pointers into the context, so they let go before it is
    // destroyed.
    engines_->forgetCurrent();
    context_.reset();
    graph_.reset();
    links.hasScene = false;

    engines_.reset();
    sceneGraphEng_.reset();
    gfx_.reset();
    folder_.reset();

    // The work lists, the input block and the work groups are global and would carry over into the
    // next harness.
    clearWorkLists();
    gPlayerInputBlock = 0;
    for (uint32_t g = 0; g < Work::cWorkGroup::kGroupCount; ++g) Work::getWorkGroup(g)->clear();
    // Counts only now, when the tree, context and engines are gone; earlier, nodes they still hold
    // would pass for leaks.
    checkTeardown();
    clearParamSheets();
}

void cGameHarness::checkTeardown() {
    const int32_t nodes = QorTaskNode::liveCount() - nodesBefore_;
    const int32_t contexts = QorTask::liveContextCount() - contextsBefore_;
    if (nodes != 0 || contexts != 0) {
        ADD_FAILURE() << "task nodes outlived the harness: " << nodes << " nodes, " << contexts
                      << " coroutine contexts";
    }
    for (const cParamMiss& miss : getParamMisses()) {
        ADD_FAILURE() << "parameter read without a registered entry: sheet " << std::hex << miss.titleHash
                      << " entry " << miss.nameHash;
    }
}

void cGameHarness::joinFrame(QorTask* task) {
    if (sCurrent != nullptr && task != nullptr) sCurrent->loaders_->addChild(task);
}

void cGameHarness::makeCurrent() {
    engines_->contexts->current = context_.get();
    engines_->set->setState = context_.get();
    engines_->hit->setHitWorld(&context_->hitWorld);
    engines_->scroll->setStageRecord(context_->stageRefs);
}

void cGameHarness::waitForStorage() { waitForStorageReads(*engines_->storage); }

void cGameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        waitForStorage();
        makeCurrent();
        gfx_->begin();
        applicationUpdateRunning = 1;
        stepTaskTree(root_.get());
        // Runs after the tree, so that it meets the works as this frame's updates left them.
        updateHitPass(true);
        engines_->sound->update(1.0f);
        engines_->sound->releaseQueuedGroups();
        applicationUpdateRunning = 0;
        // This counter is global and runs on across harnesses, while frames_ counts this one's
        // steps.
        ++applicationFrameCounter;
        gfx_->submit();
        ++frames_;
    }
}

// Returns true without stepping when nothing is pending, and false when maxFrames ran out with
// loaders still attached. A loader that adds another keeps the loop going, since the count is read
// afresh before each frame.
bool cGameHarness::runUntilLoaded(int maxFrames) {
    for (int i = 0; i < maxFrames && loaders_->childCount != 0; ++i) step(1);
    return loaders_->childCount == 0;
}

void cGameHarness::addToLayer(QorWorkBase* work, int32_t layerIndex) {
    makeCurrent();
    QorWorkBase::addToSceneLayer(work, layerIndex, nullptr);
}

// Loaders hang from their own node, not from a layer, so a load in progress stays attached.
void cGameHarness::clearLayers() {
    for (int32_t index = 0; index < kLayerCount; ++index) {
        if (QorSceneTaskRoot* root = layer(index)) root->removeAllChildren();
    }
}

void cGameHarness::loadSequence(const char* name, const std::string& shortJson) {
    loadSequenceDescription(name, describeSequence(ordered_json::parse(shortJson)));
}

void cGameHarness::loadSequenceDescription(const char* name, const json& description) {
    std::string error;
    std::optional<std::vector<uint8_t>> block = qordata::buildOsbBlock(description, "", error);
    // ASSERT_TRUE leaves only this function, so on a bad description the caller runs on without
    // the sequence.
    ASSERT_TRUE(block.has_value()) << error;
    loadSequenceBlock(name, *block);
}

void cGameHarness::loadSequenceBlock(const char* name, const std::vector<uint8_t>& block) {
    // Loading happens outside step, so it opens and submits a graphics frame of its own. The
    // loader then stays in fileLoaders_ until the destructor.
    gfx_->begin();
    fileLoaders_.emplace_back(loadSequenceBlockNow(filePart(name), block));
    gfx_->submit();
}

void cGameHarness::writeSequenceFile(const char* name, const std::string& shortJson) {
    writeSequenceFileOf(name, describeSequence(ordered_json::parse(shortJson)));
}

QorScroll* cGameHarness::loadMap(const cTextMap& map) {
    std::string error;
    std::optional<std::vector<uint8_t>> block = qordata::buildScbBlock(describeMap(map), "", error);
    // ASSERT_TRUE cannot be used in a function that returns a value, hence the separate check and
    // null return.
    EXPECT_TRUE(block.has_value()) << error;
    if (!block) return nullptr;
    makeCurrent();
    gfx_->begin();
    // Has to be in its slot before createScroll, which is given just a position and no map.
    context_->stageRefs[QorSScrollEng::kLoaderSlot] = new QorResUpdaterLoadSCB(hashName("HarnessMap.scb"), bufferOf(*block));
    QorScroll* made = engines_->scroll->createScroll(0.0f, 0.0f);
    gfx_->submit();
    if (made != nullptr) {
        made->sceneGraph = graph_.get();
        layer(kScrollLayer)->addChild(made);
    }
    return made;
}

void cGameHarness::loadSet(const json& description) {
    std::string error;
    std::optional<std::vector<uint8_t>> block = qordata::buildStbBlock(description, error);
    // A failed build returns here and leaves the previous set data in place.
    ASSERT_TRUE(block.has_value()) << error;
    QorResUpdaterLoadSTB::SPtr loader(new QorResUpdaterLoadSTB(hashName("HarnessSet.stb"), bufferOf(*block)));
    context_->setDataOwner = new QorResUpdaterLoadSTB::QorSetOwner(loader);
}

QorScroll* cGameHarness::scroll() const { return engines_->scroll->getScroll(); }

uint32_t cGameHarness::mapAttributeAt(float x, float y) const {
    const QorScroll* s = scroll();
    // A result of 0 can mean that there is no map as well as a chip without attributes.
    return s != nullptr ? s->getChipAttrAt(QorVec3(x, y, 0.0f)) : 0;
}

uint32_t cGameHarness::mapAreaAt(float x, float y) const {
    const QorScroll* s = scroll();
    return s != nullptr ? s->getAreaAt(QorVec3(x, y, 0.0f)) : 0;
}

std::vector<QorTaskNode*> cGameHarness::tasksOf(int32_t layerIndex) const {
    std::vector<QorTaskNode*> out;
    QorSceneTaskRoot* root = context_->getLayerRoot(layerIndex);
    if (root == nullptr) return out;
    // Stops at the node after the last one, so the last is included; null ends the walk when the
    // layer closes the list. The collected pointers own nothing and may dangle once the tree
    // changes.
    for (QorTaskNode* n = root->nextNode(); n != nullptr && n != root->lastNode()->nextNode(); n = n->nextNode()) {
        out.push_back(n);
    }
    return out;
}
