#pragma once
// The punish shell a missile head drops: it falls ever faster, splits in two on the floor, and
// the halves run apart along the ground until they leave the screen. Any hit ends a part.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs06 {

struct UnderShellArgs {
    cWork* owner = nullptr;
    QorVec3 pos;
    int32_t underMode = 0;
    float acceleration = 0.0f;  // pixels a frame squared
};

class cEshBs06UnderShell : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs06UnderShell>;
    static constexpr int32_t kShellLayer = 14;
    enum Mode : int32_t { kFalling = 0, kRunRight = 1, kRunLeft = 2 };

    // Made and put in the shell layer; null without that layer.
    static cEshBs06UnderShell* create(UnderShellArgs args);

    explicit cEshBs06UnderShell(const UnderShellArgs& args);
    ~cEshBs06UnderShell() override;

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    int32_t underMode = kFalling;
    float acceleration = 0.0f;
    uint8_t wasHit = 0;

private:
    QorCo coActFall(QorTask::QorCoArgs& args);
    QorCo coActGroundMove(QorTask::QorCoArgs& args);
    QorCo coChkEnd(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
