/*
 * Carries the boss's stand calls over to the stand class; stands travel as plain cWork, so a call
 * on another type does nothing.
 */
#include "game/gimmick/bossroom/bs05/cGmkBs05StandLinks.h"

#include "game/boss/common/BossShared.h"
#include "game/gimmick/bossroom/bs05/cGmkBs05_Stand.h"

namespace GmkBs05 {

cWork* cGmkBs05StandLinks::createStand(const QorVec3& position) {
    if (!BossShared::hasSceneLayer(cGmkBs05_Stand::kLayer)) return nullptr;
    cGmkBs05_Stand::SPtr stand(new cGmkBs05_Stand(position));
    // The local shared pointer goes away on return, so the raw pointer handed back relies on the
    // layer to keep the stand alive.
    QorWorkBase::addToSceneLayer(stand.get(), cGmkBs05_Stand::kLayer, nullptr);
    return stand.get();
}

void cGmkBs05StandLinks::setShaking(cWork& stand, bool shaking) {
    if (auto* s = dynamic_cast<cGmkBs05_Stand*>(&stand)) s->shaking = shaking;
}

void cGmkBs05StandLinks::requestBreak(cWork& stand) {
    if (auto* s = dynamic_cast<cGmkBs05_Stand*>(&stand)) s->broken = true;
}

void cGmkBs05StandLinks::spawnDebris(const QorVec3& position) { spawnBs05StandDebris(position); }

}  // namespace GmkBs05
