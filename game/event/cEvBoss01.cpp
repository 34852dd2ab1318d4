/*
 * Stages the wyvern fight as coroutines that override the base manager's phases: entrance, last
 * attack and death. The event and the boss keep in step through battleState, where one side writes
 * a value and the other waits for it, so the order of writes and waits matters. Demo mode and the
 * input block hold the players during the entrance, and the ally path turns demo mode on again for
 * the strike. The constructor's own coroutine stages nothing.
 */
#include "game/event/cEvBoss01.h"

#include <bit>

#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/GameTrace.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EventBoss {

namespace {

constexpr uint32_t kDemoBlowAway = 8;
constexpr float kBlowAwaySpeed = -2.0f;
constexpr float kBlowAwayDistance = 64.0f;
constexpr float kBlowAwayTime = 0.5f;

// A blow-away command's words, the floats kept bit for bit.
cPlWork::DemoCommand blowCommand(uint32_t kind) {
    cPlWork::DemoCommand command;
    command.kind = kind;
    command.words[0] = 0;
    command.words[1] = std::bit_cast<int32_t>(kBlowAwaySpeed);
    // The command's words are integers, so the floats travel as raw bits: 0.5 becomes 0x3F000000,
    // where an ordinary conversion would give 0.
    command.words[2] = std::bit_cast<int32_t>(kBlowAwayDistance);
    command.words[3] = std::bit_cast<int32_t>(kBlowAwayTime);
    return command;
}

bool canMove(uint32_t player) {
    return cWorkLinks::players().isPlayerActive(player);
}

void stopMusic() {
    if (sApplication* application = sApplication::instance()) application->stopBGM(0.0f);
}

}  // namespace

cEvBoss01::cEvBoss01() : cManager(0) { startCo<&cEvBoss01::coEventMain>(this, kInitGroup); }

cManager* createEvBoss01() { return new cEvBoss01(); }

void cEvBoss01::collectOSBList(std::vector<QorKEMString>& names) {
    names.emplace_back("Bs_11.osb/Set02_01.osb");
    names.emplace_back("PlPalvena.osb");
    names.emplace_back("BlackBg00.osb");
}

void cEvBoss01::createBoss() {
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    Bs01::cBs01::SPtr made(new Bs01::cBs01());
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
}

void cEvBoss01::createAssistAlly() {
    QorVec3 position;
    // If the boss is gone or of another class, the position keeps its default value and the ally
    // is still made.
    if (auto* wyvern = dynamic_cast<Bs01::cBs01*>(boss.get())) wyvern->getLancePos(&position);
    QorTSharedPointer<cWork> made(cWorkLinks::gimmicks().createBossAlly(kAllyBoss, position));
    if (!made) return;
    if (BossShared::hasSceneLayer(kAllyLayer)) QorWorkBase::addToSceneLayer(made.get(), kAllyLayer, nullptr);
    // The old ally is ended only once a new one exists, so a failed creation above leaves the
    // present one in place.
    if (ally) ally->requestEnd();
    ally = made;
}

void cEvBoss01::dismissAssistAlly() {
    if (ally) cWorkLinks::gimmicks().setBossAllyRequest(*ally, kAllyLeave);
}

void cEvBoss01::setPlayersMoveFlag20(bool on) {
    for (uint32_t player = 0; player < 2; ++player) {
        if (!canMove(player)) continue;
        cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr) continue;
        if (on) body->movement().flags |= cHitWork::kMoveCameraClamp;
        else body->movement().flags &= ~static_cast<uint32_t>(cHitWork::kMoveCameraClamp);
    }
}

QorCo cEvBoss01::coEventMain(QorCoArgs&) {
    co_await qorCall<&cEvBoss01::coInitialize>(this);
    co_return;
}

QorCo cEvBoss01::coInitialize(QorCoArgs&) { co_return; }

QorCo cEvBoss01::coAppear(QorCoArgs&) {
    // Declared before the guard, which holds a reference to it: locals are destroyed in reverse
    // order, so the flag still exists when the cleanup runs. If the coroutine is dropped halfway,
    // the cleanup takes the players out of demo mode.
    bool done = false;
    auto cleanup = co_await qorCleanup([&done] {
        if (!done) setDemoMode(false);
    });
    setDemoMode(true);
    gPlayerInputBlock |= kGameFlowDemo;
    playBgmByIndex(kEntranceMusic);
    for (int32_t key = 0; key < 3; ++key) addCameraLimit(kEntranceWalls[key], key);
    gametrace::line("boss", "appear: walls 0-2 added, waiting for the players to stand (state %d)", battleState);
    co_await qorCall<&cManager::coWaitPlStay>(this);
    gametrace::line("boss", "appear: players stand, walk in (state %d)", battleState);
    co_await qorCall<&cEvBoss01::coMovePl>(this);
    // Must come before coMoveCam, which leaves battleState at kStateSweepOver; written afterwards,
    // this would wipe out that signal.
    battleState = kStateAppear;
    gametrace::line("boss", "appear: walked in, camera sweep (state %d)", battleState);
    co_await qorCall<&cEvBoss01::coMoveCam>(this);
    // The side wall moves from x 12528 to 12096, 432 further left, now that the walk-in and sweep
    // are over. Key 3 is released as well, so the new wall is the only one under it.
    for (int32_t key : {kEntranceSideWallKey, kBattleWallKey}) releaseActor(key);
    addCameraLimit(kBattleWall, kBattleWallKey);
    gametrace::line("boss", "appear: sweep over, walls 1-3, waiting for music off (state %d)", battleState);
    while (battleState != kStateMusicOff) co_await qorNextFrame();
    stopMusic();
    gametrace::line("boss", "appear: music off, waiting for the boss to appear (state %d)", battleState);
    while (battleState != kStateAppeared) co_await qorNextFrame();
    gametrace::line("boss", "appear: opening the gauge (state %d)", battleState);
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    playBgmByIndex(kBattleMusic);
    gametrace::line("boss", "appear: gauge open, battle music (state %d)", battleState);
    // The fight's start took the bodies into demo mode, in which nothing hurts them and their
    // charge does not fill: the battle gives them back to their players whole.
    setDemoMode(false);
    // Set last, so that an end at one of the waits above still triggers the cleanup, while a
    // normal end does not leave demo mode twice.
    done = true;
    co_return;
}

