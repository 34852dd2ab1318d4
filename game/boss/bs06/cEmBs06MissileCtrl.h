#pragma once
// The brain of one pharaoh missile: it makes the missile's head and body, holds the state both
// obey (waiting, rising, shaking, collapsing, knocked up by the laser, dead) and, for an
// attacker, times the shake and the collapse once the missile has risen.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEmWork.h"

namespace Bs06 {

class cEmBs06MissileAllCtrl;
class cEmBs06MissileHead;
class cEmBs06MissileBody;

class cEmBs06MissileCtrl : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cEmBs06MissileCtrl>;
    static constexpr int32_t kLayer = 10;

    enum State : int32_t { kWaiting = -1, kAppear = 0, kShake = 1, kCollapse = 2, kJump = 3, kDead = 4 };
    static constexpr uint8_t kGo = 0x01;
    static constexpr uint8_t kDeadRequested = 0x10;

    // How far each missile's body rises, by missile number.
    static float riseHeightOf(int32_t missileNo);

    // Made and put in layer 10 of the scene context; null without that layer.
    static cEmBs06MissileCtrl* create(const QorVec3& pos, QorTWeakPointer<cEmBs06MissileAllCtrl> owner,
                                      int32_t missileNo, int32_t attacker);

    cEmBs06MissileCtrl(const QorVec3& pos, QorTWeakPointer<cEmBs06MissileAllCtrl> owner, int32_t missileNo,
                       int32_t attacker);
    ~cEmBs06MissileCtrl() override;

    // A gone segment counts as ready, appeared and dying, and as neither frozen nor broken.
    bool isHeadReady() const;
    bool isBodyAppeared() const;
    bool isHeadDying() const;
    bool isBodyDying() const;
    bool isHeadFrozen() const;
    bool isBodyFrozen() const;
    bool isHeadBroken() const;
    bool isHardDifficulty() const;
    bool hasSegments() const;
    // Ends the missile; only the first request counts.
    void requestDead();

    int32_t missileNo = 0;
    QorTWeakPointer<cEmBs06MissileAllCtrl> owner;
    QorTWeakPointer<cEmBs06MissileHead> head;
    QorTWeakPointer<cEmBs06MissileBody> body;
    int32_t attacker = 0;
    int32_t missileState = kWaiting;
    std::vector<uint8_t> stateFlags;

private:
    QorCo coActApp(QorTask::QorCoArgs& args);
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActAttack(QorTask::QorCoArgs& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
