#pragma once
// The headless scene harness: whole scenes on the software device. It makes the engine and game
// singletons a scene needs in start-up order (freed in reverse), a main view with the primary
// scene manager as the application makes them, the manager's sample sequences (fade layer,
// wipes, indicator, message window) in the pool, a temporary data root for files a test writes,
// and frames at frame step 1.0. cLoggingScene logs its callbacks. docs/scene-harness.md shows
// its use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/QorTaskNode.h"
#include "game/app/cScene.h"
#include "tests/support/game/cFakeWorkLinks.h"

struct HarnessEngines;
class QorResUpdater;
class QorSHitEng;
class QorSInputEng;
class QorSWndEng;
class QorSSceneContext;
class QorSScrollEng;
class QorSSetEng;
class QorSSoundEng;
class QorSStorageEng;
class QorWndView;
class SoftwareFrame;
class TempFolder;
class cSceneManager;
class sApplication;
namespace gpu {
class Surface;
}

// A scene that logs "name:callback" for each callback into a shared log.
class cLoggingScene : public cScene {
public:
    cLoggingScene(std::string name, int32_t kind, std::vector<std::string>* log, int32_t cameraRoot = kCameraRoot)
        : name_(std::move(name)), kind_(kind), cameraRoot_(cameraRoot), log_(log) {}

    const char* getSceneName() const override { return name_.c_str(); }
    int32_t getSceneKind() const override { return kind_; }
    int32_t getCameraRootIndex() const override { return cameraRoot_; }
    void setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) override {
        cScene::setupScene(manager, view, previousTop);
        note("setupScene");
    }
    void onStart() override { note("onStart"); }
    void onStop() override { note("onStop"); }
    void onRemove() override { note("onRemove"); }

private:
    void note(const char* what) {
        if (log_ != nullptr) log_->push_back(name_ + ":" + what);
    }
    std::string name_;
    int32_t kind_;
    int32_t cameraRoot_;
    std::vector<std::string>* log_;
};

class cSceneHarness {
public:
    // The length in frames of every wipe and indicator animation of the harness's sample data.
    static constexpr float kWipeLength = 10.0f;
    static constexpr float kWindowLength = 6.0f;

    // withSampleData false leaves the manager's and the window's files out of the pool.
    explicit cSceneHarness(bool withSampleData = true);
    ~cSceneHarness();
    cSceneHarness(const cSceneHarness&) = delete;
    cSceneHarness& operator=(const cSceneHarness&) = delete;

    // Frames at frame step 1.0: the tree walked with the in-update flag set, the sound engine
    // updated, the frame counter moved on. Each frame starts once the reads queued before it
    // have ended, so a load always takes the same number of frames.
    void step(int frames = 1);
    uint32_t framesStepped() const { return frames_; }

    cSceneManager& manager() { return *manager_; }
    QorWndView& view() { return *view_; }
    // The top of the stack "main", or null.
    cScene* top() const;
    // Draws the view's graph on the software device.
    const gpu::Surface* draw();

    // A sequence of the data tool's description, in the pool from now on.
    void loadSequence(const char* name, const nlohmann::json& description);
    // The same from a block as the loader sees it (a stored file unscrambled and inflated).
    void loadSequenceBlock(const char* name, const std::vector<uint8_t>& block);
    // The stored file of that description where its loader looks in the temporary data root.
    void writeSequenceFile(const char* name, const nlohmann::json& description);
    // A description of labels of the given lengths over one opaque cell of the given size and
    // colour (0xAARRGGBB), centred on the origin, alpha-blended.
    static nlohmann::json describeLabels(const std::vector<std::pair<std::string, float>>& labels, float width = 16,
                                         float height = 16, uint32_t color = 0xffffffffu);

    cFakeWorkLinks links;

private:
    static void joinFrame(QorTask* task);
    void loadSampleData();

    int32_t nodesBefore_ = 0;
    int32_t contextsBefore_ = 0;
    uint32_t frames_ = 0;
    std::unique_ptr<TempFolder> folder_;
    std::unique_ptr<SoftwareFrame> frame_;
    std::unique_ptr<QorSInputEng> windowInput_;
    std::unique_ptr<QorSWndEng> windows_;
    std::unique_ptr<HarnessEngines> engines_;
    sApplication* application_ = nullptr;
    QorTaskNode::SPtr root_;
    QorTaskNode::SPtr loaders_;
    QorTSharedPointer<QorWndView> view_;
    QorTSharedPointer<cSceneManager> manager_;
    std::vector<QorTSharedPointer<QorResUpdater>> fileLoaders_;
};
