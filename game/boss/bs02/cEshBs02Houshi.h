#pragma once
// Boss 02's spore: thrown outwards from above the boss, it drifts down swinging across the x of
// the player it follows, dives when right above them, and settles on the floor for its movement
// to grow a mushroom there. Any hit ends it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs02/cEshBs02Param.h"
#include "game/framework/work/cEshWork.h"
#include "game/framework/links/cPlayerLinks.h"

namespace EshBs02 {

struct cEshBs02HoushiParam {
    QorVec3 pos;
    int32_t index = 0;
    cEshBs02Param param;
    bool hard = false;
    QorVec3 masterPos;
    float floorY = -1.0f;
};

class cEshBs02Houshi : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02Houshi>;
    explicit cEshBs02Houshi(const cEshBs02HoushiParam& p);
    ~cEshBs02Houshi() override;

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    float getMaxSpeedX() override;
    float getMaxSpeedY() override;
    void onBrokenByGuard() override;
    void startCoMasterDead();
    // False once the drift is over.
    bool checkMove(const cPlayerOrder& order);

    class QorCoArgscoMove : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoMove(float topSpeedX) : speedX(topSpeedX) {}
        float speedX;
    };
    QorCo coApp(QorTask::QorCoArgs& args);
    QorCo coShot(QorTask::QorCoArgs& args);
    QorCo coMove(QorCoArgscoMove& args);
    QorCo coFall(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);
    QorCo coDead(QorTask::QorCoArgs& args);
    QorCo coMasterDead(QorTask::QorCoArgs& args);

    bool landed = false;
    int32_t index = 0;
    float maxSpeedX = 0.0f;
    float maxSpeedY = 8.0f;
    float floorY = -1.0f;
    cEshBs02Param param;
    bool hard = false;
    QorVec3 masterPos;
    bool reachedFloor = false;

private:
    void die();
    void restart(bool disappear);
};

}  // namespace EshBs02
