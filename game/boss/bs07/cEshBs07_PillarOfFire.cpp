/*
 * Burns in place through a coroutine started by the constructor, which ends by requesting the
 * shell's own end. The constructor copies the record, places the shell, sets up its sprite and hit
 * records and only then starts coMain, which plays on that sprite. coMain counts the copied
 * lifetime down and watches stopBurst; whichever ends the loop leads to the same closing
 * animation.
 */
#include "game/boss/bs07/cEshBs07_PillarOfFire.h"

#include "engine/core/QorTaskNode.h"
#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/common/BossShared.h"

QOR_DEFINE_DTI(Bs07::cEshBs07_PillarOfFire, QorTaskNode, "cEshBs07_PillarOfFire")

namespace Bs07 {

namespace {

constexpr HitParam::LifeRecord kPillarLife{1.0f, 0};
constexpr HitParam::AttackEntry kPillarAttack[] = {{{5.0f, 5.0f, 5.0f}, 1, 0, 6.0f}};
constexpr uint32_t kLabelBurst = 67;     // "moon_burst"
constexpr uint32_t kLabelBurstEnd = 68;  // "moon_burst_end"

}  // namespace

cEshBs07_PillarOfFire::cEshBs07_PillarOfFire() : cEshBs07Shell(nullptr, 0) {}

cEshBs07_PillarOfFire::cEshBs07_PillarOfFire(const PillarOfFireParams& record)
    : cEshBs07Shell(record.owner, record.layer), params(record) {
    setPosition(params.position);
    setUpShell(kPillarLife, kPillarAttack, nullptr, getBs07Label(kLabelBurst));
    startCo<&cEshBs07_PillarOfFire::coMain>(this, 0);
}

cEshBs07_PillarOfFire::~cEshBs07_PillarOfFire() = default;

cEshBs07_PillarOfFire* cEshBs07_PillarOfFire::create(const PillarOfFireParams& record) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr pillar(new cEshBs07_PillarOfFire(record));
    // The local SPtr lets go on return, so the caller gets a pointer it does not own.
    addToShellLayer(pillar.get());
    return pillar.get();
}

QorCo cEshBs07_PillarOfFire::coMain(QorTask::QorCoArgs&) {
    float remaining = params.lifetime;
    // cue starts at 0, so the first pass sounds at once: with a delta of 1 and a lifetime of 300
    // it sounds on passes 1, 16, 31 and so on, and pass 300 leaves before the cue check.
    for (float cue = 0.0f; !stopBurst;) {
        const float dt = getDeltaTime();
        remaining -= dt;
        if (remaining <= 0.0f) break;
        cue -= dt;
        if (cue <= 0.0f) {
            cue = kCueInterval;
            SePlayer dropped;
            playSe(dropped, kBurnCue, kBurnBank, 0.0f);
        }
        co_await qorNextFrame();
    }
    playObjSeq(getBs07Label(kLabelBurstEnd), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Bs07
