#pragma once
// The solid ceiling that closes the shaft over the mushroom's room while the boss lives.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cActWork.h"

namespace EventBoss {

class CeilingAdjustTemporary : public cActWork {
public:
    using SPtr = QorTSharedPointer<CeilingAdjustTemporary>;
    using WPtr = QorTWeakPointer<CeilingAdjustTemporary>;

    static constexpr uint32_t kBoxKey = 0;
    static constexpr uint32_t kBoxFlags = 0x10;
    static constexpr float kBox[4] = {0.0f, 0.0f, 112.0f, 128.0f};

    CeilingAdjustTemporary(const QorTWeakPointer<cWork>& boss, const QorVec3& position, int32_t p0 = 0,
                           int32_t p1 = 0, int32_t p2 = 0, int32_t p3 = 0);
    ~CeilingAdjustTemporary() override;

    QorTWeakPointer<cWork> boss;

private:
    QorCo coActMain(QorTask::QorCoArgs& args);
};

}  // namespace EventBoss
