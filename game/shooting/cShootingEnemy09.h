#pragma once
// The swaying mine (type 21): it sways from side to side while it sinks a little slower than the
// screen scrolls; near the bottom of the screen it flashes, glides to a stop and bursts into
// eight bones. Shot down, it bursts the same way, once.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "game/shooting/cShootingEnemy.h"

class cShootingEnemy09 : public cShootingEnemy {
public:
    static constexpr uint32_t kFlagRightEnd = 0x4;
    static constexpr uint32_t kFlagWarning = 0x8;
    static constexpr uint32_t kFlagExploded = 0x10;
    static constexpr uint32_t kFlagDeathSeen = 0x20;
    static constexpr uint32_t kGroupMove = 31;
    static constexpr uint32_t kGroupBlink = 32;
    static constexpr int32_t kBones = 8;

    struct State {
        uint32_t flags = kRunMayStart;
        QorVec3 anchor;
        float speedFactor = 1.0f;
    };

    static cShootingEnemy09* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);

    // Once: the eight bones, "bomb_M" with its sound and the quake; the hit goes off.
    void explode();
    void onDeath(DamageInfo& info) override;
    // The burst is the explosion's own.
    void createDeathEffect(DamageInfo&) override {}
    State& state() { return state_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);
    QorCo co_updateScroll(QorTask::QorCoArgs& args);
    QorCo co_updateMove(QorTask::QorCoArgs& args);
    QorCo co_updateBlink(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy09::co_initialize>(this, state_.flags); }

private:
    void setAddColour(float value);
    State state_;
};
