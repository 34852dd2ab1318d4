/*
 * Drives a scene's set-up, frames and announcements. setupScene makes the scene graph first, then
 * tries for the passes and builds the task tree, camera, listener and timer. coMain starts the
 * helper coroutines and then, frame after frame, points the engine's singletons at this scene's
 * context and keeps the passes on the view's camera. The helpers share LocalParams: they run the
 * hit pass, count vibration requests down and turn slow-motion requests into timeScale, which
 * getFrameStep feeds back into waits and vibration times. Loaded resources are kept in maps by
 * group number, separate from the sequences, which the task tree owns.
 */
#include "game/app/cScene.h"

#include <algorithm>
#include <cfloat>
#include <iterator>

#include "engine/app/QorWndView.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorWorkBase.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorResObjSeq.h"
#include "engine/render/QorResUpdaterLoadOSB.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorSSetEng.h"
#include "engine/storage/QorResUpdaterLoadSound.h"
#include "engine/storage/QorSResPool.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/app/SeqPlayerTime.h"
#include "game/app/cResUpdaterLoadTTB.h"
#include "game/app/cTaskAudioListener.h"
#include "game/app/cTaskCamera.h"
#include "game/app/cTaskSyncTimer.h"
#include "game/app/cApplicationLinks.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/HitPass.h"
#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/links/cTextLinks.h"
#include "game/framework/talk/cTextPart.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

constexpr uint32_t kMainCoroutines = 0;
constexpr uint32_t kHitCoroutines = 65535;
// Player 1's decide (action 8) and cancel (action 9).
constexpr uint32_t kConfirmActions = 0x300;
constexpr uint32_t kWindowInCue = 0x61cfc4c5u;
constexpr uint16_t kWindowInBank = 0x8002;
constexpr uint32_t kWindowOutCue = 0x996bd611u;
constexpr uint16_t kWindowOutBank = 0x8003;

// Falls back to one full frame while the engine has set no scale. Slow-motion requests count down
// by this step and not by getFrameStep, so a request of 30 at rate 0.25 lasts 30 frames at step 1,
// not 120.
float applicationFrameStep() {
    return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f;
}

// The first view from this one up its parents that has a render target.
QorWndView* findRenderView(QorWndView* view) {
    for (QorWnd* window = view; window != nullptr; window = window->parentWindow) {
        // Parents are plain windows, so one that is no view casts to null and the walk goes on
        // past it.
        auto* found = dynamic_cast<QorWndView*>(window);
        if (found != nullptr && found->renderTarget) return found;
    }
    return nullptr;
}

// Passes that draw onto their view's picture rather than into a target of their own see through
// the view's camera and are cut at its edges; the view works both out anew every frame.
void followViewCamera(QorSceneGraph::QorSOPassList* passList, QorWndView* view) {
    QorWndView* target = view != nullptr ? findRenderView(view) : nullptr;
    if (passList == nullptr || target == nullptr) return;
    const QorSceneGraph::QorPassContext& camera = *target->renderTarget;
    for (const QorSceneGraph::QorPassContext::SPtr& pass : passList->passList) {
        if (pass->renderTarget) continue;
        pass->projection = camera.projection;
        pass->view = camera.view;
        pass->projectionDirty = 1;
        std::copy(std::begin(camera.scissorRect), std::end(camera.scissorRect), pass->scissorRect);
    }
}

