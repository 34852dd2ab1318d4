#pragma once
// A rectangle of map cells that allowed attackers break: the block lies over cells drawn by the
// scroll map, carries the damage box of its size and, when hit, erases the cells its group's
// table names, throwing debris from each. Its placement stays broken.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/work/cGmkWork.h"
#include "game/gimmick/stage/GmkBreakable.h"

namespace Gmk06 {

constexpr uint32_t kSubKind = cGmkWork::kSubKindBreakableBlock;
constexpr uint32_t kSizeCount = 7;
constexpr uint32_t kGroupCount = 9;

// One entry of a group's rewrite table.
struct ChipRewrite {
    uint8_t pieceSet;
    uint16_t chip;
    uint16_t replacement;
};
// The first entry of the group's table for the chip, or null (always null past group 8).
const ChipRewrite* findRewrite(uint32_t group, uint16_t chip);

// One burst per erased cell: the pieces fly from the cell in a fan, the first two with the
// set's first label.
class cGmk06PieceManager : public EffBrokenPiece::cManager {
public:
    using SPtr = QorTSharedPointer<cGmk06PieceManager>;
    cGmk06PieceManager(const EffBrokenPiece::PieceSet& set, const EffBrokenPiece::Origin& origin);
    ~cGmk06PieceManager() override;
};

class cGmk06 : public GmkBreakable::cBase {
public:
    using SPtr = QorTSharedPointer<cGmk06>;

    cGmk06(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk06() override;

    bool canTakeDamage(DamageInfo& info) override;
    void onDamage(DamageInfo& info) override;
    // Stops the actions and ends once the last burst has gone, rewriting nothing.
    virtual void startActionDead();

    uint32_t sizeVariant() const { return variant_; }
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    uint8_t pieceSetIndex() const { return setIndex_; }

private:
    QorCo coActionStay(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
    void breakCells();
    void spawnPieceBurst(const QorVec3& position);

    QorTWeakPointer<cGmk06PieceManager> lastBurst_;
    uint32_t variant_ = 0;
    EffBrokenPiece::PieceSet pieces_;
    uint8_t setIndex_ = 0;
    uint32_t width_ = 1;
    uint32_t height_ = 1;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace Gmk06
