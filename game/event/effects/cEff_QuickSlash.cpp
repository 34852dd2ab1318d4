/*
 * Plays the slash sequence and, beside it, adds one spark effect a frame to the effects' layer.
 * The sparks are works of their own, placed around the position read afresh each frame, so they
 * follow the slash if it is moved. The loop has no time limit: it runs until the end byte is set
 * from outside.
 */
#include "game/event/effects/cEff_QuickSlash.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "engine/core/QorTaskNode.h"
#include "game/event/effects/EffectLayer.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/effects/cEffVfxCmm.h"

QOR_DEFINE_ABSTRACT_DTI(FinalEffects::cEff_QuickSlash, QorTaskNode, "cEff_QuickSlash")

namespace FinalEffects {

cEff_QuickSlash* cEff_QuickSlash::create(const QuickSlashParams& params) {
    return handToEffectLayer(SPtr(new cEff_QuickSlash(params)));
}

cEff_QuickSlash::cEff_QuickSlash(const QuickSlashParams& params)
    : cEffWork(params.work[0], params.work[1], params.work[2], params.work[3]) {
    if (params.nameHash != 0) setGroupLabel(params.nameHash);
    setPosition(params.position);
    createObjSeq("Bs_21_1.osb", static_cast<uint32_t>(params.renderPass), 0);
    playObjSeq(hashName("quick_slash"), 0);
    startCo<&cEff_QuickSlash::coMain>(this, 0);
}

cEff_QuickSlash::~cEff_QuickSlash() = default;

QorCo cEff_QuickSlash::coMain(QorTask::QorCoArgs&) {
    while (end == 0) {
        const QorVec3 p = getPosition();
        const float dx = randomFloatRange(-kSparkRangeX, kSparkRangeX);
        // The spread is uneven in height: around a point at y 100 the sparks fall between 36 and
        // 196.
        const float dy = randomFloatRange(kSparkBelow, kSparkAbove);
        uint32_t direction = 0;
        // Two separate draws decide the two direction bits, so any value from 0 to 3 can come up.
        if ((QorRand::game().next() & 1u) == 0) direction |= 1u;
        if ((QorRand::game().next() & 1u) == 0) direction |= 2u;
        joinEffectLayer(EffVFX::cEffVfxCmm::create(QorVec3(p.x + dx, p.y + dy, p.z), direction, kSparkCategory,
                                                   kSparkIndex, kSparkPass)
                            .get());
        co_await qorNextFrame();
    }
    // There is no closing animation; the end is requested as soon as the loop sees the byte.
    requestEnd();
    co_return;
}

}  // namespace FinalEffects
