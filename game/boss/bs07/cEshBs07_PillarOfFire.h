#pragma once
// The pillar of fire that boss 07's moon leaves where it lands. For now it stands where it was
// made and ends when told to or when its lifetime runs out.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/cEshWork.h"

namespace Bs07 {

class cBs07;

struct PillarOfFireParams {
    cBs07* owner = nullptr;
    QorVec3 position;
    float lifetime = 300.0f;
};

class cEshBs07_PillarOfFire : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs07_PillarOfFire>;
    static constexpr int32_t kShellLayer = 14;

    explicit cEshBs07_PillarOfFire(const PillarOfFireParams& params);
    ~cEshBs07_PillarOfFire() override;

    // The pillar in the shell layer; null without that layer.
    static cEshBs07_PillarOfFire* create(const PillarOfFireParams& params);

    QorCo coMain(QorTask::QorCoArgs& args);

    QorTWeakPointer<cBs07> owner;
    float lifetime = 300.0f;
};

}  // namespace Bs07
