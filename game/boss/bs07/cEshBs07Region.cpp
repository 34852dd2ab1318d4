#include "game/boss/bs07/cEshBs07Region.h"

#include "game/boss/bs07/cBs07.h"
#include "game/boss/common/BossShared.h"

namespace Bs07 {

cEshBs07Region::cEshBs07Region(const QorTWeakPointer<cBs07>& boss, const RegionShellParams& record)
    : cEshWork(0, 0, 0, 0, 0), owner(boss), params(record) {
    QorVec3 start;
    setPosition(cBs07::getLegionPathPoint(start, static_cast<uint32_t>(params.direction), 0));
    startCo<&cEshBs07Region::coMain>(this, 96);
}

cEshBs07Region::~cEshBs07Region() = default;

cEshBs07Region* cEshBs07Region::create(cBs07* boss, const RegionShellParams& record) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr shell(new cEshBs07Region(QorTWeakPointer<cBs07>(boss), record));
    shell->addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

QorCo cEshBs07Region::coMain(QorTask::QorCoArgs&) {
    for (;;) {
        cBs07* boss = owner.get();
        if (boss == nullptr || (boss->flags & cBs07::kFlagDying) != 0) {
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
}

}  // namespace Bs07
