#pragma once
// The task that runs the scenes of one view: named scene stacks with push, pop and replace, with
// or without a wipe; the screen-covering fade layer, the wipes and the overlay; and, on the
// primary manager (view 0) only, the load and save indicator, the hand-over of save requests to
// its save task and the count of the current slot's play time. Game code reaches the primary
// manager through the free scene functions (SceneFunctions.h).
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorTask.h"
#include "engine/render/QorObjSeq.h"
#include "game/app/cScene.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>

class QorWndView;
class cTaskBGM;
class cTaskBackup;

class cSceneManager : public QorTask {
public:
    using SPtr = QorTSharedPointer<cSceneManager>;

    // A request without a wipe.
    static constexpr int32_t kNoWipe = 16;
    static constexpr int32_t kWipeCount = 16;
    // Flag bits.
    static constexpr uint32_t kPaintPending = 0x1;
    static constexpr uint32_t kPushWithWipe = 0x2;
    static constexpr uint32_t kPopWithWipe = 0x4;
    static constexpr uint32_t kCountPlayTime = 0x8;
    // The play-time count stops at 1000 hours of frames.
    static constexpr uint32_t kPlayTimeLimit = (1000u * 3600u + 0u * 60u + 0u) * 60u;
    static constexpr uint32_t kNoGameSlot = 33;

    // flag0: push, put the covered top to sleep; pop, wake the new top. flag1: with wipe.
    // flag2: push, keep the covered top running; pop, do not resume the new top.
    struct SceneRequest {
        uint32_t stackName = 0;
        cScene::SPtr scene;
        bool flag0 = false;
        bool flag1 = false;
        bool flag2 = false;
        int32_t wipeIndex = kNoWipe;
    };
    struct ReplaceRequest {
        uint32_t stackName = 0;
        cScene::SPtr scene;
        bool pushFlags[3] = {false, false, false};
        int32_t pushWipe = kNoWipe;
        bool popFlags[3] = {false, false, false};
        int32_t popWipe = kNoWipe;
    };

    struct FadeCommand {
        enum Kind : int32_t { kWait = 0, kBlend = 1, kTarget = 2, kWipe = 3 };
        int32_t kind = kWait;
        float words[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // time or duration; or a, r, g, b; or speed, -, sx, sy
        uint32_t label = 0;
        bool out = false;
    };

    class LocalParam {
    public:
        virtual ~LocalParam();

        QorWndView* view = nullptr;
        QorObjParams* renderRecord = nullptr;  // the view's record in the application object
        std::map<uint32_t, std::list<cScene::SPtr>> stacks;  // bottom first
        QorObjSeq::SPtr fadeLayer;
        QorObjSeq::SPtr wipe;
        QorObjSeq::SPtr indicator;
        QorObjSeq::SPtr overlay;
        cTaskBackup* saveTask = nullptr;  // a child task
        cTaskBGM* musicTask = nullptr;    // a child task
        float indicatorHold = 0.0f;
        uint32_t flags = 0;
        std::list<FadeCommand> fadeCommands;
        QorColor4 startColor;
        QorColor4 targetColor;
        int32_t viewIndex = 0;
        // Counts setFadeColorNow calls, so that a running command learns that it was cut short.
        uint32_t fadeResets = 0;
    };

    class QorCoArgscoPushSceneWithFade : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoPushSceneWithFade(SceneRequest request) : request(std::move(request)) {}
        SceneRequest request;
    };
    using QorCoArgscoPopSceneWithFade = QorCoArgscoPushSceneWithFade;

    cSceneManager(QorWndView* view, QorObjParams* renderRecord, int32_t viewIndex);
    ~cSceneManager() override;
    bool main(QorContext& context, Stack& entry) override;

    void pushScene(SceneRequest request);
    void popScene(SceneRequest request);
    void replaceScene(const ReplaceRequest& request);
    void queueFade(float duration, const QorColor4& rgba);
    void queueFadeDefault(float duration);
    // Nothing for an index outside 0 to 15.
    void queueWipe(int32_t index);
    void setFadeColorNow(const QorColor4& rgba);
    void requestSave(uint32_t kind, uint32_t slot);

    bool isFading() const { return !params_->fadeCommands.empty(); }
    bool isPrimary() const { return params_->viewIndex == 0; }
    // The stack under that name, or null.
    const std::list<cScene::SPtr>* findStack(uint32_t stackName) const;
    QorObjParams* renderParams() const { return params_->renderRecord; }

    LocalParam& params() { return *params_; }
    const LocalParam& params() const { return *params_; }

    // The wipe table: label name, scale and whether the wipe leaves the screen covered.
    struct WipeEntry {
        const char* label;
        float scaleX;
        float scaleY;
        bool out;
    };
    static const WipeEntry kWipes[kWipeCount];

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coFadeCommand(QorTask::QorCoArgs& args);
    QorCo coLoadUICommand(QorTask::QorCoArgs& args);
    QorCo coBackupCommand(QorTask::QorCoArgs& args);
    QorCo coPlayFrame(QorTask::QorCoArgs& args);
    QorCo coPushSceneWithFade(QorCoArgscoPushSceneWithFade& args);
    QorCo coPopSceneWithFade(QorCoArgscoPopSceneWithFade& args);

    QorObjSeq::SPtr createSequence(const char* osbName, const char* label);
    static void playOnceLoaded(QorObjSeq& seq, const char* label);
    void paint(const QorColor4& color);
    void applyPendingColor();

    std::unique_ptr<LocalParam> params_;
};
