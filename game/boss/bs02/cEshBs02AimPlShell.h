#pragma once
// Boss 02's aimed shell: a butterfly (or, in the press, a head of poison) that unfolds beside
// the boss, rises, hovers turned towards the first player and, once its controller fires it,
// speeds from rest along the line to the player with the most life. It passes through the map
// while it is high above the room, and ends on any contact with it or when its flight is over.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace EshBs02 {

struct cEshBs02AimPlShellParam {
    QorVec3 pos;
    QorVec3 dir;  // the rise direction
    float rise = 0.0f;
    float riseTime = 0.0f;
    float moveTime = 0.0f;  // frames of the flight
    float targetOffsetY = 0.0f;
    bool press = false;
};

class cEshBs02AimPlShell : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs02AimPlShell>;
    static constexpr int32_t kSubKind = 45;
    // Above this height the shell flies through the map, unless the first player is up there.
    static constexpr float kMapCeiling = 672.0f;
    static constexpr float kFlightDistance = 400.0f;

    explicit cEshBs02AimPlShell(const cEshBs02AimPlShellParam& p);
    ~cEshBs02AimPlShell() override;

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;
    // The flight may be faster than the framework's usual per-frame limit.
    float getMaxSpeedX() override;
    float getMaxSpeedY() override;
    void startCoDead();
    void playShotSe();

    QorCo coApp(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coShot(QorTask::QorCoArgs& args);
    QorCo coDead(QorTask::QorCoArgs& args);

    bool fire = false;
    QorVec3 dir;
    cEshBs02AimPlShellParam param;

private:
    void showDeathSpark();

    static constexpr float kDefaultMaxSpeed = 8.0f;
    float maxSpeedX = kDefaultMaxSpeed;
    float maxSpeedY = kDefaultMaxSpeed;
};

}  // namespace EshBs02
