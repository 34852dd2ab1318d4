#pragma once
// The hopping statue: it waits where it was placed, without collision and out of reach, until a
// player comes into the rectangle in front of (or behind) it, drops to the floor, and from then
// on hops towards the player with the most life. Every landing shakes the living players' pads
// and leaves a short-lived ground shell to either side where the floor goes on.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em21::TypeC {

class cEm21c : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm21c>;

    static constexpr int32_t kStandsAtOnce = 3;
    // Where a landing shell stands from the feet, and how much further the floor must go on.
    static constexpr float kShellOffset = 28.0f;
    static constexpr uint32_t kLandingCue = 0x9ee65097u;
    static constexpr uint32_t kHopCue = 0x1b266441u;

    cEm21c(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }

    bool appeared = false;
    float appearWait = 30.0f;
    float appearJumpHeight = 0.0f;
    float jumpRecovery = 30.0f;
    float jumpHeight = 56.0f;
    float jumpDistance = 60.0f;
    // {min x, min y, max x, max y} of the player's centre from the statue, facing right.
    float searchRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // An unknown placement has no rectangle: nobody ever wakes it.
    bool hasSearchRect = false;

protected:
    void startFirstAction() override {}

private:
    bool isAnimationDone() const;
    void fireLandingShells();
    // The cue, the pads and the shells of a landing.
    void land();
    void faceNearestFromCentre();
    void faceStrongest();
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coJump(QorTask::QorCoArgs& args);
};

}  // namespace Em21::TypeC

inline constexpr EnemyFactory createEm21c = &createEnemy<Em21::TypeC::cEm21c>;
void registerEm21cParamSheet();
