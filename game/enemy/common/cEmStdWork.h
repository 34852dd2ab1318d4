#pragma once
// The plain stage enemy on top of the enemy base: it is built at its placement with one sprite
// part whose boxes are its own, wakes in the camera's room, switches gravity on and waits for the
// floor, turns to the nearest player and hands over to its own first action; at zero life its
// action is replaced by the death in one step (defeat flag, score, drop, end). The walkers among
// them wait for a player in their detection range and play an appear animation first.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEmWork.h"

class cEmStdWork : public cEmWork {
public:
    using SPtr = QorTSharedPointer<cEmStdWork>;

    // The body of the ground enemies: anchored at its bottom centre, probed twice across and
    // twice down, passing the solid boxes of this collision layer.
    static constexpr uint32_t kGroundCollisionLayer = 0x20000;

    cEmStdWork(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onDead() override;

    // p0 0 and 1: the player is ahead within the detection distance; 2: the player has passed
    // behind by more than it; 3: always; anything else: never.
    bool isPlayerInAppearRange(bool facingLeft, const QorVec3& playerCentre);
    // The appear animation is over: part 0 has moved on to the walk label, has no player, or its
    // player has ended.
    bool isAppearAnimationDone(uint32_t walkLabel) const;

    float detectRange = 0.0f;

protected:
    // The main sprite part in pass 16 under key 0, its boxes bound to this work's hit block.
    void createMainPart(const char* osbName);
    void setHitRecords(const HitParam::LifeRecord& life, const HitParam::AttackEntry& attack,
                       const HitParam::DefenceEntry& defence, const FreezeSpriteEntry& freeze);
    // Centre offset and body box of a ground enemy; map and solid-box collision on; no aim point
    // until it shows itself.
    void setGroundBody(const QorVec3& centre, float width, float height);
    // The walkers' placement: the detection distance that p0 picks, and with p0 3 the margins
    // by which they may stray beyond the screen before they are let go.
    void setWalkerPlacement(const float (&detectRanges)[4], float marginX, float marginY);
    // Faces the nearest qualifying player, else the first of players 0 and 1 that qualifies;
    // with none the facing stays.
    void faceNearestPlayer();
    // The enemy's own first action, started once it stands on the floor.
    virtual void startFirstAction() = 0;

    // Defeat flag, score, drop at the centre, end request.
    void dieNow();
    // The defeat flag alone: a destroyed work with it set marks its placement.
    void markDefeated();
    float facingSign() const { return mirrorX(); }
    void toggleFacing() { movement().directionFlags ^= 1u; }
    // The first of players 0 and 1 that qualifies as a target and stands in rect {left, bottom,
    // right, top} around the work, mirrored across with mirror; false with neither.
    bool findQualifyingPlayerIn(const float rect[4], bool mirror, uint32_t& player);
    // The first of players 0 and 1 that qualifies as a target; false with neither.
    static bool findFirstQualifyingPlayer(uint32_t& player);
    // A wall stopped it this frame or the cell beyond its front foot is free.
    bool isWallOrLedgeAhead();
    // The appear wait of the walkers: each frame, the first qualifying player (0, then 1) in
    // range is faced when face is set; true once one is found.
    bool findPlayerInAppearRange(bool face);

    class QorCoArgscoRise : public QorTask::QorCoArgs {
    public:
        QorCoArgscoRise(uint32_t cueHash, uint32_t bankWord) : cue(cueHash), bank(bankWord) {}
        uint32_t cue;
        uint32_t bank;
    };
    // Called by the walkers' appear action: waits for a player in the appear range (faced once
    // found), then in the next frame plays the appear animation and its cue and becomes a target
    // at its centre.
    QorCo coRise(QorCoArgscoRise& args);
    class QorCoArgscoAppear : public QorTask::QorCoArgs {
    public:
        QorCoArgscoAppear(uint32_t cueHash, uint32_t bankWord, uint32_t walk)
            : cue(cueHash), bank(bankWord), walkLabel(walk) {}
        uint32_t cue;
        uint32_t bank;
        uint32_t walkLabel;
    };
    // The walkers' appear action: the rise, then once the appear animation is over the walk.
    QorCo coAppear(QorCoArgscoAppear& args);
    // Starts the walk in the action group (for the walkers of coAppear).
    virtual void startWalk() {}
    // Shows the enemy as a target: aim point 0 at its centre offset.
    void setAimPointAtCentre();
    // Undoes the hiding of setGroundBody for an enemy that is never hidden: with no aim point of
    // its own, homing attacks aim at its centre.
    void offerCentreAsTarget() { movement().offsetPoints.erase(0); }

    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);

    // Turn towards the nearest player on landing (some enemies keep their facing).
    bool facesPlayerOnLanding = true;
    // Whether death takes the damage box out of the hit pass first.
    bool clearsHitOnDeath = true;
};
