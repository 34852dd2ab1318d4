#include "game/boss/bs06/cEshBs06Saucer.h"

#include <cmath>

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/CameraHelpers.h"

namespace Bs06 {

cEshBs06Saucer* createBs06Saucer(QorTWeakPointer<cBs06> boss, const QorVec3& pos, float speed, float angle, float wait) {
    if (!BossShared::hasSceneLayer(cEshBs06Saucer::kShellLayer)) return nullptr;
    cEshBs06Saucer::SPtr shell(new cEshBs06Saucer(boss, pos, speed, angle, wait));
    cWork::addToSceneLayer(shell.get(), cEshBs06Saucer::kShellLayer, nullptr);
    return shell.get();
}

cEshBs06Saucer::cEshBs06Saucer(QorTWeakPointer<cBs06> b, const QorVec3& pos, float s, float a, float w)
    : cEshWork(0, 0, 0, 0, 0), boss(b), speed(s), angle(a), wait(w) {
    setOwner(boss.get());
    setPosition(pos);
    moveFlags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    createObjSeq(cBs06::kOsbName, 20, 0);
    visible = 1;
    startCo<&cEshBs06Saucer::coActMain>(this, kGroupAction);
}

QorCo cEshBs06Saucer::coActMain(QorTask::QorCoArgs&) {
    playObjSeq(Bs06Label::kTable[59], 0);  // "saucer"
    const auto bossDown = [this] {
        cBs06* b = boss.get();
        return b == nullptr || b->stateFlags.empty() || (b->stateFlags[0] & cBs06::kFlagDead) != 0;
    };
    for (float waited = 0.0f; waited < wait; waited += getDeltaTime()) {
        if (bossDown()) break;
        co_await qorNextFrame();
    }
    setSpeed(QorObjMotion::kPositionX, speed * std::cos(angle), QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, speed * std::sin(angle), QorObjMotion::kNeverEnds);
    while (!bossDown() && isInScreenRange(getPosition())) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs06
