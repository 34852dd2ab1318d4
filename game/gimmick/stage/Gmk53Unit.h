#pragma once
// The great swarm's body: a 192 by 192 swarm that sweeps along its controller's axis, drifts
// towards the healthiest player on the other axis without leaving the screen, stops at the
// stage's stop point and eats the chips of the break area it covers. Hits take no life; they
// push it back. Pushed far behind the farthest point it had reached it trembles and charges back
// there; a player who got behind it makes it tremble and back up past that player. Every tuning
// value comes from the controller, and the body ends once the controller has gone.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk53 {

class cGmk53Controller;

constexpr float kHalfSize = 96.0f;
constexpr uint32_t kHitCue = 0xf77d83b3;
constexpr uint32_t kHitBank = 0x8001;

// Eats one chip: debris of "Set02_01.osb" in layer 16 at the cell's corner.
void spawnCellDebris(int32_t column, int32_t row);

class cGmk53Unit : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk53Unit>;

    enum State : uint32_t {
        kAdvancing = 0,
        kKnockedBack = 1,
        kRecovering = 2,
        kCounter = 3,
        kBackingUp = 4,
        kTrembling = 5,
    };

    class QorCoArgscoKnockBack : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoKnockBack(float p) : damage(p) {}
        float damage;
    };
    class QorCoArgscoBackMove : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoBackMove(float d) : distance(d) {}
        float distance;
    };
    class QorCoArgscoSelfShake : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoSelfShake(uint32_t s) : restore(s) {}
        uint32_t restore;
    };

    cGmk53Unit(const QorVec3& position, cGmk53Controller* controller, uint32_t label);
    ~cGmk53Unit() override;

    void onDamage(DamageInfo& info) override;
    bool isClipToPlayArea() override;
    float getMaxSpeedX() override { return 100.0f; }
    float getMaxSpeedY() override { return 100.0f; }

    void setupUnitGeometry();
    void setupUnit();
    void startMainAxisMove(float speed);
    void setMainAxisSpeed(float speed);
    float getMainAxisSpeed() const;
    float getMainAxisAccel() const;
    void startPushBack(float distance, float time);
    void shakeSelf(float amplitude);
    float axisDistanceTo(const QorVec3& point) const;
    bool hasReachedStop() const;
    bool isPastFrontLine() const;
    bool isBackAtFrontLine() const;
    bool isPointAhead(const QorVec3& point) const;
    float knockBackDistance(float damage) const;
    void followOnCrossAxis();
    void adjustSpeedToPlayer();
    void breakCell(int32_t column, int32_t row);

    QorTWeakPointer<cGmk53Controller> controller;
    QorVec3 frontLine;
    QorVec3 basePosition;
    // The screen-sized area behind the body's centre, relative to its position.
    float behindLeft = 0.0f;
    float behindTop = 0.0f;
    float behindRight = 0.0f;
    float behindBottom = 0.0f;
    uint32_t state = kAdvancing;
    uint32_t targetPlayer = 0;

protected:
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
    QorCo coReferenceCheck(QorTask::QorCoArgs& args);
    QorCo coDirCheck(QorTask::QorCoArgs& args);
    QorCo coSightOnce(QorTask::QorCoArgs& args);
    QorCo coNormalMove(QorTask::QorCoArgs& args);
    QorCo coKnockBack(QorCoArgscoKnockBack& args);
    QorCo coRecovering(QorTask::QorCoArgs& args);
    QorCo coCounter(QorTask::QorCoArgs& args);
    QorCo coBackMove(QorCoArgscoBackMove& args);
    QorCo coSelfShake(QorCoArgscoSelfShake& args);
    QorCo coFormChange(QorTask::QorCoArgs& args);
    QorCo coBreakMap(QorTask::QorCoArgs& args);

private:
    // The direction and the component of the main axis (x for horizontal bodies, else y).
    QorVec3 direction() const;
    bool isHorizontal() const;
    int32_t mainAxis() const { return isHorizontal() ? 0 : 1; }
    float mainSign() const;
};

}  // namespace Gmk53
