#include "game/event/cEvBoss05.h"

#include <cmath>

#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs05/cBs05.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"

namespace EventBoss {

cEvBoss05::cEvBoss05() : cManager(0) {}

cManager* createEvBoss05() { return new cEvBoss05(); }

void cEvBoss05::collectOSBList(std::vector<QorKEMString>& names) { names.emplace_back("Bs_15.osb/Set56_01.osb"); }

void cEvBoss05::createBoss() {
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    Bs05::cBs05::SPtr made(new Bs05::cBs05());
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
}

QorCo cEvBoss05::coAppear(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    setDemoMode(true);
    playBgmByIndex(kEntranceMusic);
    co_await qorCall<&cEventBase::coWalkPlayer>(this, kWalkX, 0u);
    co_await qorCall<&cEvBoss05::coMoveCamera>(this, QorVec3(kCameraX, kCameraY, 0.0f), kCameraSpeed);
    battleState = kStateAppear;
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    playBgmByIndex(kBattleMusic);
    co_return;
}

QorCo cEvBoss05::coMoveCamera(QorCoArgscoMoveCamera& args) {
    cTaskCamera* camera = getCurrentSceneCamera();
    if (camera == nullptr) co_return;
    camera->clearFixedPoint();
    const QorVec3 start = camera->getPosition();
    const QorVec3 delta(args.target.x - start.x, args.target.y - start.y, 0.0f);
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // Where the camera already stands there is nothing to travel.
    const float duration = args.speed > 0.0f ? distance / args.speed : 0.0f;
    // The first step of the move is taken in the frame it starts, like every poll of the fight.
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += getSceneFrameStep();
        if (elapsed >= duration) break;
        const float f = elapsed / duration;
        camera->setFocus(QorVec3(start.x + delta.x * f, start.y + delta.y * f, start.z));
        co_await qorNextFrame();
        if ((camera = getCurrentSceneCamera()) == nullptr) co_return;
    }
    camera->setFocus(QorVec3(args.target.x, args.target.y, start.z));
    co_return;
}

QorCo cEvBoss05::coBattle(QorCoArgs&) {
    // However the battle ends, the pause stays closed again for the last attack and the dead demo.
    auto cleanup = co_await qorCleanup([this] { started = true; });
    started = false;
    battleState = kStateBattle;
    while (battleState != kStateBattleOver) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss05::coLastAttack(QorCoArgs&) {
    co_await qorCall<&cEvBoss05::coLastAttackDefault>(this);
    while (battleState != kStateDead) co_await qorNextFrame();
    while (!arePlayersLanded()) co_await qorNextFrame();
    gPlayerInputBlock |= kGameFlowDemo;
    co_return;
}

QorCo cEvBoss05::coLastAttackDefault(QorCoArgs&) { co_return; }

QorCo cEvBoss05::coDeadDemo(QorCoArgs&) {
    if (sApplication* application = sApplication::instance()) application->stopBGM(0.0f);
    co_await qorCall<&cManager::coCloseBossGauge>(this);
    co_await qorCall<&cManager::coCommonDeadDemo>(this);
    co_return;
}

}  // namespace EventBoss
