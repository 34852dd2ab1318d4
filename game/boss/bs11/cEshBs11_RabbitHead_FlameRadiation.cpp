/*
 * Moves a flame by two separate tracks: a constant horizontal speed set at creation, and a
 * vertical one that first runs a timed dip and is then taken over by coActStart for the climb.
 * climbBlend shapes both parts, as a low value gives a deeper dip and a slower climb. Damage goes
 * through onBrokenByGuard, which asks for the end that coActEnd plays.
 */
#include "game/boss/bs11/cEshBs11_RabbitHead_FlameRadiation.h"

#include <algorithm>

#include "game/boss/bs11/Bs11AttackLabels.h"
#include "game/boss/bs11/Bs11Shells.h"

namespace {

using namespace Bs11Shells;
using namespace Bs11AttackLabel;

// Beyond the view by this much the flame is gone.
constexpr float kFlameOutOfRange = 432.0f;
// The dip decelerates to rest.
constexpr int32_t kCurveDecelerate = 2;

}  // namespace

cEshBs11_RabbitHead_FlameRadiation::cEshBs11_RabbitHead_FlameRadiation(const cCreateParam& param)
    : cEshBs11_RabbitHead_Base(param),
      climbBlend(param.climbBlend),
      climbAccelMax(param.climbAccelMax),
      climbAccelMin(param.climbAccelMin),
      climbSpeedMax(param.climbSpeedMax) {
    movement().directionFlags = param.params[1] != 0 ? 1u : 0u;
    createObjSeq(kEffectOsb, kRenderPass, 0);
    playObjSeq(kFlame, 0);
    attachHitParamsToObjSeq(0);
    hits().flags |= kHitActive;
    // Its hits do not make the target flash.
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
    movement().outOfRangeX = kFlameOutOfRange;
    movement().outOfRangeY = kFlameOutOfRange;
    setTrackSpeed(0, movement().directionFlags != 0 ? -param.speedX : param.speedX);
    // The blend shifts the dip by half of dipRange either way: with -64 and 32 it runs from -80 at
    // blend 0 to -48 at blend 1. The time uses the unsigned speedX, so 160 pixels at 4 a frame
    // take 40 frames whichever way the flame faces; speedX must not be 0.
    const float dip = param.climbBlend * param.dipRange - param.dipRange * 0.5f + param.dipY;
    motion.startMove(QorObjMotion::kPositionY, kCurveDecelerate, 0, dip, param.dipLengthX / param.speedX);
}

cEshBs11_RabbitHead_FlameRadiation* cEshBs11_RabbitHead_FlameRadiation::create(const cCreateParam& param) {
    return addToShellLayer<cEshBs11_RabbitHead_FlameRadiation>(param);
}

// Life is held between 0 and the record's maximum, but what is left does not matter: the flame
// breaks even if some remains.
void cEshBs11_RabbitHead_FlameRadiation::onDamage(DamageInfo& info) {
    HitParam::cHitParams& hit = *getHitParams();
    float life = std::max(0.0f, hit.life - info.damage);
    if (hit.lifeRecord != nullptr) life = std::min(life, hit.lifeRecord->maxLife);
    hit.life = life;
    onBrokenByGuard();
}

void cEshBs11_RabbitHead_FlameRadiation::onBrokenByGuard() {
    if (ending != 0) return;
    // Hits go off at once, so the flame does no harm while its end plays.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    endRequest = 1;
}

QorCo cEshBs11_RabbitHead_FlameRadiation::coActStart(QorTask::QorCoArgs&) {
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    // At blend 0.5 the defaults give 0.105, which reaches the top speed of 8 in about 77 frames;
    // blend 1 needs about 40.
    const float accel = climbAccelMin + (climbAccelMax - climbAccelMin) * climbBlend;
    float speed = 0.0f;
    for (;;) {
        speed += getDeltaTime() * accel;
        if (speed >= climbSpeedMax) speed = climbSpeedMax;
        setTrackSpeed(1, speed);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEshBs11_RabbitHead_FlameRadiation::coActEnd(QorTask::QorCoArgs&) {
    playObjSeq(kFlameEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    endRequest = 1;
    endDone = 1;
    co_return;
}
