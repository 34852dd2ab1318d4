/*
 * Fires a beam that does not travel: launch puts the shell at the muzzle, and coUpdateShell
 * measures the free line once, stretches the sprite to it and waits for the animation to end.
 * cellCount gives the full length and must be set before launch. The result stays in beamEnd until
 * the next shot.
 */
#include "game/shell/cEm49Esh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"

namespace Em49Esh {

namespace {

struct Variant {
    uint32_t subKind;
    const char* osbName;
    HitParam::AttackEntry attack;
};
constexpr Variant kVariants[2] = {
    {31, "Em_49_a.osb", {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}},
    {30, "Em_49_b.osb", {{5.0f, 5.0f, 5.0f}, 2, 0, 6.0f}},
};
constexpr HitParam::LifeRecord kLife{0.1f, 0};

uint32_t shotLine() {
    static const uint32_t hash = hashName("shot_line");
    return hash;
}

}  // namespace

cEm49Esh::cEm49Esh(const QorVec3& pos, uint32_t dirFlags, int32_t variant) : cEshLaunched(variant, 0, 0, 0, 0) {
    if (variant == 0 || variant == 1) {
        const Variant& v = kVariants[variant];
        subKind = v.subKind;
        if (createObjSeq(v.osbName, kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
        hits().params->setAttackTable(&v.attack, 1);
    }
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&launchedDefence(), 1);
    setPosition(pos);
    movement().directionFlags = dirFlags;
    // No box of its own, but one probe along the beam's line, or walls would never stop it.
    movement().body.width = 0.0f;
    movement().body.height = 0.0f;
    movement().body.probeColumns = 1;
    movement().body.probeRows = 1;
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
}

bool cEm49Esh::launch(const QorVec3& origin, const QorVec3& offset, bool faceLeft) {
    if (active != 0) return false;
    // Only bit 0 changes; the other direction flags are kept.
    movement().directionFlags = faceLeft ? (movement().directionFlags | 1u) : (movement().directionFlags & ~1u);
    muzzleOffset = offset;
    setPosition(origin + offset);
    return startFlight<&cEm49Esh::coUpdateShell>(this);
}

QorVec3 cEm49Esh::getShotEnd() {
    const bool left = (movement().directionFlags & 1u) != 0;
    QorVec3 end = getPosition();
    const float wall = left ? findWallLeftX() : findWallRightX();
    // The wall search answers -1 when it finds none; the line then ends cellCount cells ahead.
    if (wall != -1.0f) end.x = wall;
    else end.x += (left ? -kCellWidth : kCellWidth) * cellCount;
    return end;
}

void cEm49Esh::onHitTarget(AttackInfo&) { strike(); }
void cEm49Esh::onDamage(DamageInfo&) { strike(); }
void cEm49Esh::onGuard(DamageInfo&) {}

QorCo cEm49Esh::coUpdateShell(QorTask::QorCoArgs&) {
    // Cleared first, because a full-length shot does not write it and would otherwise report the
    // previous shot's stop.
    beamEnd = QorVec3();
    const QorVec3 from = getPosition();
    const QorVec3 end = getShotEnd();
    QorVec3 stop;
    hitFirstAlongLine(stop, from, 0.0f, end, 0.0f);
    const bool left = (movement().directionFlags & 1u) != 0;
    // Measured from the gunner, not the muzzle, so the offset must already be mirrored when facing
    // left: offset -12 and a stop 52 past the muzzle give 52 + 12 = 64. With cellCount 8 that is
    // under 128, so the beam is cut short and its scale is (64 - 16) / 16 = 3.
    const float ext = std::fabs(stop.x - from.x) + (left ? -muzzleOffset.x : muzzleOffset.x);
    if (ext > kCellWidth * cellCount) {
        beamScale = cellCount;
    } else {
        beamEnd = QorVec3(ext, muzzleOffset.y, 0.0f);
        // A stop inside the first cell draws no beam rather than one turned backwards.
        beamScale = std::max(0.0f, (ext - kCellWidth) / kCellWidth);
    }
    if (QorMatrix* part = getObjSeqParams(0)) part->setScaling(QorVec3(beamScale, 1.0f, 1.0f));
    playObjSeq(shotLine(), 0);
    showFlight();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    rest(getPosition());
    co_return;
}

}  // namespace Em49Esh
