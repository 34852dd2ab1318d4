#pragma once
// A splash where the dragon's body crosses a surface line of its room: it boils before the body
// arrives, splashes (and throws balls) while the body passes through, and ends with its
// splash-end animation once the body has gone. An immediate splash only plays its wave.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs05 {

class cEshBs05_Splash : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs05_Splash>;

    // side: 0 the lava line, 1 the upper line; landLevel: where its balls land.
    cEshBs05_Splash(const QorVec3& position, bool hard, int32_t side, float landLevel, bool immediate,
                    uint8_t dropBall);
    ~cEshBs05_Splash() override;

    void playAnim(uint32_t animation, uint32_t material);
    void spawnBall(int32_t pattern, float speedScale);
    int32_t side() const { return works[2]; }

    float landLevel = 0.0f;
    uint8_t isActive = 0;
    int32_t currentAnim = 6;
    int32_t material = 0;
    uint8_t boilFirst = 0;
    uint8_t spawnBalls = 0;
    uint8_t isSplashing = 0;
    int32_t isHard = 0;
    float ballSpeedScale = 1.0f;
    int32_t works[3] = {0, 0, 0};
    // Balls thrown so far, for those who watch it.
    int32_t ballsThrown = 0;

private:
    QorCo coAction(QorTask::QorCoArgs& args);
    class QorCoArgscoActionImmediate : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionImmediate(uint8_t drop) : dropBall(drop) {}
        uint8_t dropBall;
    };
    QorCo coActionImmediate(QorCoArgscoActionImmediate& args);
};

}  // namespace Bs05
