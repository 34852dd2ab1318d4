#include "game/event/cEvBoss06.h"

#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"

namespace EventBoss {

namespace {

void stopMusicEvBoss06() {
    if (sApplication* application = sApplication::instance()) application->stopBGM(0.0f);
}

}  // namespace

cEvBoss06::cEvBoss06() : cManager(0) { startCo<&cEvBoss06::coEventMain>(this, kInitGroup); }

cManager* createEvBoss06() { return new cEvBoss06(); }

void cEvBoss06::collectOSBList(std::vector<QorKEMString>& names) {
    names.emplace_back("Bs_16.osb");
    names.emplace_back("Em_55_d.osb/Em_55_e.osb");
}

void cEvBoss06::createBoss() {
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    Bs06::cBs06::CreateArgs args;
    args.pos = QorVec3(kBossX, kBossY, 0.0f);
    Bs06::cBs06::SPtr made(new Bs06::cBs06(args));
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
}

QorCo cEvBoss06::coEventMain(QorCoArgs&) {
    co_await qorCall<&cEvBoss06::coInitialize>(this);
    co_return;
}

QorCo cEvBoss06::coInitialize(QorCoArgs&) { co_return; }

QorCo cEvBoss06::coAppear(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    setDemoMode(true);
    playBgmByIndex(kEntranceMusic);
    addCameraLimit(kAppearLimit, kAppearLimitKey);
    addCameraLimit(kFloorLimit, kFloorLimitKey);
    // The band holds only while the camera applies its limits, and nothing in stage 6 turns them
    // on: the fight had the band or not by whether a door earlier in the visit had switched them
    // on, and without it the view rose with a player the missiles carried up.
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->params().limitsEnabled = true;
    co_await qorCall<&cManager::coWaitPlStay>(this);
    co_await qorCall<&cEventBase::coWalkPlayer>(this, kWalkX, 0u);
    battleState = kStateAppear;
    while (battleState != kStateEntranceDone) co_await qorNextFrame();
    stopMusicEvBoss06();
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    playBgmByIndex(kBattleMusic);
    co_return;
}

QorCo cEvBoss06::coBattle(QorCoArgs&) {
    // However the battle ends, the pause stays closed again for the last attack and the dead demo.
    auto cleanup = co_await qorCleanup([this] { started = true; });
    started = false;
    battleState = kStateBattle;
    while (battleState != kStateBattleOver) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss06::coLastAttack(QorCoArgs&) {
    while (battleState != kStateLastAttackEnd) co_await qorNextFrame();
    stopMusicEvBoss06();
    while (battleState != kStateDead) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss06::coDeadDemo(QorCoArgs&) {
    co_await qorCall<&cManager::coCloseBossGauge>(this);
    co_await qorCall<&cManager::coCommonDeadDemo>(this);
    co_return;
}

}  // namespace EventBoss
