#pragma once
// The leaping walker: it watches the nearest player until one comes within its wake distance,
// then walks, turning at walls and dropping off ledges; a player close ahead, above or below
// draws a leap in a fixed arc, and after it a flatter, faster leap back. Once it has leapt back
// without meeting a wall it only walks.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em29 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDead() override;

    float searchRange = 0.0f;
    float moveSpeed = 0.0f;
    float jumpSpeed = 0.0f;
    float jumpPower = 0.0f;
    float returnJumpSpeed = 0.0f;
    float returnJumpPower = 0.0f;
    uint32_t jumpWaitTime = 0;
    float jumpSearchHeight = 0.0f;
    float jumpSearchWidth = 0.0f;
    // Walking frames before a leap may start; a leap needs it at exactly 0.
    float jumpCooldown = 16.0f;
    bool jumpDisabled = false;

protected:
    void startFirstAction() override {}

private:
    // The centre of the nearest player by the enemy's position (the origin with none).
    QorVec3 nearestCentre();
    void faceNearest();
    bool isBlockedSideways() const { return (movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0; }
    // x speed along the facing, y speed, both for ever.
    void setSpeeds(float speedX, float speedY);
    void setSpeedX(float speedX);
    // The shared leap: crouch, rise with power and lose fall each frame, land. Answers whether a
    // wall was met.
    class QorCoArgscoLeap : public QorTask::QorCoArgs {
    public:
        QorCoArgscoLeap(float power, float speed, float fall) : power(power), speed(speed), fall(fall) {}
        float power;
        float speed;
        float fall;
        bool hitWall = false;
    };
    QorCo coLeap(QorCoArgscoLeap& args);
    QorCo coActionWait(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionJump(QorTask::QorCoArgs& args);
    QorCo coActionReturnJump(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

}  // namespace Em29

inline constexpr EnemyFactory createEm29 = &createEnemy<Em29::cBody>;
void registerEm29ParamSheet();
