#pragma once
// The fog that fills the mushroom's room until the players have come down: it waits in its
// standing animation, and once the fight asks it to clear it plays its clearing animation with
// its sounds and removes itself.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cGmkWork.h"

namespace EventBoss {

class StageGasBase : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<StageGasBase>;
    using WPtr = QorTWeakPointer<StageGasBase>;

    static constexpr float kGasX = 20088.0f;
    static constexpr float kGasY = 544.0f;
    static constexpr uint32_t kMainGroup = 96;

    StageGasBase();
    ~StageGasBase() override;

    // The fog animation of the current phase.
    virtual uint32_t getSeqLabel();

    uint8_t outRequested = 0;

private:
    QorCo coActMain(QorTask::QorCoArgs& args);
};

class StageGasFront : public StageGasBase {
public:
    using SPtr = QorTSharedPointer<StageGasFront>;
    static constexpr uint32_t kRenderPass = 17;

    StageGasFront();
    uint32_t getSeqLabel() override;
};

}  // namespace EventBoss
