#include "engine/app/QorSApplication.h"

#include "engine/app/QorCommandListHandOver.h"
#include "engine/app/QorSInputEng.h"
#include "engine/core/QorCoreClasses.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorKEMTypeInfo.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTaskNode.h"
#include "engine/core/QorWorkBase.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorRenderClasses.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSGraEngImpl.h"
#include "engine/storage/QorResUpdater.h"
#include "engine/storage/QorStorageClasses.h"

#include <mutex>

namespace {

// Room kept free in every frame list for its closing end-scene and flip: a frame that draws more
// than fits loses drawing commands only, never the commands that finish and show it.
constexpr uint32_t kClosingRoom =
    QorGraCmd::recordSize<QorSGraEng::CmdEndScene>() + QorGraCmd::recordSize<QorSGraEng::CmdFlip>();

void callStep(const std::function<void()>& step) {
    if (step) step();
}

void pollInputEngine() {
    if (QorSInputEng* input = QorSInputEng::instance()) input->pollKeyboard();
}

// Records the end of a frame into the room that was kept for it.
void closeFrameList(QorSGraEng& engine, QorGraCmd::QorCmdBuffer* list, bool roomKept) {
    // A list replaced during the frame was released with its room; only the one kept gets it back.
    if (list != nullptr && roomKept && engine.getRecordingList() == list) list->size += kClosingRoom;
    engine.record<QorSGraEng::CmdEndScene>();
    engine.record<QorSGraEng::CmdFlip>();
}

// Keeps the closing room out of reach of the frame's other commands; false when the list is too
// small to keep it (the frame then records as it can).
bool keepClosingRoom(QorGraCmd::QorCmdBuffer* list) {
    if (list == nullptr || list->size < kClosingRoom || list->size - kClosingRoom < list->used) return false;
    list->size -= kClosingRoom;
    return true;
}

} // namespace

QorSApplication::QorSApplication() : rootTask(new QorTask()) {
    // Loaders created with the attach flag join the tree through the application.
    QorResUpdater::addTaskHook = [](QorTask* task) {
        if (QorSApplication* application = QorSApplication::instance()) application->addTask(task);
    };
    QorWorkBase::frameStepScale = &frameStepScale;
    steps.pollInput = &pollInputEngine;
}

QorSApplication::~QorSApplication() {
    QorResUpdater::addTaskHook = nullptr;
    if (QorWorkBase::frameStepScale == &frameStepScale) QorWorkBase::frameStepScale = nullptr;
    // The last reference: the whole remaining task tree goes with it.
    rootTask.reset();
}

void QorSApplication::addTask(QorTask* task) {
    std::lock_guard lock(appLock);
    rootTask->addChild(task);
}

void QorSApplication::presentFirstFrame() {
    // Every engine library's classes exist before the sort, whether or not anything else in the
    // program refers to their object files.
    qorRegisterClasses(qorCoreClasses());
    qorRegisterClasses(qorStorageClasses());
    qorRegisterClasses(qorRenderClasses());
    QorDTI::root().sortChildren();
    QorKEMTypeInfo::registerPrimitiveTypeNames();
    QorSGraEng* engine = QorSGraEng::instance();
    QorSApplication* app = instance();
    if (engine != nullptr && backEndSelector != 0 && engine->getBackEnd() != nullptr) {
        engine->getBackEnd()->startRenderThread();
    }
    if (engine != nullptr) {
        engine->beginCommandList();
        engine->record<QorSGraEng::CmdInit>();
        engine->record<QorSGraEng::CmdBeginScene>();
    }
    QorGraCmd::QorCmdBuffer* list = engine != nullptr ? engine->getRecordingList() : nullptr;
    const bool roomKept = keepClosingRoom(list);
    if (app != nullptr) {
        callStep(app->steps.setupSceneGraph);
        callStep(app->steps.setupWindowEngine);
        callStep(app->steps.createGameSingletons);
    }
    if (engine == nullptr) return;
    closeFrameList(*engine, list, roomKept);
    handOverCommandList(*engine);
}

void QorSApplication::runFrame() {
    QorSGraEng* engine = QorSGraEng::instance();
    QorGraCmd::QorCmdBuffer* list = nullptr;
    if (engine != nullptr) {
        engine->beginCommandList();
        engine->record<QorSGraEng::CmdBeginScene>();
        list = engine->getRecordingList();
    }
    const bool roomKept = keepClosingRoom(list);
    updateFrame();
    callStep(steps.drawRootView);
    if (engine == nullptr) return;
    closeFrameList(*engine, list, roomKept);
    handOverCommandList(*engine);
    if ((platformFlags & 1u) != 0) engine->getHandOver().consumedEvent.wait();
}

void QorSApplication::updateFrame() {
    applicationUpdateRunning = 1;
    if (QorSInputEng* input = QorSInputEng::instance()) input->frameStepScale = frameStepScale;
    callStep(steps.pollInput);
    {
        std::lock_guard lock(appLock);
        stepTaskTree(rootTask.get());
    }
    callStep(steps.updateWindowToolkit);
    callStep(steps.updateSound);
    callStep(steps.updateGameMusic);
    callStep(steps.updateGameInput);
    callStep(steps.checkCompletionAchievement);
    ++applicationFrameCounter;
    applicationUpdateRunning = 0;
}
