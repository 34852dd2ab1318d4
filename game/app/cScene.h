#pragma once
// The base of every full-screen mode of the game. A scene is a task that a scene manager pushes
// onto a scene stack; it owns a scene context (32 numbered task roots under one root task), its
// own scene graph and pass list, its camera, and the bookkeeping of hit updates, slow motion,
// vibration requests, loaded resources and the sprite sequences it made. While it runs, its main
// coroutine makes its context the engine's current one every frame, before any object of the
// scene steps, so that whatever a frame creates lands in this scene.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorTask.h"
#include "engine/render/QorResRenderingPass.h"
#include "engine/render/QorSceneGraph.h"
#include "engine/storage/QorRes.h"
#include "game/app/cSceneContext.h"
#include "game/app/cTaskAudioListener.h"
#include "game/app/cTaskSyncTimer.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

class QorObjSeq;
class QorWndView;
class cSceneManager;
class cTaskCamera;
class cTextPart;

class cScene : public QorTask, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<cScene>;
    using ResourceMap = std::map<int32_t, std::list<QorTSharedPointer<QorRes>>>;

    static constexpr int32_t kCameraRoot = 26;
    static constexpr int32_t kAudioRoot = 26;

    struct SlowRequest {
        float rate = 1.0f;
        float remaining = 0.0f;
    };
    struct VibrationRequest {
        float unused[3] = {0.0f, 0.0f, 0.0f};
        float power = 0.0f;
        float startPower = 0.0f;
        float remaining = 0.0f;
        uint32_t playerMask = 0;
        bool active = false;
    };

    class LocalParams {
    public:
        virtual ~LocalParams();

        cSceneManager* manager = nullptr;
        QorWndView* view = nullptr;
        QorTask* rootTask = nullptr;  // held as the scene's child task
        int32_t previousSceneKind = 0;
        cTaskCamera* camera = nullptr;        // held in the scene's task tree
        // Held here as well as in the tree: the listener's task ends on its first step and must
        // go on answering for as long as the scene lives.
        QorTSharedPointer<cTaskAudioListener> audioListener;
        QorTSharedPointer<cTaskSyncTimer> syncTimer;
        cSceneContext context;
        QorSceneGraph::SPtr sceneGraph;
        QorTSharedPointer<QorSceneGraph::QorPassContext> diffusePass;
        QorSceneGraph::QorSOPassList::SPtr passList;
        ResourceMap soundResources;
        ResourceMap sequenceResources;
        ResourceMap textResources;
        std::map<uint32_t, QorObjSeq*> sequences;  // held as the scene's child tasks
        std::map<int32_t, SlowRequest> slowRequests;
        std::map<int32_t, VibrationRequest> vibrations;
    };

    class QorCoArgscoWaitProc : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoWaitProc(float time) : time(time) {}
        float time;
    };
    class QorCoArgscoLoadList : public QorTask::QorCoArgs {
    public:
        QorCoArgscoLoadList(int32_t group, std::vector<QorKEMString> names) : group(group), names(std::move(names)) {}
        int32_t group;
        std::vector<QorKEMString> names;
    };
    using QorCoArgscoLoadOSBList = QorCoArgscoLoadList;
    using QorCoArgscoLoadTTBList = QorCoArgscoLoadList;
    using QorCoArgscoLoadSoundList = QorCoArgscoLoadList;
    class QorCoArgscoAnnounce : public QorTask::QorCoArgs {
    public:
        QorCoArgscoAnnounce(std::vector<QorKEMString> texts, uint32_t tableHash)
            : texts(std::move(texts)), tableHash(tableHash) {}
        std::vector<QorKEMString> texts;
        uint32_t tableHash;
    };

    cScene();
    ~cScene() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override { return QorTask::getKEMTypeInfo(); }
    bool main(QorContext& context, Stack& entry) override;

    virtual void setupSceneTasks();
    virtual const char* getSceneName() const { return "cScene"; }
    virtual int32_t getSceneKind() const { return 0; }
    // Called by the manager when the scene is pushed; an override calls the base first.
    virtual void setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop);
    // The scene became the top of its stack.
    virtual void onStart() {}
    // The scene stopped being the running top.
    virtual void onStop() {}
    // After onStop, when the scene is popped.
    virtual void onRemove() {}
    virtual int32_t getCameraRootIndex() const { return kCameraRoot; }

    // A sprite sequence of the loaded ".osb" named osbName, drawn in this scene, kept under key
    // (an older one under the key is forgotten, not ended).
    QorObjSeq* createObjSeq(uint32_t key, const char* osbName, uint32_t renderPass);
    QorObjSeq* getObjSeq(uint32_t key) const;
    void clearObjSeqs();
    void releaseSceneResources();
    // The main game's stage resources are group 1, whatever the argument.
    void releaseResourceList(int32_t group);
    void setWorkRootsPaused(bool paused);
    void setRootsPausedForCharacterChange(bool paused);
    void setEventRootsPaused(bool paused);
    void clearEnemyRoots();
    // Detaches below roots 4 to 23 every task of one of the stage's work and set-layer labels.
    void removeStageTasks();
    void setSlowMotion(float rate, float frames);
    void clearSlowMotion();
    bool isSlowMotionOver();
    void addVibration(int32_t id, uint32_t playerMask, float power, float frames);
    void removeVibration(int32_t id);
    void clearVibrations();
    // The scene's time scale times the application's frame step.
    float getFrameStep();

    QorCo coWaitProc(QorCoArgscoWaitProc& args);
    QorCo coLoadOSBList(QorCoArgscoLoadList& args);
    QorCo coLoadTTBList(QorCoArgscoLoadList& args);
    QorCo coLoadSoundList(QorCoArgscoLoadList& args);
    QorCo coAnnounce(QorCoArgscoAnnounce& args);

    LocalParams& params() { return *params_; }
    cSceneContext& context() { return params_->context; }
    QorSceneTaskRoot* root(int32_t index) const { return params_->context.getLayerRoot(index); }

    // The argument of the list loaders and the announcement, from plain names.
    template <class... Names>
    static std::vector<QorKEMString> nameList(Names... names) {
        std::vector<QorKEMString> out;
        (out.emplace_back(names), ...);
        return out;
    }

    // The twenty labels that removeStageTasks detaches, in their order.
    static const std::vector<uint32_t>& stageTaskLabels();

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coUpdateHit(QorTask::QorCoArgs& args);
    QorCo coUpdateVibration(QorTask::QorCoArgs& args);
    QorCo coUpdateSlow(QorTask::QorCoArgs& args);
    QorCo coUpdateCissoringRect(QorTask::QorCoArgs& args);

    enum class LoaderKind { kSound, kSequence, kTextTable };
    QorCo loadList(QorCoArgscoLoadList& args, LoaderKind kind);
    void makeCurrent();
    void setRootsSleeping(std::initializer_list<int32_t> roots, bool paused);
    // The audio listener and the sync timer, their parameters below the scene's, under root 26.
    void addAudioListenerAndSyncTimer();

    std::unique_ptr<LocalParams> params_;
};

// The view's record that the manager's scenes draw under (the manager's own render parameters):
// all the scene asks of its manager. Defined with the manager, which the scene does not include.
QorObjParams* renderParamsOf(const cSceneManager& manager);
