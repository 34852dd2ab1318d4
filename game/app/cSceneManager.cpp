/*
 * Keeps named stacks of scenes and draws the fades, wipes, brightness layer and load/save
 * indicator over them. Pushes and pops act at once, or hand themselves to a coroutine that plays a
 * wipe and then calls back into the direct path. Fades and wipes go into one command queue, which
 * coFadeCommand works through in order, so callers queue an effect and wait for it instead of
 * painting. Saves are queued in the same way for the backup task. The coroutines share state
 * through params_, and the two wipe flags in it make a push wait for a pop still under way.
 */
#include "game/app/cSceneManager.h"

#include <array>
#include <utility>

#include "engine/app/QorWndView.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorWorkBase.h"
#include "game/app/GameData.h"
#include "game/app/SaveImage.h"
#include "game/app/SeqPlayerTime.h"
#include "game/app/SystemData.h"
#include "game/app/MusicTable.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cTaskBackup.h"
#include "game/app/cApplicationLinks.h"

namespace {

constexpr uint32_t kCommandCoroutines = 65535;
constexpr uint32_t kPushCoroutines = 2;
constexpr uint32_t kPopCoroutines = 1;
constexpr uint32_t kManagerRenderPass = 63;
constexpr const char* kBlackBgFile = "BlackBg00.osb";
constexpr const char* kBlackBgLabel = "BlackBg";

float applicationFrameStep() {
    return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f;
}

// The weight t is the share of the blend still to come, so 1 gives the start colour and 0 the
// target. From alpha 0 to alpha 1 with t = 0.75 the result is 0.25.
QorColor4 mix(const QorColor4& start, const QorColor4& target, float t) {
    return {start.r * t + target.r * (1.0f - t), start.g * t + target.g * (1.0f - t),
            start.b * t + target.b * (1.0f - t), start.a * t + target.a * (1.0f - t)};
}

}  // namespace

// The row number is the wipe index that scene requests carry, so rows must not be reordered. Even
// rows are "In" wipes and odd rows "Out" wipes; a scale of -1 mirrors the same animation instead
// of needing another label.
const cSceneManager::WipeEntry cSceneManager::kWipes[kWipeCount] = {
    {"Yoko_In", 1, 1, false},         {"Yoko_Out", 1, 1, true},         {"Yoko_In", -1, 1, false},
    {"Yoko_Out", -1, 1, true},        {"Yoko_In", 1, 1, false},         {"Yoko_Out", 1, 1, true},
    {"Tate_In", 1, -1, false},        {"Tate_Out", 1, -1, true},        {"Tate_In", 1, 1, false},
    {"Tate_Out", 1, 1, true},         {"Center_In", 1, 1, false},       {"Center_Out", 1, 1, true},
    {"Tate_White_In", 1, -1, false},  {"Tate_White_Out", 1, -1, true},  {"Tate_White_In", 1, 1, false},
    {"Tate_White_Out", 1, 1, true},
};

cSceneManager::LocalParam::~LocalParam() = default;

cSceneManager::cSceneManager(QorWndView* view, QorObjParams* renderRecord, int32_t viewIndex)
    : params_(std::make_unique<LocalParam>()) {
    LocalParam& p = *params_;
    // The view and render record must be stored before the first createSequence call, which reads
    // both from params_.
    p.view = view;
    p.renderRecord = renderRecord;
    p.viewIndex = viewIndex;
    p.fadeLayer = createSequence(kBlackBgFile, kBlackBgLabel);
    p.wipe = createSequence("Fade.osb", nullptr);
    p.indicator = createSequence("LoadSave.osb", nullptr);
    p.indicator->visible = 0;
    p.overlay = createSequence(kBlackBgFile, kBlackBgLabel);
    cTaskBackup::SPtr save(new cTaskBackup());
    addChild(save.get());
    p.saveTask = save.get();
    cTaskBGM::SPtr music(new cTaskBGM(gameMusicTable()));
    addChild(music.get());
    p.musicTask = music.get();
    // Each manager makes its own music task, but just the primary one's is published through the
    // application links.
    if (isPrimary()) {
        applicationLinks().setPrimaryMusicTask(music.get());
    }
}

