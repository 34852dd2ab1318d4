/*
 * Supplies what breakable gimmicks share: the refusal to reappear once their record is finished,
 * the direction of thrown debris, the launch of a burst and a measure of stacked solid cells. The
 * direction helpers give a zero vector where no direction exists, so callers need no test of their
 * own before using the result.
 */
#include "game/gimmick/stage/GmkBreakable.h"

#include <cmath>

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/gimmick/GimmickQueries.h"

namespace GmkBreakable {

cBase::cBase(int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t groupLabel)
    : cGmkWork(p0, p1, p2, p3, groupLabel, 3) {}

cBase::~cBase() = default;

bool cBase::onSpawnFromSet(bool, uint32_t) {
    // An object without a placement has no record to consult and is treated as unbroken.
    if (!placement || placement->defeated == 0) return true;
    movement().flags &= ~kMoveGravity;
    setObjAdjustActive(false, 0);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    motion.stopPositionMoves();
    requestEnd();
    return false;
}

QorVec3 fromAttackerTo(cHitWork* attacker, const QorVec3& point) {
    if (attacker == nullptr) return QorVec3();
    QorVec3 from;
    attacker->getCenter(from);
    const float dx = point.x - from.x, dy = point.y - from.y, dz = point.z - from.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Guards the division when both points meet. From (0, 0, 0) to (3, 4, 0) the length is 5 and
    // the result (0.6, 0.8, 0).
    if (!(length > 0.0f)) return QorVec3();
    return QorVec3(dx / length, dy / length, dz / length);
}

QorVec3 awayFromAttacker(cHitWork& work, cHitWork* attacker, float scale) {
    QorVec3 centre;
    work.getCenter(centre);
    const QorVec3 n = fromAttackerTo(attacker, centre);
    // The scale applies to x and y only; z keeps its unit value.
    return QorVec3(n.x * scale, n.y * scale, n.z);
}

void addDebris(const EffBrokenPiece::PieceSet& set, const EffBrokenPiece::BurstParam& burst,
               const EffBrokenPiece::Origin& origin, int32_t layer) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(layer) : nullptr;
    // Tested before the pieces are created, so no burst is built without a layer to take it.
    if (root == nullptr) return;
    EffBrokenPiece::cManager::SPtr pieces = createBrokenPieces(set, burst, origin);
    if (pieces) root->addChild(pieces.get());
}

float stackedSolidHeight(const QorVec3& foot, float base, int maxSteps) {
    constexpr uint32_t kSolid = cHitWork::kCellAnySolid;
    float probeY = foot.y + base;
    // With the foot at 100 and base 8, solid cells at 108 and 124 and a free one at 140 give 40. A
    // limit of 0 returns base without reading the map.
    for (int steps = 0; steps < maxSteps && (GmkQuery::mapAttributeAt(foot.x, probeY) & kSolid) != 0; ++steps) {
        probeY += 16.0f;
    }
    return probeY - foot.y;
}

}  // namespace GmkBreakable
