/*
 * Switches a reusable shell between rest and flight through the hit-active flag, `visible` and
 * `active`. showFlight turns all of them on and rest turns them off, while strike clears `active`
 * alone, so a struck shell stays shown until rest is called.
 */
#include "game/shell/cEshLaunched.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace {

constexpr int32_t kSparkIndex = 1;
constexpr int32_t kSparkRenderPass = 20;
constexpr float kMissDepth = 64.0f;

HitParam::DefenceEntry makeDefence() {
    HitParam::DefenceEntry entry;
    entry.weakness = 1.0f;
    entry.hitStopFactor = 0.0f;
    return entry;
}

}  // namespace

cEshLaunched::cEshLaunched(int32_t variant, int32_t w1, int32_t w2, int32_t w3, int32_t w4)
    : cEshWork(variant, w1, w2, w3, static_cast<uint32_t>(w4)) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    // Nothing may run in either action group until startFlight puts a coroutine there.
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
}

const HitParam::DefenceEntry& cEshLaunched::launchedDefence() {
    static const HitParam::DefenceEntry entry = makeDefence();
    return entry;
}

void cEshLaunched::showFlight() {
    // The same shell flies repeatedly, so damage from the previous flight must not carry over.
    if (hits().params->lifeRecord != nullptr) hits().params->life = hits().params->lifeRecord->maxLife;
    hits().flags |= kHitActive;
    visible = 1;
    active = 1;
}

void cEshLaunched::rest(const QorVec3& at) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    active = 0;
    setPosition(at);
}

void cEshLaunched::strike() {
    // A second hit in the same flight finds `active` cleared and makes no second spark.
    if (active == 0) return;
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(hashName("Damage Effect"), centre, movement().directionFlags, 0, kSparkIndex, kSparkRenderPass);
    active = 0;
}

bool cEshLaunched::isFarBelowScreen() const {
    QorVec3 camera;
    getCameraPosition(camera);
    // y grows upward here: the limit lies 64 units below camera.y - kScreenRangeY.
    return getPosition().y < camera.y - kScreenRangeY - kMissDepth;
}

void cEshLaunched::stopFlight() { motion.stopPositionMoves(); }
