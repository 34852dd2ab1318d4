#pragma once
// The sine-wave flyer: a flying head that crosses the screen in a sine wave through walls and dies
// from any hit. Placed, it starts at once (or from just beyond the screen edge); made by a
// generator, it waits hidden until launched, sinks towards a player's height and then waves.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/framework/links/cPlayerLinks.h"

class cEmWork;

namespace Em08 {

class cEm08 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm08>;

    static constexpr float kEdgeDistance = 248.0f;

    cEm08(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          uint32_t variantIndex);

    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }
    void onStartAction() override;

    // Shows it, faces the player and sinks it towards the player's height before its wave; false
    // (nothing changed) when it was launched already.
    bool launchFromGenerator(float speed, float aimOffsetY, uint32_t player);

    uint32_t variant = 0;
    uint8_t isRising = 0;
    float waveOmega = 0.0f;
    float waveHeight = 0.0f;
    float speedX = 0.0f;
    cPlayerOrder target;
    uint8_t isLaunched = 0;

protected:
    void startFirstAction() override {}

private:
    class QorCoArgscoAdjustPosY : public QorTask::QorCoArgs {
    public:
        QorCoArgscoAdjustPosY(float launchSpeed, float offsetY, uint32_t aimed)
            : speed(launchSpeed), aimOffsetY(offsetY), player(aimed) {}
        float speed;
        float aimOffsetY;
        uint32_t player;
    };

    void readParams();
    void playHalfWave();
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coAdjustPosY(QorCoArgscoAdjustPosY& args);
    QorCo coMove(QorTask::QorCoArgs& args);
};

}  // namespace Em08

inline constexpr EnemyFactory createEm08a = &createEnemy<Em08::cEm08, 0u>;
inline constexpr EnemyFactory createEm08b = &createEnemy<Em08::cEm08, 1u>;
inline constexpr EnemyFactory createEm08c = &createEnemy<Em08::cEm08, 2u>;
void registerEm08aParamSheet();
void registerEm08bParamSheet();
void registerEm08cParamSheet();
