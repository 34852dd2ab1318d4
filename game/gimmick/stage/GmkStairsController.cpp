/*
 * Swaps collision chips around players on stairs and puts them back afterwards. Each frame update
 * first drops the records that no longer hold, restoring their chips, and then lets each player of
 * stairs rank 0 claim new cells. The rewrites list is the only memory of the original chips, so a
 * chip may be written only together with its record.
 */
#include "game/gimmick/stage/GmkStairsController.h"

#include <cmath>

#include "engine/render/QorScroll.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/player/registry/PlayerRegistry.h"

namespace GmkStairsController {

namespace {

constexpr float kCell = 16.0f;
constexpr uint8_t kHitOn = 0x1;

// Cells are 16 units wide, so column 3 has its centre at 3 * 16 + 8 = 56.
QorVec3 cellCentre(int32_t column, int32_t row) {
    return QorVec3(static_cast<float>(column) * kCell + 8.0f, static_cast<float>(row) * kCell + 8.0f, 0.0f);
}

// The absence test comes first, so the rank is not asked for a player who is not there.
bool isLowestOnStairs(uint32_t player) {
    return !cWorkLinks::players().isPlayerAbsent(player) && getPlayerStairsRank(player) == 0;
}

}  // namespace

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    hits().flags &= static_cast<uint8_t>(~kHitOn);
    switchAction<&cBody::coActionMain>(this);
}

cBody::~cBody() { rewrites.clear(); }

void cBody::restorePass() {
    QorScroll* scroll = GmkQuery::stageScroll();
    for (auto it = rewrites.begin(); it != rewrites.end();) {
        const QorVec3 centre = cellCentre(it->column, it->row);
        const QorVec3 p = GmkQuery::playerPosition(it->player);
        // A record stays only while its own player is present, on the stairs at rank 0 and near
        // the cell, and the cell still lies on that player's stairs. At positive coordinates a
        // newly claimed centre is at most 3 * 16 + 8 = 56 away, inside the limit of 64, so a cell
        // at the rim does not flip back at once.
        const bool keep = !cWorkLinks::players().isPlayerAbsent(it->player) && isPlayerOnStairs(it->player) &&
                          getPlayerStairsRank(it->player) == 0 && isOnPlayerStairs(centre, it->player) &&
                          std::fabs(centre.x - p.x) <= kKeepDistance && std::fabs(centre.y - p.y) <= kKeepDistance;
        if (keep) {
            ++it;
            continue;
        }
        if (scroll != nullptr) scroll->setChip(0, it->column, it->row, it->savedChip);
        // erase returns the next record, so the iterator moves on only in the branch that keeps
        // one.
        it = rewrites.erase(it);
    }
}

void cBody::rewritePass(uint32_t player) {
    QorScroll* scroll = GmkQuery::stageScroll();
    if (scroll == nullptr) return;
    const QorVec3 p = GmkQuery::playerPosition(player);
    const int32_t column = static_cast<int32_t>(p.x / kCell);
    const int32_t row = static_cast<int32_t>(p.y / kCell);
    // Three cells to each side make a block of 7 by 7 around the player's cell.
    for (int32_t c = column - kReachCells; c <= column + kReachCells; ++c) {
        for (int32_t r = row - kReachCells; r <= row + kReachCells; ++r) {
            const QorVec3 centre = cellCentre(c, r);
            if (!isOnPlayerStairs(centre, player)) continue;
            const QorVec3 above(centre.x, centre.y + kCell, 0.0f);
            // A cell counts if it is marked itself, or if the cell above it is marked and lies on
            // the same stairs.
            const bool qualifies = (scroll->getChipAttrAt(centre) & kStairsCell) != 0 ||
                                   (isOnPlayerStairs(above, player) && (scroll->getChipAttrAt(above) & kStairsCell) != 0);
            if (!qualifies) continue;
            const uint16_t front = scroll->getChip(0, c, r);
            const uint16_t back = scroll->getChip(1, c, r);
            // Equal chips: the cell is rewritten already.
            if (front == back) continue;
            // The front chip is saved before it is overwritten. As equal chips were skipped above,
            // a cell already rewritten gets no second record, which would save the replacement as
            // if it were the original.
            rewrites.push_back(Rewrite{1, player, c, r, front, back});
            scroll->setChip(0, c, r, back);
        }
    }
}

void cBody::update() {
    // Restoring first lets a cell released by one player be claimed for the other in the same
    // frame.
    restorePass();
    for (uint32_t player = 0; player < 2; ++player) {
        if (isLowestOnStairs(player)) rewritePass(player);
    }
}

QorCo cBody::coActionMain(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        update();
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

}  // namespace GmkStairsController
