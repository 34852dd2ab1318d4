#pragma once
// The head of a pharaoh missile: it rests on its body's solid top and rides up with it, fires
// the punish shells when its missile is an attacker, is thrown up by the laser's blasts, and at
// a life of 0 only cracks (it never dies from damage) and shows its broken poses from then on.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/boss/bs06/cEmBs06MissileSegment.h"

namespace Bs06 {

class cEmBs06MissileHead : public cEmBs06MissileSegment {
public:
    using SPtr = QorTSharedPointer<cEmBs06MissileHead>;
    static constexpr uint8_t kReady = 0x01;
    static constexpr uint8_t kDying = 0x02;
    static constexpr uint8_t kBroken = 0x04;
    // The top the players stand on, from the head's foot up: centre x, centre y, width, height.
    static constexpr float kSolidBox[4] = {0.0f, 16.0f, 44.0f, 32.0f};

    enum Mode : int32_t { kModeNone = 0, kModeStay = 1, kModeAttack = 2, kModeJump = 3, kModeEnd = 4 };

    // Made and put in layer 10 of the scene context; null without that layer.
    static cEmBs06MissileHead* create(QorTWeakPointer<cEmBs06MissileCtrl> owner, const QorVec3& pos);

    cEmBs06MissileHead(QorTWeakPointer<cEmBs06MissileCtrl> owner, const QorVec3& pos);

    void onFreezeStart() override;
    void onDead() override;

    // Whether the appearance pose has come to its end; a pose of no length or no player has.
    bool isAppearDone() const;

    int32_t headMode = kModeNone;

private:
    bool isHard() const;
    QorCo coActApp(QorTask::QorCoArgs& args);
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActAttack(QorTask::QorCoArgs& args);
    QorCo coActBreak(QorTask::QorCoArgs& args);
    QorCo coActJump(QorTask::QorCoArgs& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
    QorCo coChechDead(QorTask::QorCoArgs& args);
    QorCo coChechState(QorTask::QorCoArgs& args);
    QorCo coChechBreakKeep(QorTask::QorCoArgs& args);
};

}  // namespace Bs06
