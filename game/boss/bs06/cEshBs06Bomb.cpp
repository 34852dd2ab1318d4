#include "game/boss/bs06/cEshBs06Bomb.h"

#include <cmath>

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/CameraHelpers.h"

namespace Bs06 {

cEshBs06Bomb* createBs06Bomb(QorTWeakPointer<cBs06> boss, const QorVec3& pos, bool hard) {
    if (!BossShared::hasSceneLayer(cEshBs06Bomb::kShellLayer)) return nullptr;
    cEshBs06Bomb::SPtr shell(new cEshBs06Bomb(boss, pos, hard));
    cWork::addToSceneLayer(shell.get(), cEshBs06Bomb::kShellLayer, nullptr);
    return shell.get();
}

cEshBs06Bomb::cEshBs06Bomb(QorTWeakPointer<cBs06> b, const QorVec3& pos, bool h)
    : cEshWork(0, 0, 0, 0, 0), boss(b), hard(h ? 1 : 0) {
    setOwner(boss.get());
    setPosition(pos);
    moveFlags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    createObjSeq(cBs06::kOsbName, 20, 0);
    visible = 1;
    startCo<&cEshBs06Bomb::coActMain>(this, kGroupAction);
}

QorCo cEshBs06Bomb::coActMain(QorTask::QorCoArgs&) {
    playObjSeq(labelAt(Bs06Label::kTable, Bs06Label::kBombPosition + hard), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs06
