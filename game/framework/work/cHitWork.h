#pragma once
// The base of everything that moves against the stage or takes part in hits. Its update step
// (group 288) keeps the hit block registered, ages the contact records, blinks and flashes,
// and moves the work by its motion's displacement against the scroll map's cells and the solid
// boxes of other works; its solid-box step (group 512) moves its own solid boxes and carries
// their riders. The probes answer where the nearest floor, ceiling, wall or ledge lies.
//
// The work's virtual functions are what the game's works override. Its state lives in parts it
// holds: its hits (cHitState: the hit block, flags, records, blink, flash and hit-stop), its
// freezing (cFreezeState), its solid boxes with their riders (cSolidBoxes) and its movement
// (cMoveState: move flags, body box, facing, points, carry and range). Each job is a class of
// its own, made for one piece of that work and given what it serves: one move against the map's
// cells in its stages (cHitWorkMove, reading the map through cHitWorkMap), the finders
// from where the body stands (cHitWorkProbe), the push out of other works' solid boxes
// (cHitWorkPushOut), one hit (cHitWorkHit) and one freeze (cHitWorkFreeze). The work's own
// operations that hand the jobs out sit beside them: the movement in cHitWorkPhysics.cpp, the
// solid boxes and riders in cHitWorkSolidBoxes.cpp, the hits and freezing in
// cHitWorkHitHooks.cpp.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "engine/core/QorObjAdjust.h"
#include "game/framework/work/HitParam.h"
#include "game/framework/work/cFreezeState.h"
#include "game/framework/work/cHitState.h"
#include "game/framework/work/cMoveState.h"
#include "game/framework/work/cSolidBoxes.h"
#include "game/framework/work/cWork.h"

class cHitWork;
class cHitWorkMap;
class cHitWorkProbe;


// One record layout for both sides of a hit: the attacker's operations get the target as other,
// the target's the attacker (null for map spikes).
struct HitInfo {
    cHitWork* other = nullptr;
    float damage = 0.0f;
    uint32_t attackKind = 0;
    float hitStop = 0.0f;  // frames
    float contactX = 0.0f;
    float contactY = 0.0f;
    float contactZ = 0.0f;
    uint32_t side = 0;
    uint8_t mapHazard = 0;  // 1 for map-spike damage
    uint32_t spikeFlags = 0;
    uint32_t boxSubId = 0;
    uint8_t attackFlag80 = 0;
};
struct AttackInfo : HitInfo {};
struct DamageInfo : HitInfo {};

class cHitWork : public cWork {
public:
    using SPtr = QorTSharedPointer<cHitWork>;

    // Cell attribute bits that movement reads (map cells and solid boxes alike).
    enum CellBits : uint32_t {
        kCellSolid = 0x10,
        kCellOneWay = 0x10000,
        kCellPlayerSolid = 0x40000,
        kCellPlayerOnlyBox = 0x180000,
        kCellLowGravity = 0x400000,
        kCellSinking = 0x800000,
        kCellAnySolid = 0x800010,
        kCellIce = 0x1000000,
        kCellConveyor = 0x10000000,
        kCellSpike = 0x80000000u,
    };

    // The move flags are the movement part's; the works name them through the work.
    using MoveFlags = cMoveState::MoveFlags;
    static constexpr MoveFlags kMoveMap = cMoveState::kMoveMap;
    static constexpr MoveFlags kMoveSolidBoxes = cMoveState::kMoveSolidBoxes;
    static constexpr MoveFlags kMoveSink = cMoveState::kMoveSink;
    static constexpr MoveFlags kMoveCeiling = cMoveState::kMoveCeiling;
    static constexpr MoveFlags kMoveWallColumns = cMoveState::kMoveWallColumns;
    static constexpr MoveFlags kMoveCameraClamp = cMoveState::kMoveCameraClamp;
    static constexpr MoveFlags kMoveStopOnLeave = cMoveState::kMoveStopOnLeave;
    static constexpr MoveFlags kMoveWallRight = cMoveState::kMoveWallRight;
    static constexpr MoveFlags kMoveWallLeft = cMoveState::kMoveWallLeft;
    static constexpr MoveFlags kMoveFloor = cMoveState::kMoveFloor;
    static constexpr MoveFlags kMoveCeilingMet = cMoveState::kMoveCeilingMet;
    static constexpr MoveFlags kMoveInSink = cMoveState::kMoveInSink;
    static constexpr MoveFlags kMoveResults = cMoveState::kMoveResults;
    static constexpr MoveFlags kMoveOnGround = cMoveState::kMoveOnGround;
    static constexpr MoveFlags kMoveGravity = cMoveState::kMoveGravity;
    static constexpr MoveFlags kMoveFriction = cMoveState::kMoveFriction;
    static constexpr MoveFlags kMoveConveyor = cMoveState::kMoveConveyor;

