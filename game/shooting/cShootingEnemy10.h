#pragma once
// Two small enemies of the later stage: the crevasse riser (type 22), which rises out of a
// crevasse fixed to the screen, fires three tall shells straight down and escapes along a
// quarter ellipse off the bottom; and the lantern (type 23), which hangs still in the world,
// never counts as a live target and dies from one point of damage.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "game/shooting/cShootingEnemy.h"

class cShootingEnemy10 : public cShootingEnemy {
public:
    static constexpr uint32_t kGroupAttack = 31;
    static constexpr uint32_t kGroupSeq = 32;
    enum Anim : uint32_t { kAppear = 0, kStay = 1, kShot = 2, kMove = 3, kNoAnim = 4 };
    static constexpr float kWindUp = 4.0f;

    struct State {
        uint32_t runFlags = kRunMayStart;
        uint32_t anim = kNoAnim;
    };

    static cShootingEnemy10* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);

    // The label of the index once it differs from the current one.
    void playAnim(uint32_t index);
    void fireShell();
    State& state() { return state_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);
    QorCo co_updateAtk(QorTask::QorCoArgs& args);
    QorCo co_updateSeq(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy10::co_initialize>(this, state_.runFlags); }

private:
    State state_;
};

class cShootingEnemy11 : public cShootingEnemy {
public:
    struct State {
        uint32_t runFlags = kRunMayStart;
        uint32_t anim = 1;
    };

    static cShootingEnemy11* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);

    // Shots that seek live targets pass the lantern by.
    bool isAlive() override { return false; }
    State& state() { return state_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy11::co_initialize>(this, state_.runFlags); }

private:
    State state_;
};
