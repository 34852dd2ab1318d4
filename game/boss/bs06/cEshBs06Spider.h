#pragma once
// A spider of the pharaoh's last wave: it leaps out of the broken face in an arc 64 pixels high
// that lands its spread away, hops once (16 outward for the outer ones, straight up for the
// inner ones) and drops through the floor out of sight.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs06 {

struct SpiderArgs {
    cWork* owner = nullptr;
    QorVec3 pos;
    float spread = 0.0f;  // pixels to the left (negative: to the right)
};

class cEshBs06Spider : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs06Spider>;
    static constexpr int32_t kShellLayer = 14;

    // Made and put in the shell layer; null without that layer.
    static cEshBs06Spider* create(SpiderArgs args);

    explicit cEshBs06Spider(const SpiderArgs& args);
    ~cEshBs06Spider() override;

    // The x speeds of the leap and of the hop for a spread.
    static float leapSpeedX(float spread);
    static float hopSpeedX(float spread);

    float spread = 0.0f;

private:
    QorCo coActFall(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
