#pragma once
// A breakable row of wall cells of the scroll map's front layer: an attack that ignores guards
// clears every wall cell of the row with debris per cell and a change of the decoration cells
// below. It stays broken, and removes itself when its cell vanishes by other means.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"
#include "game/gimmick/stage/GmkBreakable.h"

namespace Gmk42 {

constexpr uint32_t kSubKind = cGmkWork::kSubKindBreakableWall;

// Whether a front-layer chip is a wall chip of the variant.
bool isWallChip(uint32_t variant, uint16_t chip);

class cGmk42 : public GmkBreakable::cBase {
public:
    using SPtr = QorTSharedPointer<cGmk42>;

    cGmk42(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk42() override;

    void onDamage(DamageInfo& info) override;

    // The object's cell.
    int32_t column() const;
    int32_t row() const;

private:
    QorCo coCheck(QorTask::QorCoArgs& args);

    uint32_t variant_ = 0;
    uint32_t extraCells_ = 0;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace Gmk42
