#pragma once
// A rabbit head's energy ball: it charges at the head's mouth for a number of cycles, moves to
// its firing point, waits, and flies at the player with the most life, kept within its aiming
// cone; touching a target or the map bursts it into twelve pieces that spiral outwards.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Base.h"

class cEshBs11_RabbitHead_Energy : public cEshBs11_RabbitHead_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_RabbitHead_Energy>;

    static constexpr int32_t kBurstCount = 12;

    struct cCreateParam : cEshBs11_RabbitHead_Base::cCreateParam {
        float aimOffsetY = 8.0f;
        QorVec3 firingPoint;
        float baseAngle = 15.0f;  // degrees, before mirroring
        uint32_t chargeCycles = 10;
        float shotWait = 30.0f;    // frames
        float coneWidth = 75.0f;   // degrees, the whole cone
        float flightSpeed = 6.0f;  // pixels a frame
    };

    explicit cEshBs11_RabbitHead_Energy(const cCreateParam& param);
    // A new ball in the shell layer; null without it.
    static cEshBs11_RabbitHead_Energy* create(const cCreateParam& param);

    // The flight angle towards the target, in degrees within [0, 360).
    float calcShotAngle() const;
    void onHitTarget(AttackInfo& info) override;

    float aimOffsetY = 0.0f;
    uint32_t chargeCycles = 0;
    QorVec3 firingPoint;
    float shotWait = 0.0f;
    float halfCone = 0.0f;
    float flightSpeed = 0.0f;
    float baseAngle = 0.0f;
    float flightAngle = 0.0f;
    uint8_t launched = 0;  // the firing head waits for it
    uint8_t contact = 0;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
    QorCo coActEnd(QorTask::QorCoArgs& args) override;

private:
    QorCo coActMove(QorTask::QorCoArgs& args);
    void burst();
};

// One piece of a burst energy ball: it turns about the burst point, faster and faster, while it
// drifts outwards, slowing to rest and then speeding up again. Only the checks and the view's
// range end it.
class cEshBs11_RabbitHead_Energy_Division : public cEshBs11_RabbitHead_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_RabbitHead_Energy_Division>;

    struct cCreateParam : cEshBs11_RabbitHead_Base::cCreateParam {
        float turnStart = 3.0f;  // degrees a frame
        float turnAccel = 0.1f;
        float turnMax = 7.0f;
        float moveStart = 5.0f;  // pixels a frame
        float moveSlow = -0.1f;  // the first phase's acceleration
        float moveAccel = 0.05f;
        float moveMax = 2.0f;
        float direction = 0.0f;  // degrees
    };

    explicit cEshBs11_RabbitHead_Energy_Division(const cCreateParam& param);
    static cEshBs11_RabbitHead_Energy_Division* create(const cCreateParam& param);

    void updatePosition();

    float turnAccel = 0.0f;
    float turnMax = 0.0f;
    float moveSlow = 0.0f;
    float moveAccel = 0.0f;
    float moveMax = 0.0f;
    QorVec3 centre;
    float direction = 0.0f;
    float turnAngle = 0.0f;
    float turnSpeed = 0.0f;
    float radius = 0.0f;
    float moveSpeed = 0.0f;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;

private:
    QorCo coSub_Rot(QorTask::QorCoArgs& args);
    QorCo coSub_Move(QorTask::QorCoArgs& args);
};
