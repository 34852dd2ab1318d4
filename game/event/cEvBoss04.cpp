/*
 * Runs the sea creature's fight as coroutines that keep step with the creature through one shared
 * field, battleState, which they write or poll once a frame. coActionBossEvent takes the entrance,
 * the battle and the dead demo in that order. The polls compare for equality, so a state must
 * still stand when its poll comes round, and the waits must follow the order in which the states
 * are set. coBattle meets kStateDead twice, once for each phase.
 */
#include "game/event/cEvBoss04.h"

#include <bit>

#include "engine/core/QorHashName.h"
#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs04/cBs04.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EventBoss {

namespace {

constexpr uint32_t kEvBoss04DemoSlide = 8;
constexpr uint32_t kEvBoss04FaceLeft = 1;

QorScroll* currentScrollEvBoss04() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

// The players back away from the rising creature: facing left, at 0.3 for 32 pixels, slowing by
// 0.2 a frame.
cPlWork::DemoCommand slideCommand() {
    // The words are filled as 32-bit integers, so the floats travel as bit patterns; a plain
    // conversion would cut 0.3 and 0.2 down to 0.
    cPlWork::DemoCommand command;
    command.kind = kEvBoss04DemoSlide;
    command.words[0] = 1;
    command.words[1] = std::bit_cast<int32_t>(0.3f);
    command.words[2] = std::bit_cast<int32_t>(32.0f);
    command.words[3] = std::bit_cast<int32_t>(0.2f);
    return command;
}

void stopMusicEvBoss04(float fade) {
    if (sApplication* application = sApplication::instance()) application->stopBGM(fade);
}

}  // namespace

cEvBoss04::cEvBoss04() : cManager(0) { startCo<&cEvBoss04::coEventMain>(this, kInitGroup); }

cManager* createEvBoss04() { return new cEvBoss04(); }

void cEvBoss04::collectOSBList(std::vector<QorKEMString>& names) {
    names.emplace_back("Bs_14.osb/Bs_14_Head.osb/Set04_01.osb/Em_60.osb/Set41_01.osb");
}

void cEvBoss04::createBoss() {
    if (QorScroll* scroll = currentScrollEvBoss04()) scroll->stopSequence(hashName("Boss_Shadow"));
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    Bs04::cBs04::SPtr made(new Bs04::cBs04());
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
}

// The qualified call is needed: this overload hides the base's three-argument one, which an
// unqualified call from here would not find.
void cEvBoss04::saveBossLife(int32_t index) { cManager::saveBossLife(true, true, index); }

QorCo cEvBoss04::coEventMain(QorCoArgs&) {
    co_await qorCall<&cEvBoss04::coInitialize>(this);
    co_return;
}

QorCo cEvBoss04::coInitialize(QorCoArgs&) { co_return; }

// isEnd is tested again before each step, so an end raised during one step skips those after it.
// The steps are virtual, so naming them through cManager still runs this class's overrides.
QorCo cEvBoss04::coActionBossEvent(QorCoArgs& args) {
    if (args.isEnd == 0) co_await qorCall<&cManager::coAppear>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coBattle>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coDeadDemo>(this);
    co_return;
}

QorCo cEvBoss04::coAppear(QorCoArgs&) {
    // The cleanup holds done by reference, so done is declared first and outlives it. It turns
    // demo mode off when the entrance is cut short; a full run does that itself and then sets
    // done.
    bool done = false;
    auto cleanup = co_await qorCleanup([&done] {
        if (!done) setDemoMode(false);
    });
    if (QorScroll* scroll = currentScrollEvBoss04()) scroll->playSequence(hashName("Boss_Off"));
    // No co_await stands between clearing this bit and setting it again below, so the coroutine
    // does not give up a frame with it clear.
    gPlayerInputBlock &= ~kGameFlowDemo;
    battleState = kStateAppear;
    playBossBgm();
    gPlayerInputBlock |= kGameFlowDemo;
    co_await qorCall<&cEvBoss04::coMoveCam>(this);
    for (int32_t key = 0; key <= 4; ++key) releaseActor(key);
    addCameraLimit(kEntranceLimit, kEntranceLimitKey);
    // The wall holds only while the camera applies its limits, and nothing in stage 4 turns them
    // on before its ending: a continued game fought with the view following the players past the
    // wall, the creature, which keeps to the arena, off at the picture's left edge.
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->params().limitsEnabled = true;
    while (battleState != kStateSplash) co_await qorNextFrame();
    co_await qorCall<&cManager::coWaitProc>(this, 4.0f);
    pushPlayersDemoCommand(slideCommand(), kAllPlayers, false);
    co_await qorCall<&cManager::coWaitDemoCommandPlayer>(this);
    while (battleState != kStatePlayersReady) co_await qorNextFrame();
    stopMusicEvBoss04(30.0f);
    co_await qorCall<&cManager::coWaitProc>(this, 10.0f);
    pushPlayersDemoCommand(makeDemoCommand(kDemoStand), kAllPlayers, false);
    co_await qorCall<&cManager::coWaitDemoCommandPlayer>(this);
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    playBgmByIndex(kBattleMusic);
    gPlayerInputBlock &= ~kGameFlowDemo;
    setDemoMode(false);
    done = true;
    co_return;
}

// Walks the living players and leaves the camera alone. Without a boss it returns at once, and
// kStatePlayersReady is not written here.
QorCo cEvBoss04::coMoveCam(QorCoArgs&) {
    if (!boss) co_return;
    for (uint32_t player = 0; player < 2; ++player) {
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        if (cPlWork* body = getEventPlayerBody(player)) body->postRequest(1.0f, kWalkFrames);
    }
    co_await qorCall<&cManager::coWaitProc>(this, kWalkFrames);
    setPlayersDirection(kEvBoss04FaceLeft, kAllPlayers);
    pushPlayersDemoCommand(makeDemoCommand(kDemoPlayLabel, hashName("demo_stand_back")), kAllPlayers, false);
    battleState = kStatePlayersReady;
    // The state is written before this wait, but coAppear looks for kStateSplash after it, so a
    // splash that comes within these 60 frames must still be standing at their end.
    co_await qorCall<&cManager::coWaitProc>(this, 60.0f);
    co_return;
}

QorCo cEvBoss04::coBattle(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { started = true; });
    started = false;
    battleState = kStateBattle;
    while (battleState != kStateDead) co_await qorNextFrame();
    // The life is saved under the first phase's index before the index moves to 1, which
    // restoreBossLife reads below. The wait for kStateSplash parts the phases: without it the
    // second wait for kStateDead could pass on the first phase's death.
    saveBossLife(bossLifeIndex);
    bossLifeIndex = 1;
    co_await qorCall<&cManager::coCloseBossGauge>(this);
    while (battleState != kStateSplash) co_await qorNextFrame();
    restoreBossLife(bossLifeIndex);
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    while (battleState != kStateDead) co_await qorNextFrame();
    stopMusicEvBoss04(30.0f);
    co_await qorCall<&cManager::coWaitProc>(this, 40.0f);
    started = true;
    co_return;
}

QorCo cEvBoss04::coDeadDemo(QorCoArgs&) {
    co_await qorCall<&cManager::coCloseBossGauge>(this);
    co_await qorCall<&cManager::coCommonDeadDemo>(this);
    co_return;
}

}  // namespace EventBoss
