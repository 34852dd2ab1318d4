#pragma once
// The large aircraft (types 15 to 17): it sinks in from a screen edge braking, drifts down,
// fires three volleys of breakable bullets from its two muzzles, opens and sprays a fan of small
// bullets while a sound repeats, then flees downwards. An item carrier is the tougher build.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "game/shooting/cShootingEnemy.h"

class cShootingEnemy07 : public cShootingEnemy {
public:
    static constexpr uint32_t kRunAnimStarted = 0x4;
    static constexpr uint32_t kGroupVolleys = 31;
    static constexpr uint32_t kGroupSound = 32;
    static constexpr uint32_t kSprayCue = 0x93A156C7u;
    static constexpr uint32_t kSprayBank = 0x8003u;
    enum Anim : uint32_t { kStay = 0, kMove = 1 };

    struct State {
        uint32_t runFlags = kRunMayStart;
        int32_t variant = 0;
    };

    static cShootingEnemy07* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);

    // A label switch keeps the running animation's phase.
    void playAnim(uint32_t index);
    void fireBreakableBullet(float angle, bool leftMuzzle, bool withSound);
    void fireScatterBullet(float angle);
    // "bomb_L" with its sound and the quake.
    void createDeathEffect(DamageInfo& info) override;
    State& state() { return state_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);
    QorCo co_updateShotBrakeBullet(QorTask::QorCoArgs& args);
    QorCo co_updateShellSound(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy07::co_initialize>(this, state_.runFlags); }

private:
    State state_;
};
