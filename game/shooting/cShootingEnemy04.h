#pragma once
// The later small enemies: craft that come straight down, brake while they turn sideways and fly
// off (types 10 to 12, firing one deviated shot or a fan of five), a large craft that rises from
// a side on a curve, hovers and drops firing (type 13), and a craft that comes down on a curve,
// hovers and flees from its ship with three-way volleys (type 14).
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "game/shooting/cShootingEnemy.h"

class cShootingEnemy04 : public cShootingEnemy {
public:
    struct State {
        uint32_t runFlags = kRunMayStart;
        int32_t variant = 0;
        float side = 1.0f;
        float descent = 0.0f;
        float speedBefore = 0.0f;
        float speedAfter = 0.0f;
        float stopFrames = 0.0f;
        float accelFrames = 0.0f;
        float shotDelay = 0.0f;
        float shotSpeed = 0.0f;
        float shotSpeedVariance = 0.0f;
        float spread = 0.0f;  // type 12's spread, type 11's fixed deviation
        float variableDeviation = 0.0f;
        int32_t target = kNoTarget;
    };

    static cShootingEnemy04* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);
    static const char* spriteFile(int32_t variant);

    void fireShot(float angle, bool withSound);
    State& state() { return state_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);
    QorCo co_updateShotEm11(QorTask::QorCoArgs& args);
    QorCo co_updateShotEm12(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy04::co_initialize>(this, state_.runFlags); }

private:
    State state_;
};

class cShootingEnemy05 : public cShootingEnemy {
public:
    struct State {
        uint32_t runFlags = kRunMayStart;
        uint32_t riseLabel = 0;
        uint32_t fallLabel = 0;
        int32_t target = kNoTarget;
    };

    static cShootingEnemy05* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);

    void fireShot(float angle);
    State& state() { return state_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);
    QorCo co_updateShot(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy05::co_initialize>(this, state_.runFlags); }

private:
    State state_;
};

class cShootingEnemy06 : public cShootingEnemy {
public:
    struct State {
        uint32_t runFlags = kRunMayStart;
        int32_t target = kNoTarget;
    };

    static cShootingEnemy06* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);
    // Away from the ship at offset (position - ship), never downwards; sideways towards the
    // screen side (by the work's x against the camera's) when that leaves nothing. Unit length.
    static QorVec3 fleeDirection(const QorVec3& offset, bool hasTarget, bool rightHalf);

    void fireShot(float angle, bool withSound);
    State& state() { return state_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);
    QorCo co_updateShot(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy06::co_initialize>(this, state_.runFlags); }

private:
    State state_;
};
