/*
 * Stages the fight against the mushroom boss in a room with fog, an ivy platform and a ceiling
 * object. During the entrance the players walk onto the ivy, it breaks under them, and once they
 * have settled the fog clears and the boss's opening sequence plays. From there the event and the
 * boss take turns through battleState. The room objects can vanish during a wait, so the loops
 * look them up again on each pass.
 */
#include "game/event/cEvBoss02.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/sApplication.h"
#include "game/boss/bs02/cBs02.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/event/cEvBoss02AssistOrvick.h"
#include "game/event/cEvBoss02Room.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/body/cBody.h"

namespace EventBoss {

namespace {

constexpr uint32_t kStartLabel = hashNameConst("start");
constexpr uint32_t kStandBackLabel = hashNameConst("demo_stand_back");

bool canMoveEvBoss02(uint32_t player) {
    return cWorkLinks::players().isPlayerActive(player);
}

void stopMusicEvBoss02() {
    if (sApplication* application = sApplication::instance()) application->stopBGM(0.0f);
}

QorScroll* currentScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

template <class T>
bool joinLayer(T* work, int32_t layer) {
    // On false the work has not been added, and callers then leave their own pointers unset.
    if (!BossShared::hasSceneLayer(layer)) return false;
    QorWorkBase::addToSceneLayer(work, layer, nullptr);
    return true;
}

}  // namespace

cEvBoss02::cEvBoss02() : cManager(0) { startCo<&cEvBoss02::coEventMain>(this, kInitGroup); }

cEvBoss02::~cEvBoss02() = default;

cManager* createEvBoss02() { return new cEvBoss02(); }

std::optional<QorVec3>& cEvBoss02::allyStartPoint() {
    // Shared by all events of this class and kept after they end. The reference lets a caller set
    // the point beforehand; otherwise createAssistAlly fills it in.
    static std::optional<QorVec3> start;
    return start;
}

void cEvBoss02::collectOSBList(std::vector<QorKEMString>& names) {
    names.emplace_back("Bs_12.osb/Set38_01.osb/PshWeapon.osb/PlOrvick.osb");
}

void cEvBoss02::createBoss() {
    // A boss outside a scene would never step: without the layer there is no fight to stage.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    Bs02::cBs02::SPtr made(new Bs02::cBs02());
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
    bossWork = made.get();
    made->visible = 1;

    StageGasFront::SPtr fog(new StageGasFront());
    if (joinLayer(fog.get(), kRoomLayer)) gas = fog.get();
    Ivy::SPtr platform(new Ivy(bossWork, Boss02Room::kIvyPoint));
    if (joinLayer(platform.get(), kRoomLayer)) ivy = platform.get();
}

void cEvBoss02::createAssistAlly() {
    const QorVec3 target = boss ? boss->getPosition() : QorVec3();
    std::optional<QorVec3>& start = allyStartPoint();
    // Worked out only when empty: a later ally starts from the same point even if the boss has
    // moved, though its target is read afresh.
    if (!start) start = target + Boss02Room::kAllyOffset;
    AssistOrvick::SPtr made(new AssistOrvick(*start, target));
    // Returning here leaves the present ally untouched; it is ended only after the new one has
    // joined the layer.
    if (!joinLayer(made.get(), kRoomLayer)) return;
    if (ally) ally->requestEnd();
    ally = made;
}

void cEvBoss02::dismissAssistAlly() {
    if (auto* gunner = dynamic_cast<AssistOrvick*>(ally.get())) gunner->poseRequested = 1;
}

// A jump or bat form fails at once, whatever the ground bit says. A body on stairs counts as
// settled without that bit, or the wait in coMovePl could hang there. Players who are inactive or
// have no body are passed over, so with nobody active the answer is true.
bool cEvBoss02::arePlayersSettled() {
    for (uint32_t player = 0; player < 2; ++player) {
        if (!canMoveEvBoss02(player)) continue;
        cPlWork* work = getEventPlayerBody(player);
        if (work == nullptr) continue;
        bool stairs = false;
        if (auto* body = dynamic_cast<PlBase::cBody*>(work)) {
            if ((body->stateFlags & (PlBase::cBody::kStateBatForm | PlBase::cBody::kStateJump)) != 0) return false;
            stairs = body->onStairs != 0;
        }
        if ((work->movement().flags & cHitWork::kMoveOnGround) == 0 && !stairs) return false;
    }
    return true;
}

QorCo cEvBoss02::coEventMain(QorCoArgs&) {
    co_await qorCall<&cEvBoss02::coInitialize>(this);
    co_return;
}

QorCo cEvBoss02::coInitialize(QorCoArgs&) { co_return; }

QorCo cEvBoss02::coAppear(QorCoArgs&) {
    // This coroutine never enters demo mode itself; the guard is there so that a fight dropped
    // during the entrance still gives the bodies back.
    bool done = false;
    auto cleanup = co_await qorCleanup([&done] {
        if (!done) setDemoMode(false);
    });
    gPlayerInputBlock |= kGameFlowDemo;
    playBgmByIndex(kEntranceMusic);
    co_await qorCall<&cManager::coWaitPlStay>(this);
    co_await qorCall<&cEvBoss02::coMovePl>(this);
    // Returns only after the fog has gone and the boss's opening sequence has played out, so
    // kStateAppear is not written before then.
    co_await qorCall<&cEvBoss02::coBossRoomGas>(this);
    battleState = kStateAppear;
    while (battleState != kStateMusicOff) co_await qorNextFrame();
    stopMusicEvBoss02();
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_await qorCall<&Event::cEventBase::coStayActionPlayer>(this, true);
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    playBgmByIndex(kBattleMusic);
    // The fight's start took the bodies into demo mode, in which nothing hurts them (the floor's
    // poison gas among all else) and their charge does not fill: the battle gives them back.
    setDemoMode(false);
    done = true;
    co_return;
}

QorCo cEvBoss02::coMovePl(QorCoArgs&) {
    int count = 0;
    for (uint32_t player = 0; player < 2; ++player) {
        if (canMoveEvBoss02(player)) ++count;
    }
    // The ivy's map cells are cleared before the walk, leaving the platform object to carry the
    // players until it is told to break.
    co_await qorCall<&cEvBoss02::coWriteCell>(this);
    const float x = count == 2 ? kWalkTwoX : kWalkOneX;
    const float spacing = count == 2 ? kWalkTwoSpacing : 0.0f;
    co_await qorCall<&Event::cEventBase::coWalkPlayer>(this, x, 0u, spacing);
    if (Ivy* platform = ivy.get()) {
        // The loop ends when the platform reports itself broken or no longer exists, so its
        // removal can't stall the entrance.
        platform->breakRequested = 1;
        while (ivy.get() != nullptr && ivy.get()->broken == 0) co_await qorNextFrame();
        // The bodies only notice the missing box at their next move step; until then they
        // still read as standing.
        co_await qorNextFrame();
    }
    while (!arePlayersSettled()) co_await qorNextFrame();
    co_await qorCall<&Event::cEventBase::coWaitProc>(this, kWaitFrames);
    for (int32_t player = 0; player < 2; ++player) {
        if (!canMoveEvBoss02(static_cast<uint32_t>(player))) continue;
        // Awaited inside the loop, so player 2's sequence starts only after player 1's call has
        // returned.
        co_await qorCall<&Event::cEventBase::coPlaySeqPlayer>(this, player, kStandBackLabel);
    }
    co_return;
}

QorCo cEvBoss02::coWriteCell(QorCoArgs&) {
    co_await qorCall<&Event::cEventBase::coWaitProc>(this, kWaitFrames);
    if (QorScroll* scroll = currentScroll()) {
        for (int32_t column = kIvyFirstColumn; column <= kIvyLastColumn; ++column) {
            // The chips are numbered in a run: the first column must hold kIvyFirstChip, the third
            // kIvyFirstChip + 2. A cell with another chip is left alone, so a map that differs
            // here is not damaged.
            const uint16_t expected = static_cast<uint16_t>(kIvyFirstChip + (column - kIvyFirstColumn));
            if (scroll->getChip(0, column, kIvyRow) == expected) scroll->setChip(0, column, kIvyRow, 0);
        }
    }
    co_return;
}

QorCo cEvBoss02::coBossRoomGas(QorCoArgs&) {
    // A weak copy: it doesn't keep the fog alive, and it reads as null once the object is gone.
    // Without fog the holding loop below is skipped and the boss's sequence runs straight away.
    StageGasBase::WPtr fog = gas;
    co_await qorCall<&Event::cEventBase::coWaitProc>(this, kWaitFrames);
    if (StageGasBase* clearing = fog.get()) clearing->outRequested = 1;
    cHitWork* mushroom = boss.get();
    if (mushroom != nullptr) mushroom->playObjSeq(kStartLabel, 0);
    // The mushroom holds the first frame of its entrance until the fog has gone.
    while (fog.get() != nullptr && !fog.get()->hasEnded()) {
        if (boss) {
            // Seeking back to 0 each frame pins the sequence at its start while it still counts as
            // playing, so the wait after this loop sees it through to its end.
            if (QorObjSeq::QorPlayer* player = boss->getObjSeqPlayer(0)) player->seek(0.0f);
        }
        co_await qorNextFrame();
    }
    while (boss && boss->isObjSeqPlaying(0)) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss02::coBattle(QorCoArgs&) {
    bool done = false;
    // If the battle is dropped early, started goes back to true; a normal end leaves it false.
    auto cleanup = co_await qorCleanup([this, &done] {
        if (!done) started = true;
    });
    started = false;
    battleState = kStateBattle;
    // Released first, so the new limit replaces whatever was held under this key.
    releaseActor(kBattleLimitKey);
    addCameraLimit(kBattleLimit, kBattleLimitKey);
    CeilingAdjustTemporary::SPtr made(new CeilingAdjustTemporary(bossWork, Boss02Room::kCeilingPoint));
    if (joinLayer(made.get(), kRoomLayer)) ceiling = made.get();
    // A local lives in the coroutine frame for the whole battle, so this reference would keep the
    // ceiling object alive long after its own end.
    made = nullptr;
    while (battleState != kStateBattleOver) co_await qorNextFrame();
    done = true;
    co_return;
}

QorCo cEvBoss02::coLastAttackDefault(QorCoArgs&) {
    while (battleState != kStateLastAttackEnd) co_await qorNextFrame();
    stopMusicEvBoss02();
    co_return;
}

QorCo cEvBoss02::coLastAttackAllyAssist(QorCoArgs&) {
    while (battleState != kStateLastAttack) co_await qorNextFrame();
    // Written before the ally is made. If the ally then can't join its layer, the coroutine skips
    // the shot and still waits for the boss to finish.
    battleState = kStateAllyCalled;
    createAssistAlly();
    if (ally) {
        while (ally) {
            auto* gunner = dynamic_cast<AssistOrvick*>(ally.get());
            // An ally that is not the gunner has no shot to wait for, and one that disappears ends
            // the loop as well.
            if (gunner == nullptr || gunner->shotFired != 0) break;
            co_await qorNextFrame();
        }
        sApplication* application = sApplication::instance();
        // The music may have stopped by itself while the event waited for the shot.
        if (application != nullptr && application->isBGMPlaying()) stopMusicEvBoss02();
    }
    while (battleState != kStateLastAttackEnd) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss02::coDeadDemo(QorCoArgs&) {
    // The gauge has closed before the common death scene begins.
    co_await qorCall<&cManager::coCloseBossGauge>(this);
    co_await qorCall<&cManager::coCommonDeadDemo>(this);
    co_return;
}

}  // namespace EventBoss