// The scene's passes over its graph, once "Shader.osb" has loaded. A scene set up while the
// resident files still load (the first one is) gets them on the first frame they are there.
void attachPassList(cScene::LocalParams& p) {
    // Makes the call from coMain cheap on later frames: once there is a list, nothing is looked up
    // or built again. setupScene clears the list so that a new graph gets passes of its own.
    if (p.passList) return;
    QorSResPool* pool = QorSResPool::instance();
    auto* shader = pool != nullptr ? dynamic_cast<QorResObjSeq*>(pool->find("Shader.osb")) : nullptr;
    // Leaves passList null when the resource is absent, of another type or still loading; coMain
    // simply tries again next frame.
    if (shader == nullptr || shader->ready == 0 || !shader->renderingPass) return;
    QorSceneGraph::QorResRenderingPass::SPtr passes = shader->renderingPass;
    QorWndView* target = findRenderView(p.view);
    QorObjParams* parentParams = p.manager != nullptr ? renderParamsOf(*p.manager) : nullptr;
    QorSceneGraph* outer = target != nullptr ? target->sceneGraph.get() : nullptr;
    p.passList = passes->createPassList(parentParams, outer, p.sceneGraph.get());
    if (p.passList) p.diffusePass = p.passList->findPass(hashName("Diffuse"));
    // Done here as well as in coMain, because setupScene can create the passes before the scene's
    // first frame has run.
    followViewCamera(p.passList.get(), p.view);
    // The pass resource is shared between threads: its reference goes under the lock.
    QorScopedLock lock(sharedReferenceLock());
    // Cleared by hand because locals are destroyed in reverse order: the lock, declared later,
    // would be released before the destructor of passes dropped the reference.
    passes = nullptr;
}

}  // namespace

cScene::LocalParams::~LocalParams() = default;

cScene::cScene() : params_(std::make_unique<LocalParams>()) {}

// The params go before the base class destructors run, so nothing that happens while QorTask is
// being destroyed may reach back through params(), context() or root().
cScene::~cScene() {
    params_->sequenceResources.clear();
    params_->textResources.clear();
    params_.reset();
}

bool cScene::main(QorContext& context, Stack& entry) { return qorCoRun<&cScene::coMain>(this, context, entry); }

// The names are hashed on the first call only. removeStageTasks goes through the whole list for
// each of its 20 roots, which is up to 400 detach calls.
const std::vector<uint32_t>& cScene::stageTaskLabels() {
    static const std::vector<uint32_t> labels = [] {
        std::vector<uint32_t> out;
        for (const char* name : {"EFFWORK_DEFAULT", "EMWORK_DEFAULT", "ESHWORK_DEFAULT", "GMKWORK_DEFAULT",
                                 "GNTWORK_DEFAULT", "ITMWORK_DEFAULT", "PSHWORK_DEFAULT", "DEMOWORK_DEFAULT", "COMMON",
                                 "CASUAL", "VETERAN", "LEGEND_HUNTER", "GNT_CASUAL", "GNT_VETERAN",
                                 "GNT_LEGEND_HUNTER", "BOSS_RUSH", "EPISODE_1", "EPISODE_2", "EPISODE_EX",
                                 "EPISODE_FINAL"}) {
            out.push_back(hashName(name));
        }
        return out;
    }();
    return labels;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void cScene::setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) {
    LocalParams& p = *params_;
    p.manager = manager;
    p.view = view;
    // Without a scene below, the kind is 0, the same value the base getSceneKind returns, so 0
    // alone does not tell the two cases apart.
    p.previousSceneKind = previousTop != nullptr ? previousTop->getSceneKind() : 0;
    // The graph must exist before the two calls below: attachPassList builds the passes over it
    // and setupSceneTasks hands it to the context's layers.
    p.sceneGraph = new QorSceneGraph();
    p.passList = nullptr;
    p.diffusePass = nullptr;

    attachPassList(p);
    setupSceneTasks();
}

// Can run again on a scene already set up: the old root task is taken out with its tree and the
// context reset before new ones are made. Raw pointers into the old tree must not be kept across
// this call.
void cScene::setupSceneTasks() {
    LocalParams& p = *params_;
    p.context.resetValues();
    if (p.rootTask != nullptr) {
        p.rootTask->removeFromParent(true);
        p.rootTask = nullptr;
    }
    QorTask::SPtr root(new QorTask());
    addChild(root.get());
    // A plain pointer is enough, since addChild has made the scene hold the task; the local shared
    // pointer only covers the time until then.
    p.rootTask = root.get();

    cTaskCamera::SPtr camera(new cTaskCamera());
    p.camera = camera.get();
    p.context.setupLayers(root.get(), p.sceneGraph.get(), camera.get(), kSceneViewWidth, kSceneViewHeight);
    p.context.hitWorld.rootParams = camera.get();

    // The camera has two parents: its parameters hang below the scene, while as a task it is a
    // child of a layer root.
    camera->QorObjParams::parent = this;
    camera->setScreenParent(this);
    // The index is virtual, so a derived scene can put its camera elsewhere; by default it is root
    // 26, which the listener and timer also use.
    if (QorSceneTaskRoot* cameraRoot = p.context.getLayerRoot(getCameraRootIndex())) cameraRoot->addChild(camera.get());
    addAudioListenerAndSyncTimer();
}

