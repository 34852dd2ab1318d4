#include "game/framework/work/cHitWorkMap.h"

#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"

namespace {

// The low byte of an attribute is the chip's shape: 0 and 16 are whole chips, 32 and up are
// empty (the map answers 0 for them), the rest are slopes.
constexpr uint32_t kHitWorkMapShapeMask = 0xffu;
constexpr uint32_t kHitWorkMapWholeChip = 16;
constexpr uint32_t kHitWorkMapFirstEmptyShape = 32;
// The column within a cell: the low four bits of the whole coordinate.
constexpr int32_t kHitWorkMapColumnMask = 15;
// The chips of the scroll map are as large as the cells the movement steps by.
constexpr uint32_t kHitWorkMapChipSize = 16;
// The slope's top row is the last solid one; the surface lies on its upper edge.
constexpr float kHitWorkMapRowHeight = 1.0f;

const QorScroll* currentScroll() {
    const QorSScrollEng* engine = QorSScrollEng::instance();
    return engine != nullptr ? engine->getScroll() : nullptr;
}

}  // namespace

cHitWorkScrollMap::cHitWorkScrollMap() : scroll_(currentScroll()) {}

uint32_t cHitWorkScrollMap::cellAt(float x, float y) const {
    return scroll_ != nullptr ? scroll_->getChipAttrAt(QorVec3(x, y, 0.0f)) : 0;
}

cHitWorkSurface cHitWorkScrollMap::surfaceAt(float x, float y) const {
    const float bottom = cellLow(y);
    if (scroll_ == nullptr) return {bottom + kCell, false};
    const uint32_t shape = scroll_->getChipAttrAt(QorVec3(x, y, 0.0f)) & kHitWorkMapShapeMask;
    const bool slope = !(shape == 0 || shape == kHitWorkMapWholeChip || shape >= kHitWorkMapFirstEmptyShape);
    if (!slope) return {bottom + kCell, false};
    const uint32_t column = static_cast<uint32_t>(static_cast<int32_t>(x) & kHitWorkMapColumnMask);
    const uint32_t row = QorScroll::slopeTopRow(shape, column, kHitWorkMapChipSize, kHitWorkMapChipSize);
    return {bottom + static_cast<float>(row) + kHitWorkMapRowHeight, true};
}
