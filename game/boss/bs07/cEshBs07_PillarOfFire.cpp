#include "game/boss/bs07/cEshBs07_PillarOfFire.h"

#include "game/boss/bs07/cBs07.h"
#include "game/boss/common/BossShared.h"

namespace Bs07 {

cEshBs07_PillarOfFire::cEshBs07_PillarOfFire(const PillarOfFireParams& params)
    : cEshWork(0, 0, 0, 0, 0), owner(params.owner), lifetime(params.lifetime) {
    setPosition(params.position);
    startCo<&cEshBs07_PillarOfFire::coMain>(this, 96);
}

cEshBs07_PillarOfFire::~cEshBs07_PillarOfFire() = default;

cEshBs07_PillarOfFire* cEshBs07_PillarOfFire::create(const PillarOfFireParams& params) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr pillar(new cEshBs07_PillarOfFire(params));
    pillar->addToSceneLayer(pillar.get(), kShellLayer, nullptr);
    return pillar.get();
}

QorCo cEshBs07_PillarOfFire::coMain(QorTask::QorCoArgs&) {
    for (float t = 0.0f; t < lifetime; t += getDeltaTime()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs07
