/*
 * Drives the tower fight from the players' walk-up to the hand-over to the closing demos. The
 * coroutines here take turns with the boss through battleState: they write one state and wait for
 * the next to appear. coBattle() runs the fight and awaits coFloorChange() inside its own loop, so
 * its limit and demo-mode bookkeeping rests while the picture climbs. Both keep their progress in
 * battle, whose last seen floor level still serves once the boss has gone.
 */
#include "game/event/cEvBoss12.h"

#include "engine/core/QorHashName.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs12/cBs12.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EventBoss {

namespace {

constexpr float kBoss12MusicFade = 30.0f;

uint32_t standBackLabel() {
    static const uint32_t label = hashName("demo_stand_back");
    return label;
}

float cameraY() {
    QorVec3 at;
    getSceneCameraPosition(&at);
    return at.y;
}

}  // namespace

// A player who is dead or in a hyoutan is skipped and cannot hold up a caller's wait. A counted
// player without a body gives false, the same as one still in the air. Equality passes: with maxY
// 1504 a centre at 1504 is accepted and one at 1505 is not.
bool arePlayersLandedBelow(float maxY) {
    for (uint32_t player = 0; player < 2; ++player) {
        if (!cWorkLinks::players().isPlayerAlive(player) || cWorkLinks::players().isPlayerInHyoutan(player)) continue;
        const cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr || (body->movement().flags & cHitWork::kMoveOnGround) == 0) return false;
        QorVec3 centre;
        if (cWorkLinks::players().playerCenter(centre, player).y > maxY) return false;
    }
    return true;
}

cEvBoss12::cEvBoss12() : cEvBossFinal(kSlot) {}

// The standing figure is ended here because createBoss() merely hides it.
cEvBoss12::~cEvBoss12() {
    endBossStandEffect();
    bs12 = nullptr;
}

cManager* createEvBoss12() { return new cEvBoss12(); }

// A boss that has requested its end counts as gone even while the object still exists. The boss
// can vanish during a wait, so coroutines must call this again after a co_await instead of keeping
// the pointer.
cBs12* cEvBoss12::liveBs12() const {
    cBs12* work = bs12.get();
    return work != nullptr && work->endRequested == 0 ? work : nullptr;
}

// The rise is added to kBattleLimit, not to the current battle.floor, so repeated calls do not add
// up. Floor 2 means a rise of 128: top 1568, bottom 1328.
cManager::Rect cEvBoss12::raised(float rise) {
    Rect r = kBattleLimit;
    r.top += rise;
    r.bottom += rise;
    return r;
}

void cEvBoss12::onPlayStart() { createBossStandEffect(QorVec3(kBossX, kBossY, 0.0f)); }

// createBoss() hid the figure, so a restart has to show it again.
void cEvBoss12::onPlayRestart() { setBossStandEffectVisible(true); }

void cEvBoss12::collectOSBList(std::vector<QorKEMString>& names) {
    names.emplace_back("Bs_21_1.osb");
    names.emplace_back("PshShooting.osb");
}

void cEvBoss12::createBoss() {
    setBossStandEffectVisible(false);
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    cBs11_Base::cCreateParam param;
    param.position = QorVec3(kBossX, kBossY, 0.0f);
    cBs12::SPtr made(new cBs12(param));
    made->setupBoss();
    made->layerIndex = kBossLayer;
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    // Both members refer to the same object. bs12 keeps the cBs12 type for liveBs12() and, being
    // weak, does not keep the boss alive.
    boss = made;
    bs12 = made.get();
}

QorCo cEvBoss12::coAppear(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    setDemoMode(true);
    playBgmByIndex(kEntranceMusic);
    addCameraLimit(kBattleLimit, 0);
    // The boss measures its floors from where the camera stands when it comes out: the room's
    // limit must hold the camera from the start, whatever the stage left the flag at.
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->params().limitsEnabled = true;
    co_await qorCall<&cEventBase::coWalkPlayer>(this, kWalkTargetX, 0u);
    // The stairs crumble from the room's edge down and to the left.
    startCoWith<&cEvBossFinal::coScrollStairsBreak>(
        QorTSharedPointer<QorCoArgscoScrollStairsBreak>(new QorCoArgscoScrollStairsBreak(kStairsColumn, kStairsRow, -1)),
        kStairsGroup);
    // kStateAppear is written twice: here to begin the entrance, and again after kStateHeadsOut to
    // wait for its second half. Each write has to precede its wait, or the loop would test a stale
    // state.
    battleState = kStateAppear;
    while (battleState != kStateHeadsOut) co_await qorNextFrame();
    if (sApplication* application = sApplication::instance()) application->stopBGM(kBoss12MusicFade);
    battleState = kStateAppear;
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    co_return;
}

