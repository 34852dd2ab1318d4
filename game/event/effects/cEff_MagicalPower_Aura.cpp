/*
 * Shows an aura whose behaviour is split over coroutines that poll the public fields once a frame.
 * The stay action serves move requests, and an aura created with word 0 set to kFollowMaster also
 * runs a follower that copies the master's centre. Both read move.request: it starts a glide in
 * the one and ends the other for good. Once the end byte is set, coMain swaps the stay for the end
 * action, which asks for the work's removal when its animation is over.
 */
#include "game/event/effects/cEff_MagicalPower_Aura.h"

#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "engine/core/QorTaskNode.h"
#include "game/event/effects/EffectLayer.h"
#include "game/framework/work/cHitWork.h"

QOR_DEFINE_ABSTRACT_DTI(FinalEffects::cEff_MagicalPower_Aura, QorTaskNode, "cEff_MagicalPower_Aura")

namespace FinalEffects {

cEff_MagicalPower_Aura* cEff_MagicalPower_Aura::create(const AuraParams& params) {
    return handToEffectLayer(SPtr(new cEff_MagicalPower_Aura(params)));
}

cEff_MagicalPower_Aura::cEff_MagicalPower_Aura(const AuraParams& params)
    : cEffWork(params.work[0], params.work[1], params.work[2], params.work[3]), master(params.master) {
    if (params.nameHash != 0) setGroupLabel(params.nameHash);
    setPosition(params.position);
    createObjSeq("EffCmm.osb", static_cast<uint32_t>(params.renderPass), 0);
    playObjSeq(hashName("demo_power"), 0);
    startCo<&cEff_MagicalPower_Aura::coMain>(this, 0);
}

cEff_MagicalPower_Aura::~cEff_MagicalPower_Aura() { master.reset(); }

// One glide is served at a time: a running glide works on its own copies of target and duration,
// and request drops to 0 when it finishes. Wait for that 0 before sending the aura on.
void cEff_MagicalPower_Aura::requestMove(const QorVec3& target, float frames) {
    move.target = target;
    move.duration = frames;
    move.request = 1;
}

QorCo cEff_MagicalPower_Aura::coMain(QorTask::QorCoArgs&) {
    if (static_cast<uint32_t>(createWord0) == kFollowMaster) startCo<&cEff_MagicalPower_Aura::coMasterFollowing>(this, 0);
    switchAction<&cEff_MagicalPower_Aura::coAction_Stay>(this);
    while (end == 0) co_await qorNextFrame();
    // Stopping the stay stops a move where it is, so the end plays there.
    switchAction<&cEff_MagicalPower_Aura::coAction_End>(this);
    co_return;
}

QorCo cEff_MagicalPower_Aura::coAction_Stay(QorTask::QorCoArgs&) {
    for (;;) {
        if (move.request != 0) {
            co_await qorCall<&cEff_MagicalPower_Aura::coUpdateMove_Point_EaseInOut>(this, move.target, move.duration);
            // The request stays up for the whole glide, which is how coMasterFollowing notices it
            // and quits. Cleared earlier, it could leave the follower pulling the aura back to its
            // master.
            move.request = 0;
        }
        co_await qorNextFrame();
    }
}

QorCo cEff_MagicalPower_Aura::coUpdateMove_Point_EaseInOut(QorCoArgscoUpdateMove_Point_EaseInOut& args) {
    const QorVec3 start = getPosition();
    const QorVec3 d = args.target - start;
    float t = 0.0f;
    for (;;) {
        t += getDeltaTime();
        // This test comes before the division, so a duration of 0 or less puts the aura on the
        // target at once. It also makes the last step land exactly on the target.
        if (t >= args.duration) {
            setPosition(args.target);
            co_return;
        }
        // Half a cosine wave from 0 to 1: with a duration of 60, t = 15 gives about 0.15, t = 30
        // gives 0.5 and t = 45 about 0.85.
        const float ease = (1.0f - std::cos(std::numbers::pi_v<float> * t / args.duration)) * 0.5f;
        setPosition(start + d * ease);
        co_await qorNextFrame();
    }
}

QorCo cEff_MagicalPower_Aura::coMasterFollowing(QorTask::QorCoArgs&) {
    for (;;) {
        // A moved aura no longer follows.
        if (move.request != 0) co_return;
        // When the master is gone or is not a cHitWork, the aura keeps its last position and the
        // loop goes on checking.
        if (auto* owner = dynamic_cast<cHitWork*>(master.get())) {
            QorVec3 centre;
            setPosition(owner->getCenter(centre));
        }
        co_await qorNextFrame();
    }
}

QorCo cEff_MagicalPower_Aura::coAction_End(QorTask::QorCoArgs&) {
    playObjSeq(hashName("demo_power_end"), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace FinalEffects
