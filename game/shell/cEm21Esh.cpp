/*
 * Flies a lobbed shell on two independent moves, one along x and one along y, until something ends
 * it. The event handlers only raise done, and coOnCreate polls it together with the contact flags,
 * so the whole ending is in one place and several events in one frame do no harm. coOnDestroy then
 * removes the shell.
 */
#include "game/shell/cEm21Esh.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/shell/EshFragile.h"

namespace Em21Esh {

namespace {

constexpr uint32_t kSubKind = 12;
constexpr uint32_t kRenderPass = 16;
constexpr uint32_t kBurstCue = 0xcc707df6u;
constexpr uint32_t kCueBank = 0x8001u;
constexpr uint32_t kAnyContact = 0x780u;
constexpr uint32_t kFreezeKind = 0x4;
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};

}  // namespace

const float cEm21Esh::kRiseTime = std::sqrt(125.0f);
// For a height of 25 the slowing is 2 * 25 / 125 = 0.4 per frame. Falling for sqrt(320) frames at
// that rate covers 0.2 * 320 = 64, which ends 39 below the launch point.
const float cEm21Esh::kFlightTime = std::sqrt(125.0f) + std::sqrt(320.0f);

cEm21Esh::cEm21Esh(const QorVec3& pos, uint32_t dirFlags, int32_t layer)
    : cEshWork(0, 0, 0, 0, static_cast<uint32_t>(layer)) {
    subKind = kSubKind;
    hits().params->setAttackTable(&kAttack, 1);
    EshFragile::setRecords(*this);
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0x20000};
    if (createObjSeq("Em_21_b.osb", kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    setPosition(pos);
    movement().directionFlags = dirFlags;
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    movement().outOfRangeX = 64.0f;
    movement().outOfRangeY = 64.0f;
    switchAction<&cEm21Esh::coOnCreate>(this);
}

void cEm21Esh::onHitTarget(AttackInfo&) { done = true; }

void cEm21Esh::onGuard(DamageInfo&) { done = true; }

void cEm21Esh::onHitGuard(AttackInfo& info) {
    cEshWork::onHitGuard(info);
    done = true;
}

void cEm21Esh::onDamage(DamageInfo& info) {
    EshFragile::takeDamage(*this, info);
    // A freezing attack ends the shell even if some life is left.
    if ((info.attackKind & kFreezeKind) != 0 || hits().params->life <= 0.0f) done = true;
}

void cEm21Esh::onBrokenByGuard() { done = true; }

QorCo cEm21Esh::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(EshFragile::shellLabel(), 0);
    // distance and height are first read here, so they must be set between construction and the
    // first run of this coroutine.
    const float dx = (movement().directionFlags & 1u) != 0 ? -distance : distance;
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, dx, kFlightTime);
    // Both moves are endless: past kFlightTime the shell keeps going on the same curve until done
    // or a contact stops it.
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerateEndless, 0, height, kRiseTime);
    while (!done && (movement().flags & kAnyContact) == 0) co_await qorNextFrame();
    co_await qorNextFrame();
    playObjSeq(EshFragile::shellEndLabel(), 0);
    if (isInScreenRange(getPosition())) {
        SePlayer se;
        playSe(se, kBurstCue, kCueBank, 0.0f);
    }
    motion.stopPositionMoves();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    switchAction<&cEm21Esh::coOnDestroy>(this);
    co_return;
}

QorCo cEm21Esh::coOnDestroy(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

}  // namespace Em21Esh