void cScene::addAudioListenerAndSyncTimer() {
    QorSceneTaskRoot* audioRoot = params_->context.getLayerRoot(kAudioRoot);
    cTaskAudioListener::SPtr listener(new cTaskAudioListener());
    cTaskSyncTimer::SPtr timer(new cTaskSyncTimer());
    listener->attach(*audioRoot, *this);
    timer->attach(*audioRoot, *this);
    params_->audioListener = listener;
    params_->syncTimer = timer;
}

// ---------------------------------------------------------------------------------------------
// Frames

void cScene::makeCurrent() {
    // The engine keeps one current context for all scenes, so each singleton is pointed at this
    // one, and one that does not exist yet is skipped. createObjSeq and shakeCamera depend on the
    // result: they ask for the current context or scene instead of being given one.
    cSceneContext& context = params_->context;
    if (QorSSceneContext* contexts = QorSSceneContext::instance()) contexts->current = &context;
    if (QorSSetEng* sets = QorSSetEng::instance()) sets->setState = &context;
    if (QorSHitEng* hits = QorSHitEng::instance()) hits->setHitWorld(&context.hitWorld);
    if (QorSScrollEng* scrolls = QorSScrollEng::instance()) scrolls->setStageRecord(context.stageRefs);
    applicationLinks().setCurrentScene(this);
}

QorCo cScene::coMain(QorTask::QorCoArgs&) {
    startCo<&cScene::coUpdateHit>(this, kHitCoroutines);
    startCo<&cScene::coUpdateVibration>(this, kMainCoroutines);
    startCo<&cScene::coUpdateSlow>(this, kMainCoroutines);
    startCo<&cScene::coUpdateCissoringRect>(this, kMainCoroutines);
    // makeCurrent comes first so that the rest of the frame already sees this scene. Passes
    // attached late, when the shader file arrives, are given the view's camera in the same frame.
    for (;;) {
        makeCurrent();
        attachPassList(*params_);
        followViewCamera(params_->passList.get(), params_->view);
        co_await qorNextFrame();
    }
}

QorCo cScene::coUpdateHit(QorTask::QorCoArgs&) {
    for (;;) {
        // The pass is called on every frame, flag or no flag; the flag only goes in as its
        // argument.
        updateHitPass((params_->context.updateFlags & cSceneContext::kUpdateHit) != 0);
        co_await qorNextFrame();
    }
}

QorCo cScene::coUpdateVibration(QorTask::QorCoArgs&) {
    for (;;) {
        // With the flag off the requests are frozen, neither counted down nor removed, and go on
        // where they stopped.
        if ((params_->context.updateFlags & cSceneContext::kUpdateVibration) != 0) {
            auto& requests = params_->vibrations;
            for (auto it = requests.begin(); it != requests.end();) {
                if (it->second.remaining <= 0.0f) {
                    it = requests.erase(it);
                } else {
                    // Counts in scene time, so slow motion stretches a vibration: at time scale
                    // 0.5 and step 1, a request of 10 takes 20 frames to run out. It is erased on
                    // the pass after that.
                    it->second.remaining -= getFrameStep();
                    ++it;
                }
            }
        }
        co_await qorNextFrame();
    }
}

// The slowest live request wins: with rates 0.5 and 0.2 the scene runs at 0.2. A request of 2
// frames at step 1 goes 2, 1, 0 and slows both of those frames; the third pass erases it and the
// scale returns to 1.
QorCo cScene::coUpdateSlow(QorTask::QorCoArgs&) {
    for (;;) {
        auto& requests = params_->slowRequests;
        if (requests.empty()) {
            timeScale = 1.0f;
        } else {
            // FLT_MAX stands for "no request left": it survives the loop only if every request was
            // erased in this pass, and then normal speed is restored.
            float rate = FLT_MAX;
            for (auto it = requests.begin(); it != requests.end();) {
                if (it->second.remaining <= 0.0f) {
                    it = requests.erase(it);
                    continue;
                }
                // A request whose time runs out now still counts in this frame.
                it->second.remaining = std::max(0.0f, it->second.remaining - applicationFrameStep());
                rate = std::min(rate, it->second.rate);
                ++it;
            }
            timeScale = rate == FLT_MAX ? 1.0f : rate;
        }
        co_await qorNextFrame();
    }
}