    enum HitFlags : uint8_t {
        kHitActive = cHitState::kActive,
        kHitAttack = cHitState::kAttack,
        kHitDamage = cHitState::kDamage,
        kHitInvincible = cHitState::kInvincible,
        kHitFlash = cHitState::kFlash,
    };

    static constexpr uint32_t kContactHit = cHitState::kContactHit;
    static constexpr uint32_t kContactTouched = cHitState::kContactTouched;

    using ContactRecord = cHitState::ContactRecord;
    using HitCountRecord = cHitState::HitCountRecord;
    using LineContact = cHitState::LineContact;
    using FreezeBox = cFreezeState::FreezeBox;
    using FreezeSpriteEntry = cFreezeState::FreezeSpriteEntry;
    using SolidBox = cSolidBoxes::SolidBox;

    using BodyBox = cMoveState::BodyBox;
    using OffsetPoint = cMoveState::OffsetPoint;

    class QorCoArgscoActionFreezing : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActionFreezing(float freezeTime, uint32_t sprite) : time(freezeTime), spriteIndex(sprite) {}
        float time;  // frames
        uint32_t spriteIndex;
    };

    // The first selector word of a line attacker.
    static constexpr uint32_t kLineAttackKey = 4;
    // The freeze runs in its own group; while it runs, the action groups 128 and 256 are paused.
    static constexpr uint32_t kGroupFreeze = 64;
    static constexpr uint32_t kGroupSubAction = 256;

    cHitWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3);
    ~cHitWork() override;

    // The callback that the acting bases give their hit blocks: the block's owner resolves the
    // frame's contacts (nothing when the owner is gone).
    static void standardHitCallback(QorSHitEng::QorHitParams& block, QorSHitEng::ContactMap& contacts);
    // The frame's contacts of this work's block: those where this work is the target.
    void onHitPairs(QorSHitEng::ContactMap& pairs);
    // One pair whose damage box is this work's: pair.self is this work's block, pair.other the
    // attacker's. A contact of (0, 0) is computed from the boxes.
    void resolveHit(const QorSHitEng::QorContact& pair, float contactX, float contactY, float contactZ);
    // The line attack: of the targets collected as line contacts, the first along the line from
    // `from` to `to` (along x) is hit at its entry point, which out receives; out is `to`
    // (z toZ) without one. The line contacts are cleared.
    QorVec3& hitFirstAlongLine(QorVec3& out, const QorVec3& from, float fromZ, const QorVec3& to, float toZ);
    void startFreeze(uint32_t defenceIndex, uint32_t spriteIndex);
    QorCo coActionFreezing(QorCoArgscoActionFreezing& args);
    // Shatters the ice towards direction (-1.0, 0.0 or 1.0); nothing when not frozen.
    void hitFrozenBody(float direction);
    // Binds the part's sequence to this work's hit block; null when the key has no part.
    QorObjSeq* attachHitParamsToObjSeq(uint32_t partKey);
    void getFrozenBody(QorTWeakPointer<cWork>& out) const { out = freezing_.ice; }
    // The life record's score, added to the current save slot (never the boss rush's).
    void addDefeatScore();
    // Drops an item at the offset from the centre, by the drop table or the built-in rule.
    void dropItem(float offsetX, float offsetY);

    // Hits (defaults: the work takes hits and gives them as they come).
    virtual QorCo coFreezingBlinkWait(QorWorkBase::QorCoArgswaitProc& args);
    virtual bool isLifeZero();
    virtual bool isHurtBySpike(uint32_t spikeFlags);
    virtual cHitWork* getAttackSource();
    virtual int32_t getFrozenRenderPass();
    virtual bool canHitTarget(AttackInfo& info);
    virtual bool canHitInvincible(AttackInfo& info);
    virtual bool canHitGuard(AttackInfo& info);
    virtual bool canHitFrozen(AttackInfo& info);
    virtual bool canTakeDamage(DamageInfo& info);
    virtual bool canTakeDamageInvincible(DamageInfo& info);
    virtual bool canGuard(DamageInfo& info);
    virtual bool canTakeDamageFrozen(DamageInfo& info);
    virtual void onAttackContact(AttackInfo& info);
    virtual void onHitTarget(AttackInfo& info);
    virtual void onHitInvincible(AttackInfo& info);
    virtual void onHitGuard(AttackInfo& info);
    virtual void onHitFrozen(AttackInfo& info);
    // Subtracts the damage from the life, floored at 0 and, with a life record, limited to its
    // maximum.
    virtual void onDamage(DamageInfo& info);
    virtual void onDamageInvincible(DamageInfo& info);
    virtual void onGuard(DamageInfo& info);
    virtual void onDamageFrozen(DamageInfo& info);
    virtual void onFreezeStart();
    virtual void onFreezeBlink();
    virtual void onFreezeEnd();

    // Movement.
    virtual float getMaxSpeedX();
    virtual float getMaxSpeedY();
    virtual uint32_t getGravityType();
    virtual uint32_t getLowGravityType();
    virtual float getGravity();
    virtual uint32_t getIcyFrictionType();
    virtual float getFriction();
    // The flags of the first solid box of another work that contains pos; 0 when none.
    virtual uint32_t getMapCellFlags(const QorVec3& pos);
    virtual void updateMove();
    virtual QorVec3& getCenter(QorVec3& out);
    // How far inside the picture's edge the camera clamp (move flag 0x20) keeps the position: 0,
    // the position itself on screen.
    virtual float getCameraClampInset() const { return 0.0f; }
    virtual void onOutOfRange();

    // Moves by delta against the camera, the solid boxes of other works and the map's cells, and
    // sets the move's result bits; then the sink depth, gravity and friction.
    void moveWithCollision(QorVec3 delta);

    // Solid boxes that other works stand on, are pushed out of and ride along with. A box of an
    // existing key is replaced and keeps its riders.
    void addObjAdjust(const float box[4], uint32_t flags, uint32_t key);
    void removeObjAdjust(uint32_t key);
    void setObjAdjustActive(bool active, uint32_t key);
    // Where the solid boxes sit: the work's position, which is its place in its layer. A child
    // work whose position is relative to its parent gives its place in the layer instead.
    virtual QorVec3 getSolidBoxOrigin();

    // Probes: -1.0 when nothing is within reach.
    float findFloorY();
    float findCeilingY();
    float findWallLeftX();
    float findWallRightX();
    float findLedgeLeftX();
    float findLedgeRightX();
    uint32_t getFootCellFlags();
    void updateGroundFlag();
    // sideX, sideY each -1.0, 0.0 or 1.0.
    bool isMapFreeAtSide(float sideX, float sideY);
    // Straight down on ground, else the unit velocity (zero when it is too small to turn).
    QorVec3& getMoveDirection(QorVec3& out);

    void getTargetPoint(QorVec3& out, uint32_t index);
    OffsetPoint& getOffsetPoint(uint32_t id);
    void clearOffsetPoint();
    void flipMirrorX();

    void setAttackEnabled(bool enabled);
    bool isInvincible() const { return hits_.isInvincible(); }
    bool isFrozen() const { return freezing_.isFrozen(); }
    bool isOnGround() const { return movement_.isOnGround(); }
    // -1.0 facing left, else 1.0; likewise for y.
    float mirrorX() const { return movement_.mirrorX(); }
    float mirrorY() const { return movement_.mirrorY(); }
    // The body box centre from the position, the anchor ratios and the mirroring.
    QorVec3 getBoxCenter() const;
    HitParam::cHitParams* getHitParams() const { return hits_.params.get(); }
    // Starts the damage flash: add colour (1, 1, 1) on the sequence transform for 3 frames.
    void startFlash();

    // The parts of the work's state: its hits, its freezing, its solid boxes and its movement.
    cHitState& hits() { return hits_; }
    const cHitState& hits() const { return hits_; }
    cFreezeState& freezing() { return freezing_; }
    const cFreezeState& freezing() const { return freezing_; }
    cSolidBoxes& solids() { return solids_; }
    const cSolidBoxes& solids() const { return solids_; }
    cMoveState& movement() { return movement_; }
    const cMoveState& movement() const { return movement_; }

