#include "game/boss/bs07/cEshBs07Camel.h"

#include "game/boss/bs07/cBs07.h"
#include "game/boss/common/BossShared.h"

namespace Bs07 {

cEshBs07Camel::cEshBs07Camel(const QorTWeakPointer<cBs07>& boss, const CamelShellParams& record)
    : cEshWork(0, 0, 0, 0, 0), owner(boss), params(record) {
    setPosition(params.spawnPoint);
    startCo<&cEshBs07Camel::coMain>(this, 96);
}

cEshBs07Camel::~cEshBs07Camel() = default;

cEshBs07Camel* cEshBs07Camel::create(cBs07* boss, const CamelShellParams& record) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr shell(new cEshBs07Camel(QorTWeakPointer<cBs07>(boss), record));
    shell->addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

QorCo cEshBs07Camel::coMain(QorTask::QorCoArgs&) {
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
