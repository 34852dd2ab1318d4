#pragma once
// Boss 02's large poison gas: a cloud that stands still for its spread time with a light pad
// rumble and then fades. The bomb lays a row of them along the floor, and a hard press landing
// covers the floor with short ones (the landing variant, with other animations and no sounds).
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace EshBs02 {

class cEshBs02PoisonGasLarge : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02PoisonGasLarge>;
    static constexpr uint32_t kSubKind = 45;
    static constexpr uint32_t kRenderPass = 16;

    cEshBs02PoisonGasLarge(float x, float y, float z, float spreadTime, bool landingGas);
    ~cEshBs02PoisonGasLarge() override;

    // Ends the spread at once: the gas fades out.
    void startCoDisappear();

    QorCo coGasMain(QorTask::QorCoArgs& args);
    QorCo coApp(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);

    float spreadTime = 0.0f;
    // The press landing's variant: other animations and no sounds.
    bool landingGas = false;
};

}  // namespace EshBs02