QorCo cScene::coUpdateCissoringRect(QorTask::QorCoArgs&) { co_return; }

// ---------------------------------------------------------------------------------------------
// Sequences, resources and roots

QorObjSeq* cScene::createObjSeq(uint32_t key, const char* osbName, uint32_t renderPass) {
    QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
    seq->QorObjParams::parent = this;
    QorSSceneContext* contexts = QorSSceneContext::instance();
    // Graph and camera come from the engine's current context, not from this scene's own params.
    // Called while another scene is current, the sequence is drawn in that scene's graph, though
    // it remains a child task of this one.
    QorSceneContext* current = contexts != nullptr ? contexts->current : nullptr;
    if (current != nullptr) {
        seq->sceneGraph = current->sceneGraph;
        seq->rootParams = current->cameraParams;
    }
    if (osbName != nullptr) {
        seq->resourceHash = hashName(osbName);
        seq->bindResource(seq->resourceHash);
    }
    seq->setSpriteSampler0(0);
    seq->setSpriteSampler1(0);
    seq->setRenderPass(renderPass);
    addChild(seq.get());
    params_->sequences[key] = seq.get();
    return seq.get();
}

QorObjSeq* cScene::getObjSeq(uint32_t key) const {
    // Uses find, as indexing the map would add a null entry for an unknown key, which clearObjSeqs
    // would then dereference.
    auto it = params_->sequences.find(key);
    return it != params_->sequences.end() ? it->second : nullptr;
}

void cScene::clearObjSeqs() {
    // Reaches only the sequences still in the map; one whose key was given to a newer sequence is
    // not asked to end here.
    for (auto& [key, seq] : params_->sequences) seq->requestEnd();
    params_->sequences.clear();
}

void cScene::releaseSceneResources() {
    params_->soundResources.clear();
    params_->sequenceResources.clear();
    params_->textResources.clear();
}

void cScene::releaseResourceList(int32_t) {
    // Resources in other groups stay loaded, such as those cSceneAnnounce loads under group 0.
    for (ResourceMap* map : {&params_->soundResources, &params_->sequenceResources, &params_->textResources}) {
        map->erase(1);
    }
}

// Sleeping is a flag, not a count. Where the root lists of the pausing methods overlap, the last
// call wins: setEventRootsPaused(false) wakes roots 4, 10, 12 and 14 even if
// setWorkRootsPaused(true) had put them to sleep.
void cScene::setRootsSleeping(std::initializer_list<int32_t> roots, bool paused) {
    for (int32_t index : roots) {
        if (QorSceneTaskRoot* r = root(index)) r->sleeping = paused ? 1 : 0;
    }
}

void cScene::setWorkRootsPaused(bool paused) { setRootsSleeping({4, 6, 8, 10, 12, 14, 16, 18, 20, 22}, paused); }

// Unlike setWorkRootsPaused, leaves roots 6, 20 and 22 as they are.
void cScene::setRootsPausedForCharacterChange(bool paused) { setRootsSleeping({4, 8, 10, 12, 14, 16, 18}, paused); }

void cScene::setEventRootsPaused(bool paused) { setRootsSleeping({4, 10, 12, 14}, paused); }

// Removes every child whatever its label, whereas removeStageTasks takes only tasks with a listed
// label and leaves the others in place.
void cScene::clearEnemyRoots() {
    for (int32_t index : {10, 11, 14, 15}) {
        if (QorSceneTaskRoot* r = root(index)) r->removeAllChildren();
    }
}

