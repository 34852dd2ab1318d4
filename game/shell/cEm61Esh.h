#pragma once
// The small enemy of the swaying-faller generators. Fired from a visible generator it rises
// straight off the top of the screen, waits there hidden until no other faller of its generator
// is still rising, sleeps, shifts to a random x and, after a delay that grows with its place in
// the volley, comes down swaying: each swing towards its target player is wider than a swing
// away, and it floats up briefly at every turn. Fired from a hidden spawner it sways down at
// once. Any damage kills it with its score; touching a player or leaving the screen ends it.
// It passes through the map.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"
#include "game/shell/cEshEm61Controller.h"

namespace Em61Esh {

// Hashed at start-up, before any faller exists.
struct Labels {
    uint32_t shell;
    uint32_t shellEnd;
};
const Labels& labels();
const HitParam::DefenceEntry& defence();

class cEm61Esh : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm61Esh>;
    static constexpr int32_t kLayer = 14;
    static constexpr uint32_t kParamCount = 9;
    static constexpr uint32_t kGroupFlip = 96;

    // shellParams: the generator's nine faller values in the order rise speed, sleep, descent
    // interval, random x range, turn time, turn distance x, turn distance towards the player,
    // turn distance y, float coefficient. The faller puts itself into the shell layer.
    cEm61Esh(const QorVec3& pos, bool hiddenSpawner, const float (&shellParams)[kParamCount], float sway,
             int32_t indexInBurst, const char* osbName, int32_t variantIndex,
             const cEshEm61Controller::SPtr& shared, uint32_t drawLayer, uint32_t target);
    ~cEm61Esh() override;

    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    // Its own y and the target player's x are within the screen's half-extents of the camera.
    bool isOnScreenAtTarget();
    // Without a controller the faller ends; otherwise every entry of target (null: every dead
    // entry) leaves the list.
    void removeFromController(const cEm61Esh* target);
    bool areSiblingsInactive();
    // Per-frame speeds of the swing at frame t: x away from the player, y, x towards the player.
    void swayVelocity(float t, float& vx, float& vy, float& vp);
    void computeSwayAmplitude();

    uint32_t hidden = 0;
    float riseSpeed = 0.0f;
    float direction = 0.0f;
    float side = 0.0f;
    float sleepTime = 0.0f;
    float randomRangeX = 0.0f;
    float descentDelay = 0.0f;
    float turnTime = 0.0f;
    float turnDistX = 0.0f;
    float turnDistY = 0.0f;
    float turnDistXPL = 0.0f;
    float ampX = 0.0f;
    float ampY = 0.0f;
    float ampXPL = 0.0f;
    float floatCoef = 0.0f;
    uint8_t active = 1;
    cEshEm61Controller::SPtr controller;
    int32_t shotIndex = 0;
    uint32_t targetPlayer = 0;
    int32_t variant = 0;

private:
    void initFromParams(const float (&shellParams)[kParamCount]);
    void setup(const char* osbName);
    // The turn time the swing divides by: at least one frame.
    float turnFrames() const;
    void aimAtTarget();
    void die();
    void startDestroy();
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coChkFlip(QorTask::QorCoArgs& args);
    QorCo coRising(QorTask::QorCoArgs& args);
    QorCo coInActive(QorTask::QorCoArgs& args);
    QorCo coFalling(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em61Esh
