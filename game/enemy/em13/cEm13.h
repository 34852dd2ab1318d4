#pragma once
// The ambush enemy's common class: it sits on the floor resting until a player comes into a
// rectangle in front of it, attacks, closes up, rests and watches again; a watcher replaces any
// action by a fall when the floor goes away. The variants give the attack, the rectangle, the
// rest and the solid box of their body.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/cEmStdWork.h"

namespace Em13::Common {

class cEm13 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm13>;

    class QorCoArgscoActionStay : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionStay(bool wait) : waitFirst(wait) {}
        bool waitFirst;
    };

    void onStartAction() override;
    void onDead() override;
    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;

    // Frames of rest after closing up.
    virtual float getStayWaitTime() = 0;
    virtual bool isPlayerInAttackRange() = 0;
    virtual void setAttackSolidBox() {}
    virtual void setStaySolidBox() {}
    virtual void enableSolidBox() {}
    virtual void disableSolidBox() {}

protected:
    cEm13(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    // The records, the ice, the sprite and the body both variants build alike.
    void buildBody(uint32_t subKindWord, const char* osbName, const HitParam::LifeRecord& life,
                   const HitParam::AttackEntry& attack);
    // Faces the first player that qualifies (0, then 1).
    void faceFirstPlayer();
    // The first qualifying player (0, then 1) within {min dx, min dy, max dx, max dy} ahead; with
    // awayOnly a player counts only while facing the way this enemy faces.
    bool isPlayerInRect(const float (&rect)[4], bool awayOnly);
    // Waits while part 0's animation runs.
    QorCo coWaitAnimation(QorTask::QorCoArgs& args);
    void switchToStay(bool waitFirst);
    void switchToClose();
    void startFirstAction() override {}
    // Switches to the variant's attack.
    virtual void startAttack() = 0;

private:
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorCoArgscoActionStay& args);
    QorCo coActionClose(QorTask::QorCoArgs& args);
    QorCo coActionFall(QorTask::QorCoArgs& args);
    QorCo coCheckGround(QorTask::QorCoArgs& args);
};

}  // namespace Em13::Common
