/*
 * Tells a walking enemy whether the spot beside it is free with ground directly beneath.
 */
#include "game/enemy/common/GroundSteps.h"

#include "game/enemy/common/EnemyQueries.h"
#include "game/framework/work/cHitWork.h"

namespace {

bool isSolidAt(cHitWork& owner, const QorVec3& point) {
    constexpr uint32_t kSolid = cHitWork::kCellAnySolid;
    // Box and chip are tested separately, so a box without solid flags does not hide a solid chip.
    return (owner.getMapCellFlags(point) & kSolid) != 0 || (EmShared::mapAttributeAt(point.x, point.y) & kSolid) != 0;
}

}  // namespace

bool hasFloorAhead(cHitWork& owner, const QorVec3& position, float dx) {
    const QorVec3 beside(position.x + dx, position.y, position.z);
    if (isSolidAt(owner, beside)) return false;
    // From y 16 the probe looks at 15.99609375, just inside a floor whose top is at 16.
    return isSolidAt(owner, QorVec3(beside.x, beside.y - 1.0f / 256.0f, beside.z));
}
