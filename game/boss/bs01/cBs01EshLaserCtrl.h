#pragma once
// The wyvern's killer tail arrow: an unseen control that lays a straight row of beam segments
// from the tail towards the player with most life, shows their warning, fires them for a set
// time, and lives only while the body keeps the arrow up.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Bs01 {
class cBs01;
}

namespace Bs01Esh {

class cBs01EshLaser;

class cBs01EshLaserCtrl : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cBs01EshLaserCtrl>;
    static constexpr int32_t kPhaseWarning = 0;
    static constexpr int32_t kPhaseFiring = 1;
    static constexpr int32_t kPhaseOver = 2;
    static constexpr float kSegmentStep = 16.0f;

    cBs01EshLaserCtrl(Bs01::cBs01* owner, const QorVec3& pos, float standbyTime, float fireTime, bool hard);
    ~cBs01EshLaserCtrl() override;

    void fireLaser();

    QorTWeakPointer<Bs01::cBs01> boss;
    QorTWeakPointer<cBs01EshLaser> laser;
    int32_t phase = kPhaseWarning;
    float standbyTime = 0.0f;
    float fireTime = 0.0f;
    bool hard = false;

private:
    QorCo coChkDead(QorTask::QorCoArgs& args);
    QorCo coActStay(QorTask::QorCoArgs& args);
};

// One segment of the beam: it follows its control's phase and ends with it.
class cBs01EshLaser : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cBs01EshLaser>;

    cBs01EshLaser(const QorVec3& pos, bool hard, cBs01EshLaserCtrl* control);
    ~cBs01EshLaser() override;

    bool isCtrlPhase(int32_t phase);

    QorTWeakPointer<cBs01EshLaserCtrl> ctrl;

private:
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
    QorCo coChkParentDead(QorTask::QorCoArgs& args);
};

}  // namespace Bs01Esh
