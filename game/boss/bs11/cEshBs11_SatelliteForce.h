#pragma once
// The satellite force's shells: six balls of light that wait for their fire notice, fire a laser
// each at the point they were given, and go; and the laser, a beam of 32 segments that hits only
// in its first two frames and shines until its time runs out.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs11/cEsh_Base.h"

class cEshBs11_SatelliteForce_Laser;

class cEshBs11_SatelliteForce_BallLight : public cEshBs11_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_SatelliteForce_BallLight>;

    struct cCreateParam : cEshBs11_Base::cCreateParam {
        float fireDelay = 0.0f;
        float beamTime = 0.0f;
    };

    explicit cEshBs11_SatelliteForce_BallLight(const cCreateParam& param);
    static cEshBs11_SatelliteForce_BallLight* create(const cCreateParam& param);

    float fireDelay = 0.0f;
    float beamTime = 0.0f;
    QorVec3 target;
    uint8_t fireNotice = 0;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
    QorCo coActEnd(QorTask::QorCoArgs& args) override;
};

class cEshBs11_SatelliteForce_Laser : public cEshBs11_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_SatelliteForce_Laser>;

    static constexpr uint32_t kSegments = 32;

    struct cCreateParam : cEshBs11_Base::cCreateParam {
        float angle = 0.0f;
    };

    explicit cEshBs11_SatelliteForce_Laser(const cCreateParam& param);
    static cEshBs11_SatelliteForce_Laser* create(const cCreateParam& param);

    float angle = 0.0f;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
    QorCo coUpdate_HitEnd(QorTask::QorCoArgs& args);
};

void playSatelliteForceShotSounds(cWork* work);
