#pragma once
// The moon fall's shells: a moon that waits at its start until the shell manager fires it,
// flashes, flies at its fall point speeding up, sinks the last 32 pixels into the ground and, on
// the burst notice, leaves a pillar of fire in its place; and the pillar, a wall of fire that
// quakes every 15 frames until its time runs out.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs11/cEsh_Base.h"

class cEshBs11_MoonfallTwi : public cEshBs11_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_MoonfallTwi>;

    struct cCreateParam : cEshBs11_Base::cCreateParam {
        QorVec3 fallPoint;
        float omenTime = 0.0f;
        float moveTime = 0.0f;
        float sinkTime = 0.0f;
        float pillarTime = 0.0f;
    };

    explicit cEshBs11_MoonfallTwi(const cCreateParam& param);
    // A new moon in the shell layer; null without it.
    static cEshBs11_MoonfallTwi* create(const cCreateParam& param);

    QorVec3 fallPoint;
    QorVec3 direction;
    float omenTime = 0.0f;
    float moveTime = 0.0f;
    float sinkTime = 0.0f;
    float pillarTime = 0.0f;
    uint8_t shotNotice = 0;
    uint8_t burstNotice = 0;
    uint8_t sinking = 0;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
    QorCo coActShotOmen(QorTask::QorCoArgs& args);
    QorCo coActShotMove(QorTask::QorCoArgs& args);
    QorCo coActGroundFill(QorTask::QorCoArgs& args);
};

class cEshBs11_MoonfallTwi_PillarOfFire : public cEshBs11_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_MoonfallTwi_PillarOfFire>;

    explicit cEshBs11_MoonfallTwi_PillarOfFire(const cCreateParam& param);
    static cEshBs11_MoonfallTwi_PillarOfFire* create(const cCreateParam& param);

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
    QorCo coActEnd(QorTask::QorCoArgs& args) override;

private:
    QorCo coPlaySound_BS11_MF_PILLAR_OF_FIRE(QorTask::QorCoArgs& args);
};

void playMoonfallTwiShotSound(cWork* work);
void playPillarOfFireSound(cWork* work);
