#pragma once
// The leapers' common body: unless placed to stand at once, the leaper waits hidden below the
// screen under its spot until the nearest player comes into the rectangle beside it, shoots up
// through the floor to 32 above the spot, falls back with collision, lands and stands. Standing,
// it waits out its pause, keeps to the strongest living player as its target and attacks in its
// type's own way; losing the floor always leads through a fall and a landing back to standing.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/cEmStdWork.h"

namespace Em21::Common {

class cBase : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBase>;

    // p0: 0-2 hide until a player enters the type's rectangle; 3 stands at once; 4 and any other
    // value hide and never leap out by themselves (4 alone may stray 64 by 96 off screen).
    static constexpr int32_t kStandsAtOnce = 3;
    static constexpr int32_t kNeverLeaps = 4;
    static constexpr float kHiddenBelowScreen = 48.0f;
    static constexpr float kRiseAboveSpot = 32.0f;
    // Every rise, fall and leap pulls by this per frame squared.
    static constexpr float kPull = 0.4f;

    cBase(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeEnd() override;
    // The rise from below the screen starts fast: it must not be cut short.
    float getMaxSpeedY() override { return 32.0f; }

    float actionTimer = 0.0f;
    float appearWait = 0.0f;
    // {min x, min y, max x, max y} from the placed spot, facing right.
    float searchRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The player the leaper watches; 2 for none.
    uint32_t target = 2;

protected:
    void startFirstAction() override {}
    // The type's attack, started from standing.
    virtual void startAttack() = 0;
    virtual bool canStartAttack() { return true; }
    virtual bool isActionAnimDone();
    // The appear rectangle of the type's table row p0; the empty one for an unknown p0.
    void chooseSearchRect(const float (&table)[5][4]);
    // Faces the target: left when its feet are at or left of x.
    void faceTarget(float x);
    // Falls when the floor is gone; the caller waits a frame otherwise.
    bool fallIfOffFloor();

    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionJump(QorTask::QorCoArgs& args);
    QorCo coActionFall(QorTask::QorCoArgs& args);
    QorCo coActionLanding(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
};

}  // namespace Em21::Common
