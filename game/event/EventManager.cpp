/*
 * Runs the event side of a stage: it creates the stage event and the boss events, passes the play
 * hooks on to them, and answers whether something is running or pending. The stage event and the
 * map of boss events are shared state, replaced by setupStage and read by nearly every hook and
 * query, while the stairs and door events are created once with the manager. Start and return
 * points, taken from labels of the set data or added by callers, decide where the players appear.
 * The HUD and the backdrop are held weakly, so each use locks them first and does nothing when
 * they are gone.
 */
#include "game/event/EventManager.h"

#include <cmath>
#include <optional>

#include "engine/render/QorResSetData.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorSSetEng.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventBossTable.h"
#include "game/event/EventDoor.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventStage.h"
#include "game/event/EventStageTable.h"
#include "game/event/EventStairsWarp.h"
#include "game/framework/cGameDataLinks.h"
#include "game/framework/cGameSlotLink.h"
#include "game/framework/cMainHudLinks.h"
#include "game/framework/cTalkLinks.h"
#include "game/framework/cWork.h"
#include "game/framework/cWorkLinks.h"
#include "game/hud/HudBossGauge.h"
#include "game/hud/HudMainGame.h"
#include "game/hud/talk/cHudTalkWindow.h"

namespace Event {

namespace {

constexpr uint32_t kBossRushSlot = 32;
constexpr uint32_t kBossRushSecondStage = 9;
constexpr int32_t kWorldLayer = 4;
constexpr uint32_t kBackdropPart = 0;
// Both ends belong to the range: markLastAttackEvents marks battle states 8 and 15, but not 7 or
// 16.
constexpr int32_t kBossLastAttackFirst = 8;
constexpr int32_t kBossLastAttackLast = 15;

// The pointer is weak, so being the current manager does not keep a manager alive.
QorTWeakPointer<cManager>& current() {
    static QorTWeakPointer<cManager> instance;
    return instance;
}

// Walks from the set engine to the loaded set data and gives up at the first missing link. A load
// that failed or is not ready yet therefore looks the same to the caller as a label that does not
// exist.
std::optional<QorResSetData::Label> findLabel(const char* name) {
    QorSSetEng* sets = QorSSetEng::instance();
    QorSceneContext* context = sets != nullptr ? sets->setState : nullptr;
    if (context == nullptr) return std::nullopt;
    auto* owner = dynamic_cast<QorResUpdaterLoadSTB::QorSetOwner*>(context->setDataOwner.get());
    if (owner == nullptr || !owner->loader || owner->loader->failed != 0 || !owner->loader->resource) return std::nullopt;
    const QorResSetData& data = *owner->loader->resource;
    if (data.ready == 0 || !data.data) return std::nullopt;
    return data.findLabel(name);
}

// On failure out stays untouched, which lets setupStartPoints try a second label with || on the
// same variable. Flags of 0 mean facing right.
bool labelPoint(const char* name, cManager::StartPoint& out) {
    std::optional<QorResSetData::Label> label = findLabel(name);
    if (!label) return false;
    out = cManager::StartPoint{label->x, label->y, 0.0f, 0};
    return true;
}

bool inBossRush() {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    return slot != nullptr && slot->getSlotIndex() == kBossRushSlot;
}

uint32_t currentStage() {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    return slot != nullptr ? slot->getStage() : 15;
}

QorVec3 toVec(const cManager::StartPoint& p) { return QorVec3(p.x, p.y, p.z); }

}  // namespace

// The two factories can be replaced, and a null one simply yields no events. The stairs and door
// events, in contrast, are used everywhere without a null check, so they must exist from here on.
cManager::cManager() {
    stageEventFactory = &EventStage::createStageEvent;
    bossEventFactory = &EventBoss::createBossEventOf;
    stairsWarpEvent = new EventStairsWarp::cManager();
    doorEvent = new EventDoor::cManager();
    addChild(stairsWarpEvent.get());
    addChild(doorEvent.get());
}

cManager::~cManager() {
    // Clears the entry only if it still names this manager; one that has registered since then
    // stays current.
    if (current().get() == this) current() = nullptr;
}

bool cManager::main(QorContext& context, Stack& entry) { return qorCoRun<&cManager::coMain>(this, context, entry); }

// The strong reference from lock ends with this statement, so the caller gets a plain pointer
// without ownership. getInstanceRef hands out a reference that keeps the manager alive.
cManager* cManager::getInstance() { return current().lock().get(); }

cManager::SPtr& cManager::getInstanceRef(SPtr& out) {
    out = current().lock();
    return out;
}

void cManager::setInstance(cManager* manager) { current() = manager; }

// Registers itself again on every frame, so with two managers alive the one that ran last is the
// current one. Before its first run a new manager is not found by getInstance unless setInstance
// was called for it.
QorCo cManager::coMain(QorCoArgs&) {
    for (;;) {
        setInstance(this);
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void cManager::setupStage(uint32_t stageNo) {
    note("setupStage");
    stage = static_cast<int32_t>(stageNo);
    createStageEvent(stage);
    createBossEvents(stage);
}

void cManager::createStageEvent(int32_t stageNo) {
    // The old event must be asked to end before the pointer is overwritten, because afterwards the
    // manager has no handle on it.
    if (stageEvent) stageEvent->requestEnd();
    stageEvent = stageEventFactory ? stageEventFactory(stageNo) : nullptr;
    if (stageEvent) addChild(stageEvent.get());
}

void cManager::createBossEvents(int32_t stageNo) {
    endBossEvents();
    if (!bossEventFactory) return;
    for (int32_t slot : EventBoss::bossEventSlotsOf(stageNo)) {
        QorTSharedPointer<EventBoss::cManager> event(bossEventFactory(stageNo, slot));
        // A slot for which the factory returns nothing gets no entry. The map thus holds no null
        // events from here, and the loops over it call straight through.
        if (!event) continue;
        bossEvents[slot] = event;
        addChild(event.get());
    }
}

void cManager::endBossEvents() {
    note("endBossEvents");
    for (auto& [slot, event] : bossEvents) event->requestEnd();
    bossEvents.clear();
}

void cManager::endStageEvent() {
    note("endStageEvent");
    if (stageEvent) stageEvent->requestEnd();
    stageEvent = nullptr;
    stage = -1;
    // A play-end request left in the flags would keep isEventPending true after the stage is gone.
    eventFlags = 0;
}

// Rebuilds the points from the set labels, so the set data must be loaded by now. In normal play
// the keys of startPoints are start indices and only 0 is filled here; in the boss rush they are
// player numbers, 0 and 1.
void cManager::setupStartPoints() {
    note("setupStartPoints");
    currentStartIndex = 0;
    currentReturnId = 0;
    startPoints.clear();
    returnPoints.clear();
    StartPoint point;
    if (!inBossRush()) {
        if (labelPoint("Start0", point)) startPoints[0] = point;
    } else {
        const bool second = currentStage() == kBossRushSecondStage;
        // The order matters: the boss rush label wins, and Start0 is read only when that label is
        // missing.
        if (labelPoint(second ? "StartBossRush1" : "StartBossRush", point) || labelPoint("Start0", point)) {
            startPoints[0] = point;
        }
        StartPoint partner;
        if (labelPoint(second ? "StartBossRush1P2" : "StartBossRushP2", partner)) {
            startPoints[1] = partner;
        } else {
            // Without a label of its own the partner stands one spacing to the left of player 0.
            // With player 0 at x = 100 that is 100 - kPlayerSpacing, at the same height; without
            // any start label it is counted from the origin.
            partner = startPoints.count(0) != 0 ? startPoints[0] : StartPoint();
            partner.x -= kPlayerSpacing;
            startPoints[1] = partner;
        }
    }
}

void cManager::clearStairsPairs() {
    note("clearStairsPairs");
    // The one-way squares stay: each goes with its own gimmick, and a scroll restart keeps
    // the gimmicks that registered them.
    stairsPairs.clear();
}

void cManager::collectSoundList(std::vector<QorKEMString>& names) {
    if (stageEvent) stageEvent->collectSoundList(names);
    for (auto& [slot, event] : bossEvents) event->collectSoundList(names);
}

void cManager::collectOSBList(std::vector<QorKEMString>& names) {
    if (stageEvent) stageEvent->collectOSBList(names);
    for (auto& [slot, event] : bossEvents) event->collectOSBList(names);
}

void cManager::collectTTBList(std::vector<QorKEMString>& names) {
    if (stageEvent) stageEvent->collectTTBList(names);
    for (auto& [slot, event] : bossEvents) event->collectTTBList(names);
}

// ---------------------------------------------------------------------------------------------
// Positions

QorVec3* cManager::getStartPoint(QorVec3* out) {
    // Looks at the start points alone: a return point in use and the spacing between players play
    // no part here.
    auto it = startPoints.find(currentStartIndex);
    *out = it != startPoints.end() ? toVec(it->second) : QorVec3();
    return out;
}

// A return point takes precedence over the start point, and id 0 means that none is selected. A
// selected id without an entry gives null and does not fall back to the start point.
const cManager::StartPoint* cManager::pointInUse() const {
    if (currentReturnId != 0) {
        auto it = returnPoints.find(currentReturnId);
        return it != returnPoints.end() ? &it->second : nullptr;
    }
    auto it = startPoints.find(currentStartIndex);
    return it != startPoints.end() ? &it->second : nullptr;
}

QorVec3* cManager::getPlayerStartPosition(QorVec3* out, int32_t player) {
    *out = QorVec3();
    if (player < 0 || player >= 2) return out;
    // The boss rush has a stored point for each player, so neither the return point nor the
    // spacing is applied.
    if (inBossRush()) {
        auto it = startPoints.find(player);
        if (it != startPoints.end()) *out = toVec(it->second);
        return out;
    }
    // A point never set stands at the origin, facing right.
    static const StartPoint origin;
    const StartPoint* point = pointInUse();
    if (point == nullptr) point = &origin;
    // Player 1 stands behind player 0 as seen from the facing direction. For a point at x = 100,
    // player 0 gets 100, and player 1 gets 100 - kPlayerSpacing facing right or 100 +
    // kPlayerSpacing facing left.
    const float back = (point->flags & kFacingLeft) != 0 ? kPlayerSpacing : -kPlayerSpacing;
    *out = QorVec3(point->x + back * static_cast<float>(player), point->y, point->z);
    return out;
}

QorVec3 cManager::getPlayerStartPosition(uint32_t player) {
    QorVec3 out;
    getPlayerStartPosition(&out, static_cast<int32_t>(player));
    return out;
}

uint32_t cManager::getStartDirection() {
    const StartPoint* point = pointInUse();
    // The result is the flag bit itself, not 0 or 1, so test it against zero or kFacingLeft.
    return point != nullptr ? point->flags & kFacingLeft : 0;
}

void cManager::clearReturnPoint() {
    note("clearReturnPoint");
    // Only the selection is dropped; the stored return points remain until setupStartPoints clears
    // them.
    currentReturnId = 0;
}

void cManager::addStartPoint(int32_t index, const StartPoint& point) {
    startPoints[index] = point;
    currentStartIndex = index;
}

// Stores the point and selects it at once. Id 0 cannot be selected, since pointInUse reads it as
// no return point.
void cManager::addReturnPoint(int32_t id, const StartPoint& point) {
    returnPoints[id] = point;
    currentReturnId = id;
}

// ---------------------------------------------------------------------------------------------
// Play hooks

void cManager::onPlayStart() {
    note("onPlayStart");
    // A fresh start drops the pending requests; onPlayRestart leaves these flags and the backdrop
    // as they are.
    eventFlags = 0;
    if (stageEvent) stageEvent->onPlayStart();
    for (auto& [slot, event] : bossEvents) event->onPlayStart();
    doorEvent->reset(true);
    attachGmk40ToCamera();
    setGmk40RenderPass(1);
}

void cManager::onPlayRestart() {
    note("onPlayRestart");
    if (stageEvent) stageEvent->onPlayRestart();
    for (auto& [slot, event] : bossEvents) event->onPlayRestart();
    doorEvent->reset(true);
}

void cManager::onPlayEnd(bool keepBossDamage) {
    note(keepBossDamage ? "onPlayEnd:keep" : "onPlayEnd");
    for (auto& [slot, event] : bossEvents) {
        // Each event hears of the end first and is reset afterwards, so its hook still sees the
        // state of the play. The stage event is not told here.
        event->onPlayEnd();
        event->resetOnPlayEnd(keepBossDamage);
    }
    doorEvent->reset(false);
}

void cManager::onStageEnd() {
    note("onStageEnd");
    if (stageEvent) stageEvent->onStageEnd();
    for (auto& [slot, event] : bossEvents) event->reset();
}

// ---------------------------------------------------------------------------------------------
// Queries

bool cManager::isCurrentEventRunning() { return stageEvent && stageEvent->isRunning(); }

bool cManager::isAnyRegisteredEventRunning() {
    for (auto& [slot, event] : bossEvents) {
        if (event->isRunning()) return true;
    }
    return false;
}

bool cManager::isAnyEventRunning() {
    return isCurrentEventRunning() || isAnyRegisteredEventRunning() || stairsWarpEvent->isRunning() ||
           doorEvent->isRunning();
}

// Asks for results waiting to be handled, not for running events: a requested end of play, a
// non-zero state of the stage event, or a concluded boss event.
bool cManager::isEventPending() {
    if ((eventFlags & kPlayEndRequest) != 0) return true;
    if (stageEvent && stageEvent->stateWord != 0) return true;
    for (auto& [slot, event] : bossEvents) {
        if (event->concluded) return true;
    }
    return false;
}

// Only state 2 counts as done. State 1 already makes isEventPending true while this still answers
// false.
bool cManager::isStageEventDone() { return stageEvent && stageEvent->stateWord == 2; }

bool cManager::isPauseAllowed() {
    if (cWorkLinks::talk().isTalkWindowOpen()) return false;
    if (isCurrentEventRunning()) return false;
    for (auto& [slot, event] : bossEvents) {
        // A boss event that runs but has not started does not block the pause, whereas the stage
        // event blocks it whenever it runs.
        if (event->isRunning() && event->started) return false;
    }
    return true;
}

bool cManager::isDoorEventRunning() { return doorEvent->isRunning(); }

bool cManager::isStairsWarpRunning() { return stairsWarpEvent->isRunning(); }

// ---------------------------------------------------------------------------------------------
// Boss events

bool cManager::hasBossEvent(int32_t slot) const { return bossEvents.count(slot) != 0; }

EventBoss::cManager* cManager::getBossEvent(int32_t slot) const {
    auto it = bossEvents.find(slot);
    return it != bossEvents.end() ? it->second.get() : nullptr;
}

int32_t cManager::getBossEventState(int32_t slot) const {
    EventBoss::cManager* event = getBossEvent(slot);
    // A missing event reads as state 0, so isBossEventState(0, slot) is also true for a slot
    // without an event. Use hasBossEvent to tell the two apart.
    return event != nullptr ? event->battleState : 0;
}

void cManager::setBossEventState(int32_t state, int32_t slot) {
    if (EventBoss::cManager* event = getBossEvent(slot)) event->battleState = state;
}

bool cManager::isBossEventState(int32_t state, int32_t slot) const { return getBossEventState(slot) == state; }

void cManager::markLastAttackEvents() {
    for (auto& [slot, event] : bossEvents) {
        if (event->battleState >= kBossLastAttackFirst && event->battleState <= kBossLastAttackLast) {
            event->lastAttackBonusLost = true;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// HUD and boss gauge

void cManager::setSceneWorks(QorTask* subScreen, QorTask* backdropTask) {
    // The HUD is the sub-screen's to host; the links say which it is.
    setMainHud(dynamic_cast<HudMainGame::cHudMainGame*>(cWorkLinks::mainHud().mainHudOf(subScreen)));
    // A task that is not a cWork becomes null here, and the backdrop calls below then do nothing.
    setBackdrop(dynamic_cast<cWork*>(backdropTask));
}

void cManager::setMainHud(HudMainGame::cHudMainGame* hud) { mainHud = hud; }

// Each reason owns one bit, and the HUD shows only when no reason hides it. Hiding for reasons 1
// and 3 gives mask 10; showing for 1 leaves 8, still hidden; showing for 3 gives 0 and the HUD
// returns. Reasons outside 0 to 31 are refused because the shift would be undefined.
void cManager::setHudVisible(int32_t reason, bool visible) {
    if (reason < 0 || reason >= 32) return;
    if (visible) hudHideMask &= ~(1u << reason);
    else hudHideMask |= 1u << reason;
    if (QorTSharedPointer<HudMainGame::cHudMainGame> hud = mainHud.lock()) hud->visible = hudHideMask == 0 ? 1 : 0;
}

void cManager::fadeInMainHud() {
    if (QorTSharedPointer<HudMainGame::cHudMainGame> hud = mainHud.lock()) hud->fadeIn();
}

void cManager::refreshMainHudParty() {
    if (QorTSharedPointer<HudMainGame::cHudMainGame> hud = mainHud.lock()) hud->updateFaceIcons();
}

void cManager::flashFallenFaces() {
    if (QorTSharedPointer<HudMainGame::cHudMainGame> hud = mainHud.lock()) hud->flashFallenFaces();
}

void cManager::openBossGauge(bool variant, cWork* boss) {
    // The locked pointer must stay in scope while the gauge is used, since the gauge is reached
    // through the HUD.
    QorTSharedPointer<HudMainGame::cHudMainGame> hud = mainHud.lock();
    HudBossGauge::cBody* gauge = hud ? hud->getBossGauge() : nullptr;
    if (gauge == nullptr) return;
    gauge->style = variant ? 1 : 0;
    // The style and the boss are set before the gauge opens. A work that is not a cHitWork is
    // passed on as null.
    gauge->setBoss(dynamic_cast<cHitWork*>(boss));
    gauge->open();
}

void cManager::closeBossGauge() {
    QorTSharedPointer<HudMainGame::cHudMainGame> hud = mainHud.lock();
    if (HudBossGauge::cBody* gauge = hud ? hud->getBossGauge() : nullptr) gauge->close();
}

void cManager::setUpBossGauge() {
    QorTSharedPointer<HudMainGame::cHudMainGame> hud = mainHud.lock();
    if (HudBossGauge::cBody* gauge = hud ? hud->getBossGauge() : nullptr) gauge->setUp();
}

bool cManager::isBossGaugeBusy() {
    QorTSharedPointer<HudMainGame::cHudMainGame> hud = mainHud.lock();
    HudBossGauge::cBody* gauge = hud ? hud->getBossGauge() : nullptr;
    // Without a HUD or gauge the answer is not busy, so a sequence waiting for the gauge goes on.
    return gauge != nullptr && gauge->isBusy();
}

// ---------------------------------------------------------------------------------------------
// Backdrop

void cManager::setBackdrop(cWork* work) { backdrop = work; }

void cManager::playGmk40Anim(uint32_t label) {
    if (QorTSharedPointer<cWork> work = backdrop.lock()) work->playObjSeq(label, kBackdropPart);
}

void cManager::setGmk40RenderPass(int32_t pass) {
    QorTSharedPointer<cWork> work = backdrop.lock();
    QorObjSeq* seq = work ? work->getObjSeq(kBackdropPart) : nullptr;
    if (seq != nullptr) seq->setRenderPass(static_cast<uint32_t>(pass));
}

void cManager::placeGmk40InWorld(const QorVec3& position) {
    QorTSharedPointer<cWork> work = backdrop.lock();
    cScene* scene = getCurrentScene();
    // Unless the backdrop, the scene and its world layer all exist, the backdrop keeps its present
    // parent and position.
    if (!work || scene == nullptr || scene->root(kWorldLayer) == nullptr) return;
    work->QorObjParams::parent = scene->root(kWorldLayer);
    work->setPosition(position);
}

void cManager::attachGmk40ToCamera() {
    QorTSharedPointer<cWork> work = backdrop.lock();
    cTaskCamera* camera = getCurrentSceneCamera();
    if (!work || camera == nullptr) return;
    // The camera's own transform moves the world against the camera: a picture at its origin
    // would stay at the world's origin and the climb would leave it behind. Fixed on the screen,
    // the backdrop hangs from the transform the camera keeps for screen-fixed works.
    QorObjParams* screen = camera->getScreenFixedParams();
    work->QorObjParams::parent = screen != nullptr ? screen : camera;
    // Clears the position that placeGmk40InWorld may have set, which would otherwise remain as an
    // offset on the screen.
    work->setPosition(QorVec3());
}

// ---------------------------------------------------------------------------------------------
// Stairs

void cManager::registerStairsEnd(int32_t pairId, const QorVec3* position, int32_t direction) {
    if (position == nullptr) return;
    StairsPair& pair = stairsPairs[pairId];
    // The first end registered goes to place 0 and the next to place 1. The count stops at 2, so a
    // third registration overwrites place 1 and leaves place 0 alone.
    StairsEnd& end = pair.ends[pair.registered == 0 ? 0 : 1];
    end.position = *position;
    end.direction = direction;
    if (pair.registered < 2) ++pair.registered;
}

// Sends the player to the opposite end of the pair, with the direction stored for that end. With
// ends at (100, 50) and (400, 50), a start from (100, 50) leads to (400, 50), and one from (400,
// 50) leads back.
void cManager::startStairsWarp(int32_t pairId, const QorVec3* from) {
    auto it = stairsPairs.find(pairId);
    // A pair whose other end is absent in this story state has nowhere to go.
    if (it == stairsPairs.end() || it->second.registered < 2 || from == nullptr) return;
    const StairsPair& pair = it->second;
    const StairsEnd& a = pair.ends[0];
    // The comparison is exact, so from should carry the same x and y that were registered. Any
    // other position counts as the second end and leads to the first.
    const bool atA = from->x == a.position.x && from->y == a.position.y;
    const StairsEnd& to = atA ? pair.ends[1] : a;
    stairsWarpEvent->startWarp(to.position, to.direction);
}

// ---------------------------------------------------------------------------------------------

void closeBossGauge() {
    // These free functions let a sequence work the gauge without holding the manager; when there
    // is none, the commands do nothing and the gauge counts as not busy.
    if (cManager* manager = cManager::getInstance()) manager->closeBossGauge();
}

void setUpBossGauge() {
    if (cManager* manager = cManager::getInstance()) manager->setUpBossGauge();
}

bool isBossGaugeBusy() {
    cManager* manager = cManager::getInstance();
    return manager != nullptr && manager->isBossGaugeBusy();
}

}  // namespace Event
