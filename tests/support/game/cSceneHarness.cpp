/*
 * Builds a running scene environment around one task tree, steps it and checks that nothing is
 * left of it. The root holds the scene manager and a node for file loaders; loaders reach that
 * node through a static hook, which finds the harness by a file-level pointer. Each step waits for
 * storage, walks the tree, then updates sound. Teardown order matters: the tree goes before the
 * engines, and the leak counts are compared last.
 */
#include "tests/support/game/cSceneHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/QorSInputEng.h"
#include "engine/app/QorSWndEng.h"
#include "engine/app/QorWndView.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorTask.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorSSetEng.h"
#include "engine/storage/QorDataPaths.h"
#include "engine/storage/QorResUpdater.h"
#include "engine/storage/QorSSoundEng.h"
#include "engine/storage/QorSStorageEng.h"
#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneManager.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "platform/audio/ManualAudioSink.h"
#include "tests/engine/render/SoftwareFrame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/HarnessData.h"
#include "tools/QordataOsb.h"

using nlohmann::json;

namespace {

// The loader hook is a plain static function without an object, so it finds its harness here. One
// pointer means one live harness at a time.
cSceneHarness* sCurrent = nullptr;


json keyAt(float time, float value) { return {{"time", time}, {"interp", 0}, {"value", value}}; }

}  // namespace

// Each label gets one part, "body", whose single cell track shows cell 0 from time 0. {"Loaded",
// 30} becomes a label of length 30 with a track ending at 30.
json cSceneHarness::describeLabels(const std::vector<std::pair<std::string, float>>& labels, float width,
                                   float height, uint32_t color) {
    json d;
    d["form"] = "short";
    // All four pixels have the same colour, so the cell is one flat colour wherever it is sampled.
    d["image"] = {{"width", 2}, {"height", 2}, {"pixels", {color, color, color, color}}};
    d["cells"] = json::array({{{"quad", {0, 0, width, height}}, {"uv", {0, 0, 1, 1}}}});
    json out = json::array();
    for (const auto& [name, length] : labels) {
        // The cell track ends with the label: the player reports ended past it.
        json cell = {{"target", 0}, {"end", length}, {"keys", json::array({keyAt(0, 0)})}};
        out.push_back({{"name", name},
                       {"length", length},
                       {"parts", json::array({{{"name", "body"}, {"parent", ""}, {"blend", 1}, {"tracks", json::array({cell})}}})}});
    }
    d["labels"] = out;
    return d;
}

