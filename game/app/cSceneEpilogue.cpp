/*
 * Runs a short event on a small stage of its own for two of the ending kinds, then replaces itself
 * with the announce scene. The event is created first because it names the sounds, sprites and
 * texts to load; the set file is loaded next because it names the scroll map. Only then is the
 * scroll built and the event started, and the scene waits until the event stops running.
 */
#include "game/app/cSceneEpilogue.h"

#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorSSetEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneAnnounce.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/cEpilogueEventLink.h"
#include "game/framework/cEpilogueLinks.h"
#include "game/framework/cWorkLinks.h"

#include <vector>

namespace {
constexpr uint32_t kEpilogueMainGroup = 0;
// The map's layers lie in the works' plane, where the view's perspective draws them where they
// collide (as the main game's).
constexpr float kEpilogueScrollDepthScale = 0.0f;
constexpr float kEpilogueScrollDepthBase = 0.0f;
} // namespace

cSceneEpilogue::cSceneEpilogue(int32_t endingKind) : kind(endingKind) {}

// Ends are requested before the pointers are dropped, since the task tree may hold the same
// objects. The plain event pointer goes with eventTask, which refers to the same object.
cSceneEpilogue::~cSceneEpilogue() {
    if (scroll) scroll->requestEnd();
    if (eventTask) eventTask->requestEnd();
    scroll = nullptr;
    eventTask = nullptr;
    event = nullptr;
}

void cSceneEpilogue::onStart() {
    if (started_) return;
    started_ = true;
    startCo<&cSceneEpilogue::coMain>(this, kEpilogueMainGroup);
}

bool cSceneEpilogue::createEvent() {
    if (kind != 2 && kind != 3) return false;
    cEpilogueEventLink* created = cWorkLinks::epilogue().createEpilogueEvent(uint32_t(kind));
    // The link can come back null; the method still returns true, so the stage is loaded and
    // coDemo then returns at once.
    if (eventTask) eventTask->requestEnd();
    event = created;
    eventTask = created != nullptr ? &created->eventTask() : nullptr;
    if (eventTask) {
        if (QorSceneTaskRoot* events = root(kEventRoot)) events->addChild(eventTask.get());
    }
    return true;
}

// Must follow coLoading, since the scroll is made from the scroll data loaded there.
void cSceneEpilogue::createScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    QorScroll* created = scrolls != nullptr ? scrolls->createScroll(kEpilogueScrollDepthScale, kEpilogueScrollDepthBase) : nullptr;
    scroll = created;
    // Without scroll data (the set or its scroll map failed) there is nothing to set up.
    if (created == nullptr) return;
    created->sceneGraph = params().sceneGraph.get();
    // Hung on the camera, so the layers move with the view.
    created->QorObjParams::parent = params().camera;
    created->usePointMinFilter();
    created->usePointMagFilter();
    if (QorSceneTaskRoot* scrollRoot = root(kScrollRoot)) scrollRoot->addChild(created);
}

QorCo cSceneEpilogue::coMain(QorTask::QorCoArgs&) {
    if (createEvent()) {
        co_await qorCall<&cSceneEpilogue::coLoading>(this);
        co_await qorCall<&cSceneEpilogue::coRun>(this);
    }
    replaceScene(new cSceneAnnounce(kind));
    co_return;
}

QorCo cSceneEpilogue::coLoading(QorTask::QorCoArgs&) {
    std::vector<QorKEMString> names;
    if (event != nullptr) event->addEpilogueSoundGroups(names);
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, std::move(names));
    // The vector was just moved from, which leaves its contents unspecified; clearing it makes it
    // an empty list again before the next names are added.
    names.clear();
    if (event != nullptr) event->addEpilogueOsbPreloads(names);
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, std::move(names));
    names.clear();
    if (event != nullptr) event->addEpilogueTextPreloads(names);
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, std::move(names));

    QorSSetEng* sets = QorSSetEng::instance();
    QorResUpdaterLoadSTB::SPtr setLoader(sets != nullptr ? sets->loadSet(kSetFile) : nullptr);
    while (setLoader && setLoader->resource && setLoader->resource->ready == 0) co_await qorNextFrame();
    // A set file that failed, or names no scroll map, leaves the stage without scroll data.
    const char* scrollName = setLoader && setLoader->failed == 0 && setLoader->resource
                                 ? setLoader->resource->getScrollFileName()
                                 : nullptr;
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    if (scrollName == nullptr || scrolls == nullptr || scrolls->getStageRecord() == nullptr) co_return;
    // The record is an array of slots; loadScrollData puts its loader in one of them, so the slot
    // is read only after that call.
    QorObject::SPtr* record = scrolls->getStageRecord();
    scrolls->loadScrollData(scrollName);
    QorTSharedPointer<QorResUpdaterLoadSCB> scrollLoader(
        dynamic_cast<QorResUpdaterLoadSCB*>(record[QorSScrollEng::kLoaderSlot].get()));
    while (scrollLoader && scrollLoader->resource && scrollLoader->resource->ready == 0) co_await qorNextFrame();
    co_return;
}

QorCo cSceneEpilogue::coRun(QorTask::QorCoArgs&) {
    createScroll();
    co_await qorCall<&cSceneEpilogue::coDemo>(this);
    co_return;
}

// The scene stays for as long as the event says it is running; nothing here cuts it short.
QorCo cSceneEpilogue::coDemo(QorTask::QorCoArgs&) {
    if (event == nullptr) co_return;
    event->startEventMain();
    while (event->isRunning()) co_await qorNextFrame();
    co_return;
}
