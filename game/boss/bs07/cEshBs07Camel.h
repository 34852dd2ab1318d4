#pragma once
// A camel shell of the flyer. It circles the boss's centre as it stood at the launch, spreading
// out to its ring while it turns; on the boss's stop signal its turn runs down, and on the shoot
// signal it either spirals away from the ring, turning back (circle end), or rushes in a
// straight line at the player with the most life, ever faster (player end). Any blow breaks it;
// so does hitting a player, the boss's fall or the boss's end, or straying far off the screen.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs07/cEshBs07Shell.h"

namespace Bs07 {

class cBs07;

// What a camel attack hands to each shell it launches.
struct CamelShellParams {
    int32_t endMode = 0;  // 0 circle end, 1 player end (whose spread also eases out)
    int32_t colour = 0;   // 0 red, 1 blue, 2 yellow: the look and the way it breaks
    QorVec3 spawnPoint;
    float spinSpeed = 2.0f;  // degrees a frame while spreading
    float maxRadius = 32.0f;
    float spreadTime = 0.0f;
    float stopTime = 60.0f;
    float shotTime = 60.0f;  // circle end: frames over which its speeds build up
    float shotSpeed = 4.0f;  // circle end: outward speed reached
    float shotSpinSpeed = 4.0f;  // circle end: turn reached, the other way round
    float homingAccel = 0.1f;    // player end: speed gained a frame
};

class cEshBs07Camel : public cEshBs07Shell {
public:
    using SPtr = QorTSharedPointer<cEshBs07Camel>;
    using Params = CamelShellParams;

    // How far beyond the view a camel may stray.
    static constexpr float kRangeMargin = 864.0f;
    static constexpr uint32_t kBreakCue = 0xcc707df6u;
    static constexpr uint32_t kBreakBank = 0x8001;

    cEshBs07Camel(cBs07* boss, const CamelShellParams& params);
    ~cEshBs07Camel() override;

    // The shell in the shell layer; null without that layer.
    static cEshBs07Camel* create(cBs07* boss, const CamelShellParams& params);

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo abnormal(QorTask::QorCoArgs& args);
    QorCo coSubCircleMove(QorTask::QorCoArgs& args);
    QorCo coAction_Start(QorTask::QorCoArgs& args);
    QorCo coAction_CircleEnd(QorTask::QorCoArgs& args);
    QorCo coAction_PlayerEnd(QorTask::QorCoArgs& args);

    QorVec3 centre;
    float angle = 0.0f;  // radians
    float radius = 0.0f;
    CamelShellParams params;
    bool isBroken = false;
};

}  // namespace Bs07