QorCo cEvBoss01::coMovePl(QorCoArgs&) {
    bool anyWalks = false;
    for (uint32_t player : {1u, 0u}) {
        if (!canMove(player)) continue;
        cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr) continue;
        body->postRequest(1.0f, kWalkFrames);
        anyWalks = true;
    }
    // The requests only start the walks, which run side by side, so one wait of 112 frames covers
    // both players. With nobody to walk the wait is 0.
    co_await qorCall<&cManager::coWaitProc>(this, anyWalks ? kWalkFrames : 0.0f);
    co_return;
}

QorCo cEvBoss01::coMoveCam(QorCoArgs&) {
    // Without a boss there would be nobody to write kStateArrived, and the wait below would never
    // end.
    if (!boss) co_return;
    setPlayersMoveFlag20(false);
    // Without a camera task the sweep is not seen, but the players are still blown back and the
    // wyvern still hears that the sweep is over.
    if (cTaskCamera* camera = getCurrentSceneCamera()) {
        camera->params().focusMode = cTaskCamera::kFocusParams;
        camera->params().followedParams = boss.get();
        camera->params().limitsEnabled = true;
    }
    gametrace::line("boss", "sweep: camera on the boss, waiting for its arrival (state %d)", battleState);
    while (battleState != kStateArrived) co_await qorNextFrame();
    gametrace::line("boss", "sweep: arrived, camera back to the players (state %d)", battleState);
    // Fetched again, since the wait may have lasted many frames and the camera task may have
    // changed. The boss pointer is taken out of the camera before the view returns to the players.
    if (cTaskCamera* camera = getCurrentSceneCamera()) {
        camera->params().followedParams = nullptr;
        camera->params().focusMode = cTaskCamera::kFocusFollow;
        camera->params().limitsEnabled = true;
    }
    co_await qorCall<&cManager::coWaitProc>(this, 28.0f);
    // Each push is followed by a wait for the players to finish the command, so the stand order
    // cannot cut the blow short.
    pushPlayersDemoCommand(blowCommand(kDemoBlowAway), kAllPlayers, false);
    co_await qorCall<&cManager::coWaitDemoCommandPlayer>(this);
    co_await qorCall<&cManager::coWaitProc>(this, 10.0f);
    // blowCommand fills in the same speed, distance and time whatever the kind, so the stand
    // command carries them too.
    pushPlayersDemoCommand(blowCommand(kDemoStand), kAllPlayers, false);
    co_await qorCall<&cManager::coWaitDemoCommandPlayer>(this);
    // Written once the players are back on their feet. The clamp bit cleared at the start of the
    // sweep returns 60 frames later.
    battleState = kStateSweepOver;
    gametrace::line("boss", "sweep: players blown back (state %d)", battleState);
    co_await qorCall<&cManager::coWaitProc>(this, 60.0f);
    setPlayersMoveFlag20(true);
    co_return;
}

QorCo cEvBoss01::coLastAttackDefault(QorCoArgs&) {
    while (battleState != kStateLastAttackEnd) co_await qorNextFrame();
    stopMusic();
    co_return;
}

QorCo cEvBoss01::coLastAttackAllyAssist(QorCoArgs&) {
    while (battleState != kStateLastAttack) co_await qorNextFrame();
    createAssistAlly();
    setDemoMode(true);
    // The first player goes to x 11797 and the partner 32 to the left, at 11765. Demo mode is
    // already on, and this coroutine does not turn it off.
    placePlayers(QorVec3(kAllyStandX, kAllyStandY, 0.0f), kAllyPartnerOffset);
    while (battleState != kStateLanceStruck) co_await qorNextFrame();
    // Checked again because the ally may have gone during the wait; the music then still stops at
    // the next state.
    if (ally) cWorkLinks::gimmicks().setBossAllyRequest(*ally, kAllyAttack);
    while (battleState != kStateAllyReleased) co_await qorNextFrame();
    stopMusic();
    co_return;
}

QorCo cEvBoss01::coDeadDemo(QorCoArgs&) {
    co_await qorCall<&cManager::coCloseBossGauge>(this);
    co_await qorCall<&cManager::coCommonDeadDemo>(this);
    co_return;
}

}  // namespace EventBoss
