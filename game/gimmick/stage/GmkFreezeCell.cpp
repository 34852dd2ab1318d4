/*
 * Classifies map cells as water or ice by rules that depend on the stage: attribute bits of the
 * map in stage 3, ranges of chip numbers in stage 5, and neither anywhere else. The probe search
 * applies either test to a point and the cells around it.
 */
#include "game/gimmick/stage/GmkFreezeCell.h"

#include <cstdint>

#include "engine/render/QorScroll.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/gimmick/GimmickQueries.h"

namespace GmkFreezeCell {

namespace {

constexpr uint32_t kWaterBit = 0x2000000;
constexpr uint32_t kIceBit = 0x1000000;

const float kProbes[9][2] = {{0, 0}, {-16, 0}, {16, 0}, {-16, -16}, {0, -16}, {16, -16}, {-16, 16}, {0, 16}, {16, 16}};

uint16_t backChipAt(const QorVec3& p) {
    const QorScroll* scroll = GmkQuery::stageScroll();
    // 0 lies outside every chip range below, so a missing scroll reads as neither water nor ice.
    if (scroll == nullptr) return 0;
    return scroll->getChip(7, static_cast<int32_t>(p.x) / 16, static_cast<int32_t>(p.y) / 16);
}

}  // namespace

bool isFreezeTargetCellAt(const QorVec3& p) {
    switch (getCurrentStageNo()) {
        case 3: return (GmkQuery::mapAttributeAt(p.x, p.y) & kWaterBit) != 0;
        case 5: {
            const uint16_t chip = backChipAt(p);
            return chip >= 320 && chip <= 591;
        }
        default: return false;
    }
}

// Despite its name this looks for cells that are already ice; the water cells are those of
// `isFreezeTargetCellAt`.
bool isFreezableCellAt(const QorVec3& p) {
    switch (getCurrentStageNo()) {
        case 3: return (GmkQuery::mapAttributeAt(p.x, p.y) & kIceBit) != 0;
        case 5: {
            const uint16_t chip = backChipAt(p);
            // Chips 600 to 607 lie between the two ranges and do not count.
            return (chip >= 592 && chip <= 599) || (chip >= 608 && chip <= 638);
        }
        default: return false;
    }
}

bool findProbe(const QorVec3& position, bool (*test)(const QorVec3&), QorVec3& out) {
    for (const auto& offset : kProbes) {
        // From (40, 40) the tries begin (40, 40), (24, 40), (56, 40), so the cell itself wins over
        // its neighbours. `out` is left untouched when no probe passes.
        const QorVec3 p(position.x + offset[0], position.y + offset[1], position.z);
        if (test(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

bool isFreezableCellNear(const QorVec3& position) {
    QorVec3 found;
    return findProbe(position, &isFreezableCellAt, found);
}

}  // namespace GmkFreezeCell