// The tag parameter is a pointer, so each 32-bit label hash is widened to pointer size and cast;
// it serves as a value to compare, not as an address.
void cScene::removeStageTasks() {
    for (int32_t index = 4; index <= 23; ++index) {
        QorSceneTaskRoot* r = root(index);
        if (r == nullptr) continue;
        // A work's group label is its inherited word.
        for (uint32_t label : stageTaskLabels()) r->detachTagged(reinterpret_cast<const void*>(static_cast<uintptr_t>(label)));
    }
}

// Key 0 is the slot shared by setSlowMotion, clearSlowMotion and isSlowMotionOver, so a second
// call replaces both rate and time of the first instead of adding to it.
void cScene::setSlowMotion(float rate, float frames) { params_->slowRequests[0] = SlowRequest{rate, frames}; }

void cScene::clearSlowMotion() { params_->slowRequests.erase(0); }

bool cScene::isSlowMotionOver() {
    auto it = params_->slowRequests.find(0);
    if (it == params_->slowRequests.end()) return true;
    if (it->second.remaining == 0.0f) {
        params_->slowRequests.erase(it);
        return true;
    }
    return false;
}

// A request under an id already in use is overwritten whole, so its time and power start afresh.
void cScene::addVibration(int32_t id, uint32_t playerMask, float power, float frames) {
    VibrationRequest request;
    request.power = power;
    request.startPower = power;
    request.remaining = frames;
    request.playerMask = playerMask;
    request.active = true;
    params_->vibrations[id] = request;
}

void cScene::removeVibration(int32_t id) { params_->vibrations.erase(id); }

void cScene::clearVibrations() { params_->vibrations.clear(); }

float cScene::getFrameStep() { return getTimeScale() * applicationFrameStep(); }

// ---------------------------------------------------------------------------------------------
// Coroutines of the scene's own flow

QorCo cScene::coWaitProc(QorCoArgscoWaitProc& args) {
    // Waits in scene time: 3 takes three frames at step 1 and six at time scale 0.5. A time of
    // zero or less returns without giving up a frame.
    float remaining = args.time;
    while (remaining > 0.0f) {
        remaining -= getFrameStep();
        co_await qorNextFrame();
    }
    co_return;
}

// Loads one file after another, waiting for each before starting the next, so the caller resumes
// only when the whole list is ready.
QorCo cScene::loadList(QorCoArgscoLoadList& args, LoaderKind kind) {
    ResourceMap& map = kind == LoaderKind::kSound      ? params_->soundResources
                       : kind == LoaderKind::kSequence ? params_->sequenceResources
                                                       : params_->textResources;
    for (const QorKEMString& name : args.names) {
        std::vector<QorKEMString> pieces;
        // One name may hold several files: "A.osb/B.osb" loads A.osb and then B.osb. The slash is
        // therefore a separator here and cannot be used for a folder.
        name.split(pieces, "/");
        for (const QorKEMString& piece : pieces) {
            const char* text = piece.getCStr();
            if (text == nullptr || *text == '\0') continue;
            // Keeps the loader alive across the wait below, since the typed pointer l ends with
            // its branch.
            QorResUpdater::SPtr loader;
            QorTSharedPointer<QorRes> resource;
            if (kind == LoaderKind::kSound) {
                QorTSharedPointer<QorResUpdaterLoadSound> l(new QorResUpdaterLoadSound(text, true));
                resource = l->resource;
                loader = l;
            } else if (kind == LoaderKind::kSequence) {
                QorTSharedPointer<QorResUpdaterLoadOSB> l(new QorResUpdaterLoadOSB(text, true));
                resource = l->resource;
                loader = l;
            } else {
                QorTSharedPointer<cResUpdaterLoadTTB> l(new cResUpdaterLoadTTB(text, true));
                resource = l->resource;
                loader = l;
            }
            // A failed read leaves the resource ready and empty, so a missing file ends the wait.
            while (resource && resource->ready == 0) co_await qorNextFrame();
            // The group's list is looked up only after the wait, so a release of the group in the
            // meantime does no harm; the list is made anew if needed. A file named twice is listed
            // twice.
            if (resource) map[args.group].push_back(resource);
        }
    }
    co_return;
}

QorCo cScene::coLoadOSBList(QorCoArgscoLoadList& args) { return loadList(args, LoaderKind::kSequence); }