QorCo cEvBoss12::coFloorChange(QorCoArgs&) {
    const int32_t level = battle.lastFloorLevel;
    const float baseY = liveBs12() != nullptr ? liveBs12()->headBaseY : 0.0f;
    QorVec3 target;
    getSceneCameraPosition(&target);
    // The camera keeps its x and changes height alone. Level 2 puts it 128 above its place for
    // level 0.
    target.y = static_cast<float>(level) * kFloorHeight + baseY + kCameraOverFloor;
    // Recording the demo mode in battle.demoOn lets coBattle() notice the difference afterwards
    // and switch the mode off again if the boss does not want it.
    battle.demoOn = true;
    setDemoMode(true);
    co_await qorCall<&cEvBossFinal::coMoveCamera>(this, target, kCameraRamp, kCameraSpeed, kCameraRamp);
    co_await qorCall<&cEventBase::coWalkPlayer>(this, kWalkTargetX, 0u);
    if (level == kTopFloor) {
        // The players stand back while the camera looks up at the boss's head start.
        pushPlayersDemoCommand(makeDemoCommand(kDemoPlayLabel, standBackLabel()), kAllPlayers, false);
        co_await qorCall<&cEventBase::coWaitDemoCommandPlayer>(this);
        co_await qorCall<&cEvBossFinal::coMoveCamera>(this, target + QorVec3(0.0f, kHeadStartLook, 0.0f), kCameraRamp,
                                                      kCameraSpeed, kCameraRamp);
        if (cBs12* b = liveBs12()) b->startUpdateHeadStart();
        co_await qorCall<&cEventBase::coWaitProc>(this, kHeadStartFrames);
        co_await qorCall<&cEvBossFinal::coMoveCamera>(this, target, kCameraRamp, kCameraSpeed, kCameraRamp);
        co_await qorCall<&cEventBase::coStayActionPlayer>(this, true);
    }
    if (cTaskCamera* camera = getCurrentSceneCamera()) {
        camera->params().focusMode = cTaskCamera::kFocusFollow;
        camera->params().limitsEnabled = true;
    }
    // The new rectangle becomes the base that coBattle() widens and restores. The boss is told
    // last, when the limit for its floor is already in place.
    battle.floor = raised(static_cast<float>(level) * kFloorHeight);
    addCameraLimit(battle.floor, 0);
    if (cBs12* b = liveBs12()) b->finishFloorChange();
    co_return;
}

QorCo cEvBoss12::coBattle(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { started = true; });
    battle = BattleView();
    battle.floor = kBattleLimit;
    if (cBs12* b = liveBs12()) battle.lastFloorLevel = b->floorLevel();
    started = false;
    playBgmByIndex(kBattleMusic);
    battleState = kStateBattle;
    while (battleState != kStateBattleOver) {
        if (cBs12* b = liveBs12()) {
            battle.lastFloorLevel = b->floorLevel();
            // normalLimit makes this act on a change, so a limit is added once per switch and not
            // on each frame. The higher rectangle is a copy; battle.floor stays as it was and can
            // be put back when the attack camera stops.
            if (b->isAttackCameraRunning() && battle.normalLimit) {
                battle.normalLimit = false;
                Rect higher = battle.floor;
                higher.top += kPictureHeight;
                addCameraLimit(higher, 0);
            } else if (!b->isAttackCameraRunning() && !battle.normalLimit) {
                battle.normalLimit = true;
                addCameraLimit(battle.floor, 0);
            }
            // The floor change spans many frames, so the boss is looked up afresh afterwards. If
            // it has gone, demoWanted keeps its last value.
            if (b->isCameraMoveRequested()) co_await qorCall<&cEvBoss12::coFloorChange>(this);
            if (cBs12* still = liveBs12()) battle.demoWanted = still->isDemoWanted();
        }
        if (battle.demoOn != battle.demoWanted) {
            battle.demoOn = battle.demoWanted;
            setDemoMode(battle.demoWanted);
        }
        co_await qorNextFrame();
        if (battleState == kStateBattleOver) break;
    }

    // The boss may be gone by now: its floor is then the last one it was seen on.
    setDemoMode(true);
    if (cBs12* b = liveBs12()) battle.lastFloorLevel = b->floorLevel();
    battle.floor = raised(static_cast<float>(battle.lastFloorLevel) * kFloorHeight);
    // Waits for the camera to come down to just above the middle of the floor's rectangle. On
    // floor 0 that is 1440 - 120 + 8 = 1328, on floor 5 it is 1648.
    for (;;) {
        const float threshold = battle.floor.top - (battle.floor.top - battle.floor.bottom) * 0.5f + 8.0f;
        if (cameraY() < threshold) break;
        co_await qorNextFrame();
    }
    // If the fight ended during an attack camera, the raised limit is still in force. It is
    // replaced after the descent, not before it.
    if (!battle.normalLimit) addCameraLimit(battle.floor, 0);
    co_return;
}

// The order matters to whoever watches battleState: kStateRoomDemoOver comes once the room demo
// has hidden the boss, and kStateDead after the last slash has gone to black.
QorCo cEvBoss12::coLastAttack(QorCoArgs&) {
    if (Event::cManager* manager = Event::cManager::getInstance()) manager->setHudVisible(kHudReason, false);
    co_await qorCall<&cEvBoss12::coBossRoomDemo>(this);
    battleState = kStateRoomDemoOver;
    Event::closeBossGauge();
    co_await qorCall<&cEvBoss12::coBossSpace00Demo>(this);
    co_await qorCall<&cEvBoss12::coBossSpace01Demo>(this);
    battleState = kStateDead;
    co_return;
}

// Empty because coLastAttack() above plays the whole ending itself.
QorCo cEvBoss12::coLastAttackDefault(QorCoArgs&) { co_return; }

}  // namespace EventBoss