cSceneManager::~cSceneManager() { params_.reset(); }

QorObjParams* renderParamsOf(const cSceneManager& manager) { return manager.renderParams(); }

// Builds a sequence under the manager's render record and adds it as a child. Without a label
// nothing is played yet: the wipe and the indicator get their labels when a command or a save
// needs them.
QorObjSeq::SPtr cSceneManager::createSequence(const char* osbName, const char* label) {
    QorObjSeq::SPtr seq(new QorObjSeq(nullptr, nullptr));
    seq->QorObjParams::parent = params_->renderRecord;
    if (params_->view != nullptr) seq->sceneGraph = params_->view->nearestSceneGraph();
    seq->resourceHash = hashName(osbName);
    seq->bindResource(seq->resourceHash);
    seq->setSpriteSampler0(0);
    seq->setSpriteSampler1(0);
    seq->setRenderPass(kManagerRenderPass);
    if (label != nullptr) seq->play(hashName(label), nullptr, 1, 1.0f);
    addChild(seq.get());
    return seq;
}

// The manager is made while the resident files are still being read: a black background whose
// file was not there yet takes it, and starts its picture, on the first step that finds it read,
// or the fade colour would paint nothing.
void cSceneManager::playOnceLoaded(QorObjSeq& seq, const char* label) {
    if (seq.player) return;
    if (!seq.data) seq.bindResource(seq.resourceHash);
    if (seq.data) seq.play(hashName(label), nullptr, 1, 1.0f);
}

bool cSceneManager::main(QorContext& context, Stack& entry) {
    return qorCoRun<&cSceneManager::coMain>(this, context, entry);
}

