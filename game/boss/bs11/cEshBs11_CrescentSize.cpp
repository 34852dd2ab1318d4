/*
 * Runs one crescent from its appearance to its flight, with a second coroutine watching for its
 * end. The start action plays the standby picture, waits, takes aim once and starts the
 * accelerating move, after which the angle stays fixed. Damage and guarding both lead to
 * onBrokenByGuard, which sets the broken byte; the watcher sees that byte and requests the end.
 */
#include "game/boss/bs11/cEshBs11_CrescentSize.h"

#include <cmath>

#include "game/boss/cLabelWord.h"
#include "game/boss/bs11/Bs11Shells.h"
#include "game/boss/bs11/cBs11RoomLinks.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cEmWork.h"

namespace {

using namespace Bs11Shells;

// Beyond the view by this much the crescent is gone.
constexpr float kOutOfRange = 432.0f;
constexpr float kPi = 3.14159265358979f;

constexpr cEshBs11_CrescentSize::LabelSet kLabelSets[2] = {
    {cLabelWord("ef_scythe_standby0").word, cLabelWord("ef_scythe_stay0").word, cLabelWord("ef_scythe_move0").word},
    {cLabelWord("ef_scythe_standby1").word, cLabelWord("ef_scythe_stay1").word, cLabelWord("ef_scythe_move1").word},
};

}  // namespace

void playCrescentSizeStartSound(cWork* work) { playCue(work, 0xb33a9f61u, 0x8003); }
void playCrescentSizeShotSound(cWork* work) { playCue(work, 0x8965365bu, 0x8001); }

const cEshBs11_CrescentSize::LabelSet& cEshBs11_CrescentSize::labelSetOf(int32_t variant) {
    return kLabelSets[variant == 1 ? 1 : 0];
}

cEshBs11_CrescentSize::cEshBs11_CrescentSize(const cCreateParam& param)
    : cEshBs11_Base(param),
      labels(&labelSetOf(param.params[0])),
      aimOffsetY(param.aimOffsetY),
      startWait(param.startWait),
      startSpeed(param.startSpeed),
      maxSpeed(param.maxSpeed),
      acceleration(param.acceleration) {
    createObjSeq(kEffectOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    hits().flags |= kHitActive;
    movement().outOfRangeX = kOutOfRange;
    movement().outOfRangeY = kOutOfRange;
}

cEshBs11_CrescentSize* cEshBs11_CrescentSize::create(const cCreateParam& param) {
    return addToShellLayer<cEshBs11_CrescentSize>(param);
}

bool cEshBs11_CrescentSize::checkVariant() { return createWord0 == 1; }

void cEshBs11_CrescentSize::onDamage(DamageInfo& info) {
    cHitWork::onDamage(info);
    // Whatever life is left, a hit breaks it.
    onBrokenByGuard();
}

void cEshBs11_CrescentSize::onBrokenByGuard() {
    // Both a hit and a guard can lead here, even in one frame; the byte lets only the first one
    // make the effect.
    if (broken != 0) return;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    broken = 1;
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(cEmWork::damageEffectLabel(), centre, movement().directionFlags, 0, 2, cEmWork::kSparkRenderPass);
}

QorCo cEshBs11_CrescentSize::coActStart(QorTask::QorCoArgs&) {
    // Started before the first wait, so a crescent can already be broken while it stands by.
    startCo<&cEshBs11_CrescentSize::coCheck_HitDead>(this, kGroupOwnerCheck);
    playCrescentSizeStartSound(this);
    playObjSeq(labels->standby, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(labels->stay, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, startWait);
    // Read only after the wait, so the shot goes to where the player is when it is fired. With no
    // ally on the field, this aim also serves for variant 1.
    QorVec3 aim;
    getTargetPlayerCenter(aim);
    // The fifth battle's last crescent is for the exorcist ally while she is on the field.
    if (createWord0 == 1) {
        if (cHitWork* ally = bs11RoomLinks().exorcistAlly()) ally->getCenter(aim);
    }
    aim.y += aimOffsetY;
    const QorVec3 p = getPosition();
    // In degrees: an aim point 100 to the right and 100 lower gives atan2(-100, 100), which is
    // -45.
    angle = std::atan2(aim.y - p.y, aim.x - p.x) * 180.0f / kPi;
    playCrescentSizeShotSound(this);
    playObjSeq(labels->move, 0);
    // Started and not awaited: this action ends here while the flight goes on in its own
    // coroutine.
    startCo<&cEshBs11_CrescentSize::coUpdateMove_Acceleration>(this, kGroupAction, angle, startSpeed, maxSpeed,
                                                               acceleration);
    co_return;
}

QorCo cEshBs11_CrescentSize::coCheck_HitDead(QorTask::QorCoArgs&) {
    while (ending == 0 && broken == 0) co_await qorNextFrame();
    endRequest = 1;
    co_return;
}
