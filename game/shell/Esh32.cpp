/*
 * Runs one small shell as a chain of coroutines: the constructor sets it up and starts coMain,
 * which hands over to coAttack for the flight. When the flight is over, or a hit, a guard or
 * damage comes first, disappear() switches to coDisappear, which plays the end animation before it
 * requests the end. The timed and the early way out thus share one closing path.
 */
#include "game/shell/Esh32.h"

#include <algorithm>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cEmWork.h"

namespace Esh32 {

namespace {

constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr HitParam::DefenceEntry kDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f);
constexpr uint32_t kRenderPass = 16;
constexpr int32_t kBreakEffect = 2;
constexpr int32_t kEffectPass = 20;

struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

cEsh32::cEsh32(const QorVec3& position, cWork* owner, float dx, float frames, float rise, uint32_t dirFlags,
               int32_t layer)
    : cEshWork(0, 0, 0, 0, static_cast<uint32_t>(layer)), height(rise), time(frames), distance(dx) {
    link.assign(owner);
    setPosition(position);
    movement().directionFlags = dirFlags;
    subKind = kSubKind;
    if (createObjSeq("Em_32.osb", kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&kDefence, 1);
    // With map, solid-box and gravity movement off, the floor does not stop the rise and no fall
    // is added to it.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    startCo<&cEsh32::coMain>(this, kGroupOwnerCheck);
}

QorCo cEsh32::coMain(QorTask::QorCoArgs&) {
    switchAction<&cEsh32::coAttack>(this);
    co_return;
}

QorCo cEsh32::coAttack(QorTask::QorCoArgs&) {
    co_await qorCall<&cEsh32::coAttackMove>(this);
    disappear();
    co_return;
}

QorCo cEsh32::coAttackMove(QorTask::QorCoArgs&) {
    playObjSeq(labels().shell, 0);
    // The glide: the whole distance in a third of the time, slowing to rest.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, distance, time / 3.0f);
    co_await qorCall<&cEsh32::waitProc>(this, time / 9.0f);
    // Solved so that the rise comes to rest after time frames; s works out to 2 * height / time.
    // For height 48 and time 60, a is 0.0267 and s is 1.6: 96 up less 48 lost to slowing gives 48.
    // A time of 0 gives 0 for both instead of a division by zero.
    const float a = time != 0.0f ? 2.0f * height / (time * time) : 0.0f;
    const float s = time != 0.0f ? height / time + a * time / 2.0f : 0.0f;
    setSpeedAccel(QorObjMotion::kPositionY, s, -a, time);
    // Counting starts after the opening wait, so a time of 60 gives about 67 frames of flight.
    float elapsed = 0.0f;
    while (elapsed < time) {
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

void cEsh32::disappear() {
    switchAction<&cEsh32::coDisappear>(this);
}

QorCo cEsh32::coDisappear(QorTask::QorCoArgs&) {
    // A hit can come in mid-flight, and the end animation has to play on the spot.
    motion.stopPositionMoves();
    playObjSeq(labels().shellEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

void cEsh32::showBreak() {
    createCommonEffect(cEmWork::damageEffectLabel(), getPosition(), movement().directionFlags, 0, kBreakEffect, kEffectPass);
}

void cEsh32::onHitTarget(AttackInfo&) { disappear(); }

void cEsh32::onHitGuard(AttackInfo&) { disappear(); }

void cEsh32::onDamage(DamageInfo& info) {
    // The life left over decides nothing here: any damage ends the shell.
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, kLife.maxLife);
    showBreak();
    disappear();
}

void cEsh32::onBrokenByGuard() {
    showBreak();
    disappear();
}

}  // namespace Esh32
