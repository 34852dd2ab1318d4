#pragma once
// A small block that any damaging hit shatters; it is not solid and comes back whenever its
// spot comes into range again.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk02 {

constexpr uint32_t kSubKind = 6;

class cBody : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBody() override;

    void onDamage(DamageInfo& info) override;

private:
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);

}  // namespace Gmk02