cSceneHarness::cSceneHarness(bool withSampleData) {
    // Counted before anything is built, so that teardown compares only what this harness added.
    nodesBefore_ = QorTaskNode::liveCount();
    contextsBefore_ = QorTask::liveContextCount();

    folder_ = makeTemporaryDataRoot("qor-scene");

    const float clear[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    frame_ = std::make_unique<SoftwareFrame>(432, 240, clear);
    engines_ = std::make_unique<HarnessEngines>();
    SystemData::cSystemData::create();
    application_ = new sApplication();

    root_ = new cHarnessRoot();
    loaders_ = new cHarnessRoot();
    root_->addChild(loaders_.get());
    // The pointer is set before the hook that reads it, and both before the sample data, so that a
    // loader joining from here on finds its parent node.
    sCurrent = this;
    QorResUpdater::addTaskHook = &cSceneHarness::joinFrame;
    if (withSampleData) loadSampleData();

    // The main view draws into the software device's graph; the manager hangs below it, with the
    // first view record as the parent of its sequences, as the application makes them.
    windowInput_ = std::make_unique<QorSInputEng>();
    windows_ = std::make_unique<QorSWndEng>();
    windows_->setup();
    // The view needs its graph and has to be in the first view record before the manager is built
    // from both.
    view_ = new QorWndView(windows_->rootWindow);
    view_->sceneGraph = &frame_->graph();
    sApplication::cLocalParam& app = *application_->localParams;
    app.viewParams[0].parent = view_.get();
    manager_ = new cSceneManager(view_.get(), &app.viewParams[0], 0);
    root_->addChild(manager_.get());
    app.sceneManagers[0] = manager_.get();
}

// Releases by hand what the members would otherwise release after this body. The counts at the end
// would still include those nodes if they were left to the members' own destructors.
cSceneHarness::~cSceneHarness() {
    // The hook goes first, so no loader can join a tree that is being taken down.
    QorResUpdater::addTaskHook = nullptr;
    sCurrent = nullptr;
    fileLoaders_.clear();
    // The application's links to the scene and manager are cleared while both still exist, before
    // the tree lets go of them.
    application_->setCurrentScene(nullptr);
    application_->localParams->sceneManagers[0] = nullptr;
    root_->removeAllChildren();
    manager_ = nullptr;
    view_ = nullptr;
    windows_.reset();
    windowInput_.reset();
    loaders_ = nullptr;
    root_ = nullptr;
    engines_->forgetCurrent();

    delete application_;
    SystemData::cSystemData::destroy();
    for (GameData::cGameData& entry : GameData::gameDataTable().entries) entry.reset(0);
    engines_.reset();
    frame_.reset();
    folder_.reset();

    // Differences from the counts at construction, so nodes that were alive before this harness do
    // not fail its test.
    const int32_t nodes = QorTaskNode::liveCount() - nodesBefore_;
    const int32_t contexts = QorTask::liveContextCount() - contextsBefore_;
    if (nodes != 0 || contexts != 0) {
        // ADD_FAILURE marks the test as failed and carries on, which suits a destructor, since it
        // can neither return a result nor leave early.
        ADD_FAILURE() << "task nodes outlived the scene harness: " << nodes << " nodes, " << contexts
                      << " coroutine contexts";
    }
}

// The wipes and the background fill 432 by 240, the size of the software frame made in the
// constructor, so the sizes must change together. Each file has its own colour, which tells them
// apart in a drawn picture.
void cSceneHarness::loadSampleData() {
    std::vector<std::pair<std::string, float>> wipes;
    for (const char* label : {"Yoko_In", "Yoko_Out", "Tate_In", "Tate_Out", "Center_In", "Center_Out", "Tate_White_In",
                              "Tate_White_Out"}) {
        wipes.emplace_back(label, kWipeLength);
    }
    loadSequence("Fade.osb", describeLabels(wipes, 432, 240, 0xff000000u));
    loadSequence("BlackBg00.osb", describeLabels({{"BlackBg", 1}}, 432, 240, 0xffffffffu));
    loadSequence("LoadSave.osb", describeLabels({{"NowLoading", 30}, {"NowSaving", 30}, {"Loaded", 30}, {"Saved", 30}},
                                                64, 16, 0xffffff00u));
    loadSequence("Sub.osb", describeLabels({{"Window_Select_In", kWindowLength},
                                            {"Window_Select", 1},
                                            {"Window_Select_Out", kWindowLength}},
                                           200, 80, 0xff808080u));
}

// A loader that starts while no harness exists is left alone; otherwise it is stepped with the
// rest of the tree, as its parent node hangs below the root.
void cSceneHarness::joinFrame(QorTask* task) {
    if (sCurrent != nullptr && task != nullptr) sCurrent->loaders_->addChild(task);
}

void cSceneHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        waitForStorageReads(*engines_->storage);
        // The flag covers the tree walk and the sound update, and is off again before the counters
        // move on.
        applicationUpdateRunning = 1;
        stepTaskTree(root_.get());
        engines_->sound->update(1.0f);
        engines_->sound->releaseQueuedGroups();
        applicationUpdateRunning = 0;
        ++applicationFrameCounter;
        // This harness's own count, beside the global frame counter raised above.
        ++frames_;
    }
}

cScene* cSceneHarness::top() const {
    // The stack may be missing or empty, and both give null; back() on an empty list would be
    // undefined. The newest scene is at the back.
    const std::list<cScene::SPtr>* stack = manager_->findStack(mainSceneStackName());
    return stack != nullptr && !stack->empty() ? stack->back().get() : nullptr;
}

const gpu::Surface* cSceneHarness::draw() { return frame_->draw(); }

void cSceneHarness::loadSequence(const char* name, const json& description) {
    fileLoaders_.emplace_back(loadSequenceNow(name, description));
}

void cSceneHarness::loadSequenceBlock(const char* name, const std::vector<uint8_t>& block) {
    fileLoaders_.emplace_back(loadSequenceBlockNow(name, block));
}

void cSceneHarness::writeSequenceFile(const char* name, const json& description) { writeSequenceFileOf(name, description); }