protected:
    QorCo postProc(QorTask::QorCoArgs& args);
    QorCo coObjAdjustUpdate(QorTask::QorCoArgs& args);
    // One frame of each.
    void hitWorkStep();
    void objAdjustStep();

    // The displacement after the solid boxes of other works that the move runs into; the boxes
    // stood on take this work as a rider.
    void pushOutOfSolidBoxes(QorVec3& v, const QorVec3& centre);
    void takeSpikeDamage(uint32_t number, const QorVec3& point);
    // Sink depth, gravity and friction after the position is settled.
    void afterMove();
    void addRider(QorObjAdjust& box);
    float findLedge(float direction);

    // The current map number for the map sheets: the current slot's stage, 15 without a slot.
    static uint32_t currentMapNumber();

private:
    // The conveyor push of the cells and boxes the body covers (x only).
    float getConveyorPush();
    // Where the body stands, looking through map at the cells and at the stage's solid boxes.
    cHitWorkProbe probeHere(const cHitWorkMap& map);
    // Both margins set and the position beyond them from the screen around the camera.
    bool isOutOfRange() const;
    // The contact records of attackers that touch no more (a player's also once they are old),
    // and the hit counts whose combo time has run out, go.
    void ageHitRecords(float dt);
    // The invincibility blink and the end of the damage flash.
    void blinkAndFlash();
    // A frame of a hit-stop: the parts stand still; a positive timer runs down.
    void holdForHitStop(float dt);
    // The sprite parts' animation time scale while a hit-stop holds them (0) and after (1).
    void setPartTimeScales(float scale);

    cHitState hits_;
    cFreezeState freezing_;
    cSolidBoxes solids_;
    cMoveState movement_;
};
