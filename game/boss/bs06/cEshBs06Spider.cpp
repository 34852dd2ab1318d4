#include "game/boss/bs06/cEshBs06Spider.h"

#include <cmath>

#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/CameraHelpers.h"

namespace Bs06 {

cEshBs06Spider* createBs06Spider(QorTWeakPointer<cBs06> boss, const QorVec3& pos, float spread) {
    if (!BossShared::hasSceneLayer(cEshBs06Spider::kShellLayer)) return nullptr;
    cEshBs06Spider::SPtr shell(new cEshBs06Spider(boss, pos, spread));
    cWork::addToSceneLayer(shell.get(), cEshBs06Spider::kShellLayer, nullptr);
    return shell.get();
}

cEshBs06Spider::cEshBs06Spider(QorTWeakPointer<cBs06> b, const QorVec3& pos, float s)
    : cEshWork(0, 0, 0, 0, 0), boss(b), spread(s) {
    setOwner(boss.get());
    setPosition(pos);
    moveFlags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    createObjSeq(cBs06::kOsbName, 20, 0);
    visible = 1;
    startCo<&cEshBs06Spider::coActMain>(this, kGroupAction);
}

QorCo cEshBs06Spider::coActMain(QorTask::QorCoArgs&) {
    playObjSeq(Bs06Label::kTable[70], 0);  // "spider_Jump"
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs06
