#pragma once
// The small enemies of the first formations: craft that cross the screen in a straight line
// (types 1 to 4, the later two firing aimed shots), blocks that drift and guard every hit
// (types 5 to 8) and craft that swing out from a side and back along a half-sine (type 9).
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "game/shooting/cShootingEnemy.h"

class cShootingEnemy01 : public cShootingEnemy {
public:
    struct State {
        uint32_t runFlags = kRunMayStart;
        int32_t variant = 0;
        float speed = 0.0f;
        int32_t target = kNoTarget;
    };

    static cShootingEnemy01* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);
    // The sprite file of a look (0-5); the item carriers use the odd ones.
    static const char* spriteFile(int32_t variant);

    void fireShot();
    State& state() { return state_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy01::co_initialize>(this, state_.runFlags); }

private:
    float shotSpeed() const;
    State state_;
};

class cShootingEnemy02 : public cShootingEnemy {
public:
    struct State {
        uint32_t runFlags = kRunMayStart;
        float speed = 0.0f;
        bool large = false;
    };

    static cShootingEnemy02* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);
    // Every hit guards every front and back.
    static const HitParam::DefenceEntry& guardAllDamageAttributes();

    void onDamage(DamageInfo& info) override;
    void onDamageInvincible(DamageInfo& info) override { onDamage(info); }
    void onGuard(DamageInfo& info) override { onDamage(info); }
    void onDamageFrozen(DamageInfo& info) override { onDamage(info); }
    State& state() { return state_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy02::co_initialize>(this, state_.runFlags); }

private:
    State state_;
};

class cShootingEnemy03 : public cShootingEnemy {
public:
    struct State {
        uint32_t runFlags = kRunMayStart;
        uint32_t moveLabel = 0;
        uint32_t shotLabel = 0;
        float speed = 0.0f;
        QorVec3 pathStart;
        float rx = 0.0f;
        float ry = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;
        int32_t target = kNoTarget;
    };

    static cShootingEnemy03* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);
    // The path time for the radii and speed, truncated to whole frames; not finite when the
    // radii are too large to measure.
    static float pathDuration(float rx, float ry, float speed);

    void fireShot();
    State& state() { return state_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy03::co_initialize>(this, state_.runFlags); }

private:
    State state_;
};
