/*
 * Flies a shell from its start to its target and bursts it there. The constructor sets up the
 * picture, one motion track per axis and coMain, which polls hasArrived each frame, then plays the
 * burst and, for kinds that have one, an end animation before requesting the shell's end.
 */
#include "game/event/effects/cEff_AllySupportShell.h"

#include <numbers>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorTaskNode.h"
#include "game/event/effects/EffectLayer.h"
#include "game/framework/effects/cEffVfxCmm.h"

QOR_DEFINE_ABSTRACT_DTI(FinalEffects::cEff_AllySupportShell, QorTaskNode, "cEff_AllySupportShell")

namespace FinalEffects {

namespace {

// Indexed by kind. A null third entry means the shell ends right after the burst.
constexpr cEff_AllySupportShell::KindRow kRows[cEff_AllySupportShell::kKindCount] = {
    {"PshShooting.osb", "scythe", nullptr},
    {"PshWeapon.osb", "temrick_w2_sword", "temrick_w2_swordend"},
    {"PshShooting.osb", "bat", nullptr},
    {"PshWeapon.osb", "Orvick_W3_shell", "Orvick_W3_shell_end"},
};

constexpr uint32_t kBurstCue0 = 0x99eb0bd4;
constexpr uint32_t kBurstBank0 = 0x8004;
constexpr uint32_t kBurstCue1 = 0x99e93a6b;
constexpr uint32_t kBurstBank1 = 0x8001;
constexpr int32_t kBurstCategory = 5;
constexpr int32_t kBurstIndex = 9;
constexpr int32_t kBurstPass = 16;

}  // namespace

const cEff_AllySupportShell::KindRow& cEff_AllySupportShell::kindRow(int32_t kind) {
    // A kind out of range falls back to row 0, so -1 flies as the scythe.
    return kRows[kind >= 0 && kind < kKindCount ? kind : 0];
}

cEff_AllySupportShell* cEff_AllySupportShell::create(const AllySupportShellParams& params) {
    // The temporary pointer is the only reference until the layer takes the shell, so a failed
    // join destroys it and gives null.
    return handToEffectLayer(SPtr(new cEff_AllySupportShell(params)));
}

cEff_AllySupportShell::cEff_AllySupportShell(const AllySupportShellParams& params)
    : cEffWork(params.kind, 0, 0, 0), row(&kindRow(params.kind)), owner(params.owner) {
    setPosition(params.start);
    createObjSeq(row->osb, static_cast<uint32_t>(params.renderPass), 0);
    playObjSeq(hashName(row->flight), 0);
    const QorVec3 d = params.target - params.start;
    // A shell without a speed is at its target at once rather than never.
    const float frames = params.speed > 0.0f ? d.length() / params.speed : 0.0f;
    // Both axes get the same duration, which keeps the path straight: an offset of (30, 40, 0) at
    // speed 5 takes 50 / 5 = 10 frames on each.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, d.x, frames);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinear, 0, d.y, frames);
    // Degrees to radians, 90 becoming about 1.57. Only the picture turns; the flight follows the
    // offset.
    if (QorObjSeq* seq = getObjSeq(0)) seq->localMatrix.setRotationZ(params.angle * std::numbers::pi_v<float> / 180.0f);
    startCo<&cEff_AllySupportShell::coMain>(this, 0);
}

cEff_AllySupportShell::~cEff_AllySupportShell() { owner.reset(); }

bool cEff_AllySupportShell::hasArrived() {
    if (cWork* master = owner.get()) {
        // Ends the flight early at this height over the owner. Once the owner is gone, only the
        // finished tracks count.
        if (getPosition().y >= master->getPosition().y + kBurstAboveOwner) return true;
    }
    return !motion.hasTrack(QorObjMotion::kPositionX) && !motion.hasTrack(QorObjMotion::kPositionY);
}

QorCo cEff_AllySupportShell::coMain(QorTask::QorCoArgs&) {
    while (!hasArrived()) co_await qorNextFrame();
    SePlayer handle;
    playSe(handle, kBurstCue0, kBurstBank0, 0.0f);
    // Emptied so that the second cue starts with a fresh handle instead of the first one's.
    handle = SePlayer();
    playSe(handle, kBurstCue1, kBurstBank1, 0.0f);
    handle = SePlayer();
    joinEffectLayer(
        EffVFX::cEffVfxCmm::create(getPosition(), movement().directionFlags, kBurstCategory, kBurstIndex, kBurstPass).get());
    if (row->end != nullptr) {
        playObjSeq(hashName(row->end), 0);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

}  // namespace FinalEffects