// Starts the helper coroutines, then spends every frame on the two background layers. The
// indicator, saves and play time run on the primary manager alone; otherwise a second manager
// would count the same play time twice.
QorCo cSceneManager::coMain(QorTask::QorCoArgs&) {
    startCo<&cSceneManager::coFadeCommand>(this, kCommandCoroutines);
    if (isPrimary()) {
        startCo<&cSceneManager::coLoadUICommand>(this, kCommandCoroutines);
        startCo<&cSceneManager::coBackupCommand>(this, kCommandCoroutines);
        startCo<&cSceneManager::coPlayFrame>(this, kCommandCoroutines);
    }
    for (;;) {
        playOnceLoaded(*params_->fadeLayer, kBlackBgLabel);
        playOnceLoaded(*params_->overlay, kBlackBgLabel);
        const float brightness = applicationLinks().getBrightness();
        // The overlay darkens by what brightness lacks: 0.75 gives an alpha of 0.25, and full
        // brightness makes it invisible.
        params_->overlay->modColor.a = 1.0f - brightness;
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Stacks

const std::list<cScene::SPtr>* cSceneManager::findStack(uint32_t stackName) const {
    // Uses find rather than operator[], so asking about an unknown name does not create an empty
    // stack.
    auto it = params_->stacks.find(stackName);
    return it != params_->stacks.end() ? &it->second : nullptr;
}

// flag1 asks for a wipe, flag0 puts the covered scene to sleep, and flag2 leaves the covered scene
// untouched, without even its onStop. The new scene is set up and started before it joins the
// stack.
void cSceneManager::pushScene(SceneRequest request) {
    LocalParam& p = *params_;
    if (request.flag1) {
        p.flags |= kPushWithWipe;
        // The coroutine calls pushScene again with this request, so flag1 must be cleared or it
        // would start another wipe each time. flag0 is not needed either, because the coroutine
        // puts the old scene to sleep itself.
        request.flag0 = false;
        request.flag1 = false;
        startCo<&cSceneManager::coPushSceneWithFade>(this, kPushCoroutines, std::move(request));
        return;
    }
    std::list<cScene::SPtr>& stack = p.stacks[request.stackName];
    cScene* previous = nullptr;
    if (!stack.empty()) {
        previous = stack.back().get();
        if (!request.flag2) {
            previous->visible = 0;
            if (request.flag0) previous->sleeping = 1;
            previous->onStop();
        }
    }
    cScene::SPtr scene = request.scene;
    if (!scene) return;
    // The view's record is the root of everything the manager shows: its scale fits the picture
    // to the window.
    scene->QorObjParams::parent = p.renderRecord;
    scene->setupScene(this, p.view, previous);
    scene->onStart();
    stack.push_back(scene);
    addChild(scene.get());
}

void cSceneManager::popScene(SceneRequest request) {
    LocalParam& p = *params_;
    auto it = p.stacks.find(request.stackName);
    if (it == p.stacks.end() || it->second.empty()) return;
    if (request.flag1) {
        // Raised here and not inside the coroutine, so a push requested right after this pop
        // already finds the flag and waits.
        p.flags |= kPopWithWipe;
        request.flag0 = false;
        request.flag1 = false;
        startCo<&cSceneManager::coPopSceneWithFade>(this, kPopCoroutines, std::move(request));
        return;
    }
    std::list<cScene::SPtr>& stack = it->second;
    // This copy keeps a reference to the scene after pop_back drops the one held by the stack.
    cScene::SPtr top = stack.back();
    top->requestEnd();
    top->onStop();
    top->onRemove();
    stack.pop_back();
    if (stack.empty()) {
        // An emptied stack is removed entirely; the reference to it is dead from here on, hence
        // the return.
        p.stacks.erase(it);
        return;
    }
    if (request.flag2) return;
    cScene* next = stack.back().get();
    next->visible = 1;
    if (request.flag0) next->sleeping = 0;
    next->onStart();
}

// Both halves set flag2, so the scene underneath is neither shown and started by the pop nor
// hidden and stopped by the push. When both ask for a wipe, the push coroutine waits until the
// pop's has ended.
void cSceneManager::replaceScene(const ReplaceRequest& request) {
    SceneRequest pop{request.stackName, nullptr, request.popFlags[0], request.popFlags[1], true, request.popWipe};
    popScene(pop);
    SceneRequest push{request.stackName, request.scene, request.pushFlags[0], request.pushFlags[1], true,
                      request.pushWipe};
    pushScene(push);
}

// The old top scene sleeps but stays in place while the wipe runs, and the new scene is pushed
// once the fade is over.
QorCo cSceneManager::coPushSceneWithFade(QorCoArgscoPushSceneWithFade& args) {
    auto cleanup = co_await qorCleanup([this] { params_->flags &= ~kPushWithWipe; });
    while ((params_->flags & kPopWithWipe) != 0) co_await qorNextFrame();
    if (const std::list<cScene::SPtr>* stack = findStack(args.request.stackName); stack != nullptr && !stack->empty()) {
        stack->back()->sleeping = 1;
    }
    queueWipe(args.request.wipeIndex);
    while (isFading()) co_await qorNextFrame();
    pushScene(args.request);
    co_return;
}

// Works in the opposite order to the push: the scene is popped first, the wipe plays over what
// lies below, and that scene wakes only when the wipe has ended.
QorCo cSceneManager::coPopSceneWithFade(QorCoArgscoPopSceneWithFade& args) {
    auto cleanup = co_await qorCleanup([this] { params_->flags &= ~kPopWithWipe; });
    popScene(args.request);
    queueWipe(args.request.wipeIndex);
    while (isFading()) co_await qorNextFrame();
    if (const std::list<cScene::SPtr>* stack = findStack(args.request.stackName); stack != nullptr && !stack->empty()) {
        stack->back()->sleeping = 0;
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Fades and wipes

void cSceneManager::queueFade(float duration, const QorColor4& rgba) {
    // A fade is two commands: one stores the target colour, the next blends to it. The words hold
    // alpha first, then red, green and blue, and coFadeCommand must read them back in that order.
    FadeCommand target;
    target.kind = FadeCommand::kTarget;
    target.words[0] = rgba.a;
    target.words[1] = rgba.r;
    target.words[2] = rgba.g;
    target.words[3] = rgba.b;
    params_->fadeCommands.push_back(target);
    FadeCommand blend;
    blend.kind = FadeCommand::kBlend;
    blend.words[0] = duration;
    params_->fadeCommands.push_back(blend);
}

void cSceneManager::queueFadeDefault(float duration) {
    // Fades to transparent while keeping the layer's red, green and blue. They are read when the
    // fade is queued, not when it runs.
    const QorColor4& present = params_->fadeLayer->modColor;
    queueFade(duration, {present.r, present.g, present.b, 0.0f});
}

void cSceneManager::queueWipe(int32_t index) {
    // An index out of range queues nothing, so a request can carry one to go without a wipe.
    if (index < 0 || index >= kWipeCount) return;
    static const std::array<uint32_t, kWipeCount> labels = [] {
        std::array<uint32_t, kWipeCount> out{};
        for (int32_t i = 0; i < kWipeCount; ++i) out[i] = hashName(kWipes[i].label);
        return out;
    }();
    FadeCommand wipe;
    wipe.kind = FadeCommand::kWipe;
    wipe.words[0] = 1.0f;
    wipe.words[2] = kWipes[index].scaleX;
    wipe.words[3] = kWipes[index].scaleY;
    wipe.label = labels[index];
    wipe.out = kWipes[index].out;
    params_->fadeCommands.push_back(wipe);
}

void cSceneManager::setFadeColorNow(const QorColor4& rgba) {
    LocalParam& p = *params_;
    // With no command running the colour is painted at once: the manager steps before its scenes,
    // so a scene that sets black and pops in one step would otherwise show the scene below for a
    // frame in the old colour.
    const bool idle = p.fadeCommands.empty();
    p.fadeCommands.clear();
    p.startColor = rgba;
    p.targetColor = rgba;
    p.flags |= kPaintPending;
    // A running command compares this counter with the value it saw at its start, and so learns
    // that the queue was cleared under it.
    ++p.fadeResets;
    if (idle) applyPendingColor();
}

void cSceneManager::paint(const QorColor4& color) { params_->fadeLayer->modColor = color; }

void cSceneManager::applyPendingColor() {
    LocalParam& p = *params_;
    if ((p.flags & kPaintPending) == 0) return;
    p.flags &= ~kPaintPending;
    paint(p.targetColor);
    // An "Out" wipe stays visible after it ends, so it has to be hidden here or it would still
    // cover the new colour.
    p.wipe->visible = 0;
}

QorCo cSceneManager::coFadeCommand(QorTask::QorCoArgs&) {
    LocalParam& p = *params_;
    for (;;) {
        applyPendingColor();
        if (p.fadeCommands.empty()) {
            co_await qorNextFrame();
            continue;
        }
        bool cut = false;
        while (!p.fadeCommands.empty() && !cut) {
            // Copied, because setFadeColorNow can clear the queue while this command is suspended.
            const FadeCommand command = p.fadeCommands.front();
            const uint32_t resets = p.fadeResets;
            switch (command.kind) {
            case FadeCommand::kWait: {
                float remaining = command.words[0];
                for (;;) {
                    // The step is taken off before the test: a wait of 2 with a step of 1 goes 1,
                    // 0, -1 and so lasts two frames, and a wait of 0 lasts none.
                    remaining -= applicationFrameStep();
                    if (remaining < 0.0f) break;
                    co_await qorNextFrame();
                    if (p.fadeResets != resets) break;
                }
                break;
            }
            case FadeCommand::kBlend: {
                p.startColor = p.fadeLayer->modColor;
                const float duration = command.words[0];
                float remaining = duration;
                for (;;) {
                    remaining -= applicationFrameStep();
                    // The duration test also keeps the division below from running with zero, even
                    // if the frame step is 0.
                    if (remaining < 0.0f || duration <= 0.0f) {
                        paint(p.targetColor);
                        break;
                    }
                    paint(mix(p.startColor, p.targetColor, remaining / duration));
                    co_await qorNextFrame();
                    if (p.fadeResets != resets) {
                        // By now targetColor holds the colour given to setFadeColorNow, so this
                        // paints the new colour and not the old fade's end.
                        paint(p.targetColor);
                        break;
                    }
                }
                break;
            }
            case FadeCommand::kTarget:
                p.targetColor = {command.words[1], command.words[2], command.words[3], command.words[0]};
                break;
            case FadeCommand::kWipe: {
                QorObjSeq& wipe = *p.wipe;
                wipe.visible = 1;
                wipe.timeScale = command.words[0];
                wipe.localMatrix.setScaling({command.words[2], command.words[3], 1.0f});
                QorObjSeq::QorPlayer::SPtr player = wipe.play(command.label, nullptr, 1, 1.0f);
                // Without a player the wipe counts as ended at once.
                while (!isPlayerFinished(player.get())) co_await qorNextFrame();
                if (p.fadeResets == resets) wipe.visible = command.out ? 1 : 0;
                break;
            }
            default:
                break;
            }
            if (p.fadeResets != resets) {
                cut = true;
            } else {
                // A command leaves the queue only after it has finished, which is why
                // setFadeColorNow can take an empty queue to mean idle. After a reset nothing is
                // popped, as the front may be a newly queued command or the list may be empty.
                p.fadeCommands.pop_front();
            }
        }
        // A command cut short by setFadeColorNow leaves the coroutine idle for this step; the
        // next one applies the colour.
        if (cut) co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Indicator, saves and play time

void cSceneManager::requestSave(uint32_t kind, uint32_t slot) {
    if (params_->saveTask == nullptr) return;
    params_->saveTask->params().requests.push_back(cTaskBackup::Request{kind, slot});
}

// Follows the backup task's mode. The countdown runs only once the task is neither loading nor
// saving: with a hold of 30 and a step of 1, "NowSaving" stays 30 more frames, "Saved" follows for
// 30, then the indicator hides.
QorCo cSceneManager::coLoadUICommand(QorTask::QorCoArgs&) {
    LocalParam& p = *params_;
    const uint32_t nowLoading = hashName("NowLoading");
    const uint32_t nowSaving = hashName("NowSaving");
    const uint32_t loaded = hashName("Loaded");
    const uint32_t saved = hashName("Saved");
    uint32_t current = 0;
    float countdown = 0.0f;
    const auto show = [&](uint32_t label) {
        p.indicator->visible = 1;
        p.indicator->play(label, nullptr, 1, 1.0f);
        current = label;
        countdown = p.indicatorHold;
    };
    const auto hide = [&] {
        p.indicator->visible = 0;
        current = 0;
        countdown = 0.0f;
    };
    for (;;) {
        const uint32_t mode = p.saveTask != nullptr ? p.saveTask->params().mode : cTaskBackup::kIdle;
        if (mode == cTaskBackup::kLoading) {
            if (current != nowLoading) show(nowLoading);
        } else if (mode == cTaskBackup::kSaving) {
            if (current != nowSaving) show(nowSaving);
        } else if (countdown > 0.0f) {
            countdown -= applicationFrameStep();
            if (countdown <= 0.0f) {
                if (current == nowLoading) {
                    show(loaded);
                } else if (current == nowSaving) {
                    // "Saved" only for a save that succeeded.
                    if (p.saveTask != nullptr && p.saveTask->params().status == SaveImage::kDone) {
                        show(saved);
                    } else {
                        hide();
                    }
                } else {
                    hide();
                }
            }
        }
        co_await qorNextFrame();
    }
}

QorCo cSceneManager::coBackupCommand(QorTask::QorCoArgs&) {
    for (;;) {
        if (params_->saveTask != nullptr && !params_->saveTask->params().requests.empty()) {
            // requestSave only adds to the list; this is what sets the backup task going, on each
            // frame that finds requests waiting.
            params_->saveTask->params().run = 1;
        }
        co_await qorNextFrame();
    }
}

QorCo cSceneManager::coPlayFrame(QorTask::QorCoArgs&) {
    for (;;) {
        const SystemData::cSystemData* system = SystemData::cSystemData::instance();
        if ((params_->flags & kCountPlayTime) != 0 && system != nullptr &&
            system->params().currentSlot < kNoGameSlot) {
            GameData::cGameData& slot = GameData::gameDataTable().entries[system->params().currentSlot];
            uint32_t& counter = slot.params().playTime;
            // Counts frames, not scaled time, and stops at the limit instead of running past it.
            if (counter < kPlayTimeLimit) ++counter;
            slot.markChanged();
        }
        co_await qorNextFrame();
    }
}
