#pragma once
// The headless object harness: the engine singletons a work needs, created in start-up order and
// freed in reverse, a scene stand-in of 32 layer roots below one root task, a stub camera, fakes
// of the framework's links, and frames stepped at frame step 1.0 with the game's hit pass. Maps
// come from text rows and sequences from short JSON, both through the data tool's writers.
//
// At teardown it checks that no task node and no coroutine context outlived it and that no
// parameter-sheet entry was read without being registered. docs/game-harness.md shows its use.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/QorObjParams.h"
#include "engine/core/QorSceneContext.h"
#include "engine/core/QorTaskNode.h"
#include "engine/core/QorVec3.h"
#include "engine/render/QorSceneGraph.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "tests/support/game/cFakeWorkLinks.h"

struct HarnessEngines;
class QorResUpdater;
class QorScroll;
class QorSHitEng;
class QorSSceneContext;
class QorSSceneGraphEng;
class QorSScrollEng;
class QorSSetEng;
class QorSSoundEng;
class QorSStorageEng;
class QorTask;
class QorWorkBase;
class RecordingGraphics;
class TempFolder;

// One chip of a text map: the character's shape code (0-255) and attribute flags (24 bits).
struct cMapChip {
    uint32_t shape = 0;
    uint32_t flags = 0;
    // The chip's number in the map; 0 takes the next one after the legend's earlier chips.
    uint32_t index = 0;
};

// A map as text: rows[0] is the top row, one character per 16 by 16 chip; ' ' is always the
// empty chip 0. Areas give one number per block (top block row first).
struct cTextMap {
    std::vector<std::string> rows;
    std::map<char, cMapChip> legend;
    uint32_t blockChips = 16;
    std::vector<std::vector<uint32_t>> areas;
    // Layers 1 and up, in the same form and legend as rows; each is padded like rows.
    std::vector<std::vector<std::string>> moreLayers;
    // Map sequences by id, each showing chip 1, once, for 30000 frames.
    std::vector<std::string> sequences;
};

class cGameHarness {
public:
    static constexpr int32_t kLayerCount = QorSceneContext::kLayerCount;
    static constexpr float kViewWidth = kSceneViewWidth;
    static constexpr float kViewHeight = kSceneViewHeight;
    static constexpr int32_t kScrollLayer = 28;

    // The sheets every game object reads are registered; the generator gets a fixed state.
    cGameHarness();
    ~cGameHarness();
    cGameHarness(const cGameHarness&) = delete;
    cGameHarness& operator=(const cGameHarness&) = delete;

    // Frames at frame step 1.0: the scene's context made current, the tree walked with the
    // in-update flag set, the hit pass, then the frame counter moves on.
    void step(int frames = 1);
    // Steps until every loader that joined the frame has ended (false after maxFrames). Frames
    // wait for the storage threads, so the number of frames a load takes is always the same.
    bool runUntilLoaded(int maxFrames = 600);
    uint32_t framesStepped() const { return frames_; }

    // The scene stand-in.
    QorTaskNode& rootTask() { return *root_; }
    QorSceneContext& context() { return *context_; }
    QorSceneTaskRoot* layer(int32_t index) { return context_->getLayerRoot(index); }
    QorSceneGraph& sceneGraph() { return *graph_; }
    void setCamera(const QorVec3& position) { links.setCamera(position); }
    // Adds work under a layer root, as the object bases do, and keeps nothing of it.
    void addToLayer(QorWorkBase* work, int32_t layerIndex);
    // Ends every task below the layer roots now (a test's works die before the teardown checks).
    void clearLayers();

    // Data. A sequence file of that name (its hash is the name's after the last "/" or ":"), in
    // the pool from now on. Short form:
    //   {"cells": [{"size": [w, h], "attack": [[x, y, w, h, word]], "damage": [...]}],
    //    "labels": {"stand": 30,
    //               "walk": {"length": 16, "nodes": {"body": {"cell": 0, "x": 4, "y": 8},
    //                                                "arm": {"parent": "body",
    //                                                        "child": ["hand.osb", "wave"]}}}}}
    // Labels and nodes keep their written order; a parent comes before its children.
    void loadSequence(const char* name, const std::string& shortJson);
    // The same from the data tool's own description.
    void loadSequenceDescription(const char* name, const nlohmann::json& description);
    // The same from a block as the loader sees it (a stored file unscrambled and inflated).
    void loadSequenceBlock(const char* name, const std::vector<uint8_t>& block);
    // Writes the stored sequence file where its loader looks in the temporary data tree, for
    // tests of code that loads its own files (then runUntilLoaded).
    void writeSequenceFile(const char* name, const std::string& shortJson);
    // Builds the map with the scroll writer and makes it the stage's scroll map.
    QorScroll* loadMap(const cTextMap& map);
    QorScroll* scroll() const;
    // Makes the set of the data tool's description (docs/qordata-stb.md) the context's set data.
    void loadSet(const nlohmann::json& description);
    // The attribute word of the map chip under a point (0 without a map).
    uint32_t mapAttributeAt(float x, float y) const;
    uint32_t mapAreaAt(float x, float y) const;

    // Observers: the tasks below one layer root, in walk order, and (through links) every
    // sound started and every vibration request.
    std::vector<QorTaskNode*> tasksOf(int32_t layerIndex) const;

    // The links' fakes: slot, system data, players, input records, camera, listener,
    // vibrations and sounds.
    cFakeWorkLinks links;

private:
    static void joinFrame(QorTask* task);
    void makeCurrent();
    void waitForStorage();
    void checkTeardown();

    int32_t nodesBefore_ = 0;
    int32_t contextsBefore_ = 0;
    uint32_t frames_ = 0;
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<RecordingGraphics> gfx_;
    std::unique_ptr<QorSSceneGraphEng> sceneGraphEng_;
    std::unique_ptr<HarnessEngines> engines_;
    std::unique_ptr<QorSceneGraph> graph_;
    QorTaskNode::SPtr root_;
    QorTaskNode::SPtr loaders_;
    std::unique_ptr<QorSceneContext> context_;
    std::vector<QorTSharedPointer<QorResUpdater>> fileLoaders_;
};
