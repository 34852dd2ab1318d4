#pragma once
// The candles' shells, one class for the three candles: a small flame that flies straight until
// it has gone its distance, a drop that falls, burns on the floor for a while and goes out, and a
// fireball that falls, burns briefly and then bursts into two lines of ground fire spreading
// either way. A hit only puts the shell out; it always ends through its own flight.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"
#include "game/framework/work/cHitWork.h"

namespace Em04Esh {

class cEm04Esh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm04Esh>;

    static constexpr int32_t kVariantFlame = 0;
    static constexpr int32_t kVariantDrop = 1;
    static constexpr int32_t kVariantFireball = 2;
    // How far the flame flies.
    static constexpr float kFlameRange = 320.0f;
    // A falling shell this far below the camera has gone down a pit: the screen's half-height
    // and the usual margin.
    static constexpr float kFallLimit = 184.0f;

    cEm04Esh(const QorVec3& pos, uint32_t dirFlags, int32_t variant, int32_t layer);

    void onHitTarget(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    void initMoveParams();
    int32_t variant() const { return createWord0; }

    float speed = 0.0f;
    float fallSpeed = 0.0f;
    float lingerTime = 0.0f;
    bool gravity = false;
    bool active = false;
    bool struck = false;

private:
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coShellA(QorTask::QorCoArgs& args);
    QorCo coShellB(QorTask::QorCoArgs& args);
    QorCo coShellC(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
    // The fall and the burn on the floor of the drop and the fireball; false when the shell fell
    // past the bottom of the screen and ends without burning.
    QorCo coFallAndLinger(QorTask::QorCoArgs& args);
    // Stops, shows its end, with the put-out sound where it can be heard, and goes once the end
    // animation is over.
    QorCo coEnd(QorTask::QorCoArgs& args);
    bool isBelowScreen() const;
    void playPutOutSound();
    void putOut();
    bool fellAway_ = false;
};

// The life and defence of every candle shell and fire piece: a blow takes its power from a life
// of 0.1, with no hit stop and no freeze.
const HitParam::LifeRecord& shellLife();
const HitParam::DefenceEntry& shellDefence();

}  // namespace Em04Esh
