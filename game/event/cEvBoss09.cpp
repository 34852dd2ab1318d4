/*
 * Runs the event of the boss's second form, from the entrance through the fight to the close of
 * the stage. In the entrance, figures take the place of the hidden players, who are walked apart
 * unseen and shown again once every figure has landed or gone. The event then steps battleState
 * forward and waits for the boss's answering states, both before the fight and at its end. The
 * death scene holds for a while and clears the actors, while its cleanup marks the event as
 * concluded even if the scene is cut short.
 */
#include "game/event/cEvBoss09.h"

#include "game/app/Achievements.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs09/cBs09.h"
#include "game/boss/bs09/cBs09RoomLinks.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EventBoss {

namespace {

// A single bit of the play flags, cleared when the death scene is left; the other bits are kept.
constexpr uint32_t kPlayFlagBossDown = 4;
constexpr uint8_t kNoCharacter = 0xff;
// Used both as the length of the walk request and as the wait after it, so the two end together.
constexpr float kWalkFrames = 10.0f;

void stopMusicEvBoss09(float fade) {
    if (sApplication* application = sApplication::instance()) application->stopBGM(fade);
}

bool isPresentAndAlive(uint32_t player) {
    return !cWorkLinks::players().isPlayerNotAlive(player);
}

}  // namespace

const QorVec3 cEvBoss09::kCameraFocus(29160.0f, 1116.0f, 0.0f);

cEvBoss09::cEvBoss09() : cManager(kSlot) {}

cManager* createEvBoss09() { return new cEvBoss09(); }

void cEvBoss09::collectOSBList(std::vector<QorKEMString>& names) { names.emplace_back(BS09::cBs09::kPreloadList); }

void cEvBoss09::createBoss() {
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    BS09::cBs09::SPtr made(new BS09::cBs09());
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
}

QorCo cEvBoss09::coActionBossEvent(QorCoArgs& args) {
    if (args.isEnd == 0) co_await qorCall<&cManager::coAppear>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coBattle>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coDeadDemo>(this);
    co_return;
}

// Makes a figure for each active player that has a body. Without a game slot the character is
// passed as kNoCharacter, and where no figure comes back the list simply stays shorter.
void cEvBoss09::createAppearGimmicks(Figures& out) {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    for (uint32_t player = 0; player < 2; ++player) {
        if (isEventPlayerInactive(player) || getEventPlayerBody(player) == nullptr) continue;
        const uint8_t character = slot != nullptr ? static_cast<uint8_t>(slot->getPlayerCharacter(player)) : kNoCharacter;
        if (cWork* figure = BS09::roomLinks().createAppearPl(character, static_cast<int32_t>(player)))
            out.emplace_back(QorTWeakPointer<cWork>(figure));
    }
}

// A figure that is gone or about to end counts as landed, so the entrance can't hang on it. An
// empty list is done at once.
bool cEvBoss09::areAppearGimmicksDone(const Figures& figures) {
    for (const QorTWeakPointer<cWork>& entry : figures) {
        cWork* figure = entry.get();
        if (figure != nullptr && !figure->endRequested && !BS09::roomLinks().isAppearPlLanded(*figure))
            return false;
    }
    return true;
}

QorCo cEvBoss09::coAppear(QorCoArgs&) {
    Figures figures;
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    setDemoMode(true);
    // The figures made below are seen in the players' place until all have landed.
    setPlayersVisible(false);
    gPlayerInputBlock |= kGameFlowDemo;
    fadeInTate();
    if (cTaskCamera* camera = getCurrentSceneCamera()) {
        camera->clearFixedPoint();
        camera->setFocus(kCameraFocus);
    }
    playBgmByIndex(kEntranceMusic);
    battleState = kStateAppear;
    createAppearGimmicks(figures);
    co_await qorCall<&cManager::coWaitPlStay>(this);
    co_await qorCall<&cEvBoss09::coPlMove>(this);
    while (!areAppearGimmicksDone(figures)) co_await qorNextFrame();
    setPlayersVisible(true);
    // Written only after the players are visible again, so the boss's opening doesn't start over
    // the landing figures.
    battleState = kStateOpening;
    while (battleState != kStateAppeared) co_await qorNextFrame();
    stopMusicEvBoss09(30.0f);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    gPlayerInputBlock &= ~kGameFlowDemo;
    playBgmByIndex(kBattleMusic);
    co_return;
}

// Walks player 0 to the left and player 1 to the right for ten frames, which sets them apart.
QorCo cEvBoss09::coPlMove(QorCoArgs&) {
    for (uint32_t player = 0; player < 2; ++player) {
        if (!isPresentAndAlive(player)) continue;
        if (cPlWork* body = getEventPlayerBody(player)) body->postRequest(player == 0 ? -1.0f : 1.0f, kWalkFrames);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, kWalkFrames);
    // Player 0 walked left, so a one-frame request to the right turns it round; player 1 is
    // already heading that way. Life and body are tested again because either may have been lost
    // during the wait.
    if (isPresentAndAlive(0))
        if (cPlWork* body = getEventPlayerBody(0)) body->postRequest(1.0f, 1.0f);
    co_return;
}

QorCo cEvBoss09::coBattle(QorCoArgs&) {
    // Registered before the flag is lowered, so no way out of the fight leaves it down.
    auto cleanup = co_await qorCleanup([this] { started = true; });
    started = false;
    battleState = kStateBattle;
    while (battleState != kStateDead) co_await qorNextFrame();
    co_return;
}

// Both last-attack steps are overridden to finish at once, so this boss adds nothing there.
QorCo cEvBoss09::coLastAttack(QorCoArgs&) { co_return; }
QorCo cEvBoss09::coLastAttackDefault(QorCoArgs&) { co_return; }

QorCo cEvBoss09::coDeadDemo(QorCoArgs&) {
    // The stage is won once the boss is down, the hold cut short or not.
    auto cleanup = co_await qorCleanup([this] {
        // The flags are reached through a pointer that may be null; the stage is concluded either
        // way.
        if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags &= ~kPlayFlagBossDown;
        concluded = true;
        setPlayersEventFlag(true);
    });
    // The cleanup is already in place, so even a scene stopped during this first wait counts as
    // concluded.
    co_await qorCall<&cManager::coWaitPlStay>(this);
    setPlayersEventFlag(false);
    setDemoMode(true);
    stopMusicEvBoss09(30.0f);
    // Unlocked before the gauge closes and the hold begins, so cutting those short doesn't lose
    // it.
    unlockStageClearAchievement(getCurrentStageNo(), static_cast<int>(getCurrentEpisode()));
    co_await qorCall<&cManager::coCloseBossGauge>(this);
    gPlayerInputBlock |= kGameFlowDemo;
    co_await qorCall<&cEventBase::coWaitProc>(this, kDeadHold);
    setDemoMode(false);
    gPlayerInputBlock &= ~kGameFlowDemo;
    // Not part of the cleanup: the actors are cleared only when the hold has run to its end.
    clearActors();
    co_return;
}

}  // namespace EventBoss
