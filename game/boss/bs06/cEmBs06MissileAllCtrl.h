#pragma once
// The pharaoh's set of seven missiles, 48 pixels apart under its lanes. It lets them rise one
// after another, tells the pharaoh when all are up (bit 0x02 of the state byte), and once the
// pharaoh has cleared that bit with its laser gives the knocked missiles a moment to go, ends
// the rest and builds the set again. Bit 0x04 ends the whole set.
#include <cstdint>
#include <map>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEmWork.h"

namespace Bs06 {

class cEmBs06MissileCtrl;

class cEmBs06MissileAllCtrl : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cEmBs06MissileAllCtrl>;
    static constexpr int32_t kLayer = 10;
    static constexpr uint8_t kHard = 0x01;
    static constexpr uint8_t kAllUp = 0x02;
    static constexpr uint8_t kKill = 0x04;
    static constexpr int32_t kMissiles = 7;
    // The missile number of each place from left to right.
    static constexpr int32_t kOrder[kMissiles] = {2, 4, 0, 6, 1, 5, 3};

    // Made and put in layer 10 of the scene context; null without that layer.
    static cEmBs06MissileAllCtrl* create(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard);

    cEmBs06MissileAllCtrl(QorTWeakPointer<cWork> owner, const QorVec3& pos, bool hard);
    ~cEmBs06MissileAllCtrl() override;

    // Sends every missile whose column [x - 24, x + 24] x [y, y + 160] meets the rectangle
    // (y up, edges inclusive) to its jump, whatever it was doing.
    void jumpMissilesInRect(float left, float bottom, float right, float top);
    // True when every live missile has risen with its head ready, and when none lives.
    bool areAllMissilesReady() const;
    bool areAllMissilesGone() const;
    void killAllMissiles();
    void spawnMissiles();
    cEmBs06MissileCtrl* missile(int32_t missileNo) const;

    QorTWeakPointer<cWork> owner;
    uint8_t stateFlags = 0;
    std::map<int32_t, QorTWeakPointer<cEmBs06MissileCtrl>> missiles;
    uint8_t hard = 0;

private:
    QorCo coActInitWait(QorTask::QorCoArgs& args);
    QorCo coActMove(QorTask::QorCoArgs& args);
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coChkDead(QorTask::QorCoArgs& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