QorCo cScene::coLoadTTBList(QorCoArgscoLoadList& args) { return loadList(args, LoaderKind::kTextTable); }

QorCo cScene::coLoadSoundList(QorCoArgscoLoadList& args) { return loadList(args, LoaderKind::kSound); }

QorCo cScene::coAnnounce(QorCoArgscoAnnounce& args) {
    // Leaves before the window is made or the cleanup registered, so an empty list shows nothing.
    if (args.texts.empty()) co_return;
    auto cleanup = co_await qorCleanup([this] {
        // Looks the window up again by key instead of keeping a pointer, because clearObjSeqs may
        // already have ended it and emptied the map.
        if (QorObjSeq* window = getObjSeq(0)) {
            window->visible = 0;
            window->requestEnd();
            params_->sequences.erase(0);
        }
    });

    // "Sub.osb" and the text table must be loaded by the caller first, as cSceneAnnounce does in
    // coLoading. Key 0 is taken for the window, so a deriving scene should not keep a sequence of
    // its own there meanwhile.
    QorObjSeq* window = createObjSeq(0, "Sub.osb", 0);
    window->localMatrix.setTranslation({0.0f, 0.0f, 0.0f});
    cTextPart* message = cWorkLinks::text().createTextPart("BMPFont.bfb");
    cTextPart* decide = cWorkLinks::text().createTextPart("BMPFont.bfb");
    for (cTextPart* text : {message, decide}) {
        if (text == nullptr) continue;
        text->textParams().parent = this;
        text->setTextVisible(false);
        text->setDrawPriority(1);
        addChild(text->textTask());
    }
    if (message != nullptr) {
        message->setTextTable(args.tableHash);
        message->textParams().localMatrix.setTranslation({0.0f, 0.0f, 0.0f});
    }
    if (decide != nullptr) {
        // Set once, since the prompt is the same for each announcement; only the message changes
        // inside the loop.
        decide->setText(1, 1, "<emoji/Decide>");
        decide->textParams().localMatrix.setTranslation({168.0f, -60.0f, 0.0f});
    }

    for (const QorKEMString& key : args.texts) {
        QorSSoundEng::PlayerPtr sound;
        playSound(sound, kWindowInCue, kWindowInBank);
        QorObjSeq::QorPlayer::SPtr in = window->play(hashName("Window_Select_In"), nullptr, 1, 1.0f);
        // The texts stay hidden until the opening animation has run, so they do not appear over a
        // half-open window.
        co_await qorCall<&cScene::coWaitProc>(this, remainingLength(in.get()));

        window->play(hashName("Window_Select"), nullptr, 1, 1.0f);
        if (message != nullptr) message->setTableText(1, 1, key.getCStr());
        for (cTextPart* text : {message, decide}) {
            if (text != nullptr) text->setTextVisible(true);
        }
        for (;;) {
            const Input::cPlayerRecord* player = cWorkLinks::input().playerInput(0);
            // Tests held bits, not fresh presses: a button already down when the text appears ends
            // the wait at once. With no player record the loop goes on waiting.
            if (player != nullptr && (player->actionHeldBits & kConfirmActions) != 0) break;
            co_await qorNextFrame();
        }

        playSound(sound, kWindowOutCue, kWindowOutBank);
        QorObjSeq::QorPlayer::SPtr out = window->play(hashName("Window_Select_Out"), nullptr, 1, 1.0f);
        for (cTextPart* text : {message, decide}) {
            if (text != nullptr) text->setTextVisible(false);
        }
        // Lets the window finish closing; otherwise the next opening animation, or the cleanup
        // after the last text, would cut it short.
        co_await qorCall<&cScene::coWaitProc>(this, remainingLength(out.get()));
    }
    co_return;
}

// Acts on whichever scene last made itself current, and does nothing without a scene or camera.
// The same amplitude goes to all three axes, and queueShake takes the time first, the reverse of
// the order here.
void shakeCamera(float amplitude, float frames) {
    cScene* scene = applicationLinks().getCurrentScene();
    if (scene == nullptr || scene->params().camera == nullptr) return;
    scene->params().camera->queueShake(frames, {amplitude, amplitude, amplitude});
}
