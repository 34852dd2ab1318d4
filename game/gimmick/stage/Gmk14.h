#pragma once
// A fixture facing one of five directions in a one-cell or two-cell size. Ordinary hits make it
// flinch; freezing attacks encase it in ice, and a hit on the ice destroys it for good and
// drops a pick-up.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/gimmick/stage/GmkBreakable.h"

namespace Gmk14 {

constexpr uint32_t kSubKind = 14;
constexpr uint32_t kVariantCount = 10;

class cGmk14 : public GmkBreakable::cBase {
public:
    using SPtr = QorTSharedPointer<cGmk14>;

    cGmk14(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk14() override;

    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeEnd() override;

    uint32_t shape() const { return shape_; }
    bool isTwoCells() const { return createWord1 != 0; }
    // The flinch runs.
    bool isStomping() const { return stomping_; }

private:
    QorCo wait(QorTask::QorCoArgs& args);
    QorCo stomp(QorTask::QorCoArgs& args);
    QorCo FreezeDead(QorTask::QorCoArgs& args);
    void playStanding();

    uint32_t variant_ = 0;
    uint32_t shape_ = 0;
    bool stomping_ = false;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace Gmk14
