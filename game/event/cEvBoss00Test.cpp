#include "game/event/cEvBoss00Test.h"

#include "game/boss/bs00/cBs00Test.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"

namespace EventBoss {

cEvBoss00Test::cEvBoss00Test() : cManager(0) { startCo<&cEvBoss00Test::coEventMain>(this, kInitGroup); }

cManager* createEvBoss00Test() { return new cEvBoss00Test(); }

void cEvBoss00Test::collectOSBList(std::vector<QorKEMString>& names) {
    names.emplace_back("Bs_00_Test.osb/Bs_00_Test_head.osb");
}

void cEvBoss00Test::createBoss() {
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    Bs00Test::cBs00Test::SPtr made(new Bs00Test::cBs00Test());
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
}

QorCo cEvBoss00Test::coEventMain(QorCoArgs&) {
    co_await qorCall<&cEvBoss00Test::coInitialize>(this);
    co_return;
}

QorCo cEvBoss00Test::coInitialize(QorCoArgs&) { co_return; }

QorCo cEvBoss00Test::coAppear(QorCoArgs&) {
    // The fight has entered demo mode already; the bit alone keeps the pads off the players.
    gPlayerInputBlock |= kGameFlowDemo;
    playBgmByIndex(kMusic);
    addCameraLimit(kCameraWall, 0);
    co_await qorCall<&cManager::coWaitPlStay>(this);
    battleState = kStateAppear;
    while (battleState != kStateAppeared) co_await qorNextFrame();
    // The bodies leave the fight's demo mode with the bit, or nothing would hurt them in battle.
    setDemoMode(false);
    co_return;
}

QorCo cEvBoss00Test::coBattle(QorCoArgs&) {
    // The started byte stays set: no pause for the whole test fight.
    battleState = kStateBattle;
    while (battleState != kStateBattleOver) co_await qorNextFrame();
    createAssistAlly();
    co_return;
}

QorCo cEvBoss00Test::coLastAttackDefault(QorCoArgs&) { co_return; }

QorCo cEvBoss00Test::coLastAttackAllyAssist(QorCoArgs&) {
    while (battleState != kStateLastAttack) co_await qorNextFrame();
    battleState = kStateAllyStruck;
    while (battleState != static_cast<int32_t>(kStateFinishing)) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss00Test::coDeadDemo(QorCoArgs&) {
    co_await qorCall<&cManager::coCommonDeadDemo>(this);
    // The fight is won: a boss line touched again starts nothing.
    concluded = true;
    co_return;
}

}  // namespace EventBoss
