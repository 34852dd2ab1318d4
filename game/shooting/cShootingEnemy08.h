#pragma once
// The wall turrets (types 18 to 20): they cling to a side wall of the map. Type 18 fires bursts
// of three chain shells that fly out and turn at a ship, type 19 bursts of three shells angled
// below the horizontal, both only while well inside the screen; type 20 climbs its wall when the
// scroll brings it near the bottom, stops near the top or for good where the wall ends, and fires
// single shots at the ship it chose first.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "game/shooting/cShootingEnemy.h"

class cShootingEnemy08 : public cShootingEnemy {
public:
    static constexpr uint32_t kGroupSeq = 32;
    enum Anim : uint32_t { kStay = 0, kShotChain = 1, kShotAngled = 2, kMove = 3, kNoAnim = 4 };

    struct State {
        uint32_t runFlags = kRunMayStart;
        uint32_t anim = kNoAnim;
        int32_t target = kNoTarget;
        float timer = 0.0f;
        bool climbing = false;
        bool mayClimb = true;
    };

    static cShootingEnemy08* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);

    // The label of the index once it differs from the current one (always, when restart is set).
    void playAnim(uint32_t index, bool restart = false);
    // Whether the wall goes on 20 pixels higher (type 20).
    bool canClimb();
    void fireChainShell();
    void fireAngledShell(float angle);
    void fireAimedShell(float angle);
    State& state() { return state_; }
    // +1 facing right (on a left wall), -1 facing left.
    float facing() const { return (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame08(QorTask::QorCoArgs& args);
    QorCo co_updateFrame09(QorTask::QorCoArgs& args);
    QorCo co_updateFrame10(QorTask::QorCoArgs& args);
    QorCo co_updateShot08(QorTask::QorCoArgs& args);
    QorCo co_updateShot09(QorTask::QorCoArgs& args);
    QorCo co_updateSeq(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override { startInitializeOnce<&cShootingEnemy08::co_initialize>(this, state_.runFlags); }

private:
    // The probe box and its centre offset, for the wall searches.
    void useProbe();
    // The type's own centre offset and body box.
    void useOwnBox();
    // The wall's x towards the enemy's side, held inside the screen.
    float wallX();
    // A frame of the turrets that fire bursts: inside the band the timer runs, and at 0 the
    // burst starts afresh.
    template <auto Shot>
    void burstStep(const char* bandEntry, const char* intervalEntry);

    State state_;
};
