#pragma once
// The playable body, one per player. The same object plays every character: a switch only
// changes which character part is visible and which sheet the accessors read. Each frame its
// main coroutine registers it with the player registry, reads the pad into the button buffer,
// applies posted requests, keeps the timers, and lets a second player join or a lost partner
// catch up; exactly one action coroutine (group 128) owns movement and animation.
#include <cstdint>
#include <list>
#include <memory>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/body/CharacterIds.h"
#include "game/player/body/StairsSegment.h"
#include "game/player/body/cAttackRecordBlock.h"

namespace HudPopupMessage { class cManager; }

namespace PlBase {

class c2ndFloorObj;

class cBody : public cPlWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kCharacterCount = 8;
    static constexpr uint32_t kNoCharacter = 0xff;
    static constexpr uint32_t kButtonCount = 10;
    static constexpr uint32_t kAttackRecords = cAttackRecordBlock::kCount;

    // Game actions: indices of the button buffer.
    enum Button : uint32_t {
        kMenu = 0, kJump = 1, kAttack = 2, kSubWeapon = 3, kCharaChangeL = 4, kCharaChangeR = 5,
        kDash = 6, kHyoutan = 7, kDecide = 8, kCancel = 9,
    };

    // Common actions; 10 and above belong to the character: its dispatcher starts them or refuses.
    enum Action : uint32_t {
        kActionStay = 0, kActionCharaChange = 1, kActionDamage = 2, kActionDead = 3, kActionIntroStay = 4,
        kActionIntro = 5, kActionOutro = 6, kActionHyoutan = 7, kActionBlowAway = 8, kActionDemoSeq = 9,
        kActionAttack = 10, kActionChargeAttack = 11,
        // The sub-weapon selections 1 to 5 (getSubWeaponAction); each character arms them with its own
        // weapons.
        kActionSubWeapon1 = 12, kActionSubWeapon2 = 13, kActionSubWeapon3 = 14, kActionSubWeapon4 = 15,
        kActionSubWeapon5 = 16,
        // Down and Jump on the floor (Luvira's slide).
        kActionSlide = 17,
        // Up and Attack (Palvena's upper attack).
        kActionUpperAttack = 18,
        // Down in the air (Palvena's stomp).
        kActionAirDown = 19,
        // Down and Attack in the air (Pumble's stomp).
        kActionAirDownAttack = 20,
    };
    static constexpr uint32_t kSubWeaponSelections = 5;

    // Bits of actionFlags.
    enum ActionFlags : uint32_t {
        kActionFlagChargeFull = 0x1,  // the held charge is full: letting the button go releases it
        kActionFlagStompHit = 0x2,  // Palvena's stomp has landed: she bounces
        kActionFlagPumbleStompHit = 0x4,  // Pumble's stomp has landed
        kActionFlagIronBody = 0x8,  // Pumble's iron body is on
        kActionFlagChainHit = 0x10,  // Kessrin's enhanced first sub-weapon has landed: its explosion follows
    };

    enum StateFlags : uint32_t {
        kStateSquat = 0x1, kStateJump = 0x2, kStateDoubleJumpUsed = 0x4, kStateDoubleJumping = 0x8,
        kStateRun = 0x10, kStateDamage20 = 0x20, kStateDamage40 = 0x40, kStateStay100 = 0x100,
        kStateFloor800 = 0x800, kStateBatForm = 0x1000, kStateFloor2000 = 0x2000, kStateLeftHyoutan = 0x4000,
        kStateIntroFlag = 0x10000, kStateBlownAway = 0x20000, kStateBodyBox = 0x40000, kStateHasLanded = 0x100000,
        kStateNoCharge = 0x200000, kStateOrvick = 0x400000,
    };

    enum BodyFlags : uint8_t { kBodyIntro = 0x1, kBodyOutro = 0x2, kBodyOut = 0x4, kBodyDemo = 0x8 };

    // Request kinds of cPlWork::postRequest: a stick value, or a button press.
    static constexpr uint32_t kRequestStick = 0;
    static constexpr uint32_t kRequestButton = 1;

    // Part keys.
    static constexpr uint32_t kPartMask = 32;
    static constexpr uint32_t kPartCharge = 33;
    static constexpr uint32_t kPartChargeFull = 34;
    static constexpr uint32_t kPartPumbleOverlay = 39;

    struct AttackRecord {
        float power[3] = {1.0f, 1.0f, 1.0f};
        uint32_t hitBits = 0;
        uint32_t flags = 0;
        float interval = 30.0f;
    };

    // Holding the button from the start delay on charges; the full charge is released as the
    // action.
    struct ChargeRecord {
        uint32_t button;
        float fullTime;
        float startDelay;
        uint32_t action;
    };
    static const ChargeRecord kChargeRecord;

    // What changeAction's callers hand the common actions that take an argument.
    struct CharaChangeArgs {
        uint32_t character = 0;
        float speedX = 0.0f;  // the motion that the new character keeps
        float speedY = 0.0f;
        float accelY = 0.0f;
    };
    struct DamageArgs {
        uint8_t fromAttack = 0;  // the hit's special byte
        uint32_t attackFlags = 0;  // bit 3: silent and unavoidable
    };
    struct BlowAwayArgs {
        uint32_t dirFlags = 0;
        float speedX = 0.0f;
        float distance = 0.0f;
        float decel = 0.0f;  // magnitude of the braking
    };

    class QorCoArgscoActionCharaChange : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionCharaChange(const CharaChangeArgs& a) : args(a) {}
        CharaChangeArgs args;
    };
    class QorCoArgscoActionDamage : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionDamage(const DamageArgs& a) : args(a) {}
        DamageArgs args;
    };
    class QorCoArgscoActionIntroStay : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionIntroStay(bool hold) : holdUntilReleased(hold) {}
        bool holdUntilReleased;
    };
    class QorCoArgscoActionDemoBlowAway : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionDemoBlowAway(const BlowAwayArgs& a) : args(a) {}
        BlowAwayArgs args;
    };
    class QorCoArgscoActionDemoPlaySeq : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionDemoPlaySeq(uint32_t labelHash) : label(labelHash) {}
        uint32_t label;
    };

    // Demo commands of the events.
    enum DemoCommandKind : uint32_t {
        kDemoLeave = 1, kDemoIntroStay = 2, kDemoIntroHold = 3, kDemoIntroRelease = 4, kDemoOutro = 5,
        kDemoCharaChange = 6, kDemoLeaveHyoutan = 7, kDemoBlowAway = 8, kDemoDirection = 9, kDemoPlaySeq = 10,
        kDemoDamage = 11,
    };

    explicit cBody(int32_t playerIndex);
    ~cBody() override;

    bool main(QorContext& context, Stack& entry) override;

    // Demo control, used by events (the full demo command set comes with the event actions).
    bool canStartDemo() override;
    void setDemoMode(bool on) override;
    bool isDemoMode() override;
    void pushDemoCommand(const DemoCommand& command) override;
    bool hasDemoCommand() override;
    void onGetItem(int32_t itemKind) override;
    uint32_t currentActionId() const override { return actionId; }

    // Hits.
    bool isHurtBySpike(uint32_t spikeFlags) override;
    bool canHitTarget(AttackInfo& info) override;
    bool canTakeDamage(DamageInfo& info) override;
    void onHitTarget(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onHitFrozen(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onDamageInvincible(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;

    // Movement and physics that the characters refine.
    uint32_t getGravityType() override;
    uint32_t getLowGravityType() override;
    float getGravity() override;
    uint32_t getIcyFrictionType() override;
    float getFriction() override;
    uint32_t getMapCellFlags(const QorVec3& pos) override;
    void updateMove() override;

    // The attack-power item of the kind for the hit (1 first, 2 second, 3 later); 0 without a
    // character or for a kind that has none.
    float getAttackPower(uint32_t kind, int hit) const;
    static float getDifficultyDamageAdjust(uint32_t difficulty);
    static float getFinalEpisodeDamageBonus();

    // The character this player plays now (0xff none), read from the current slot.
    uint32_t getCharacter() const;
    // The pad of this player through its input focus; 0 / false without it.
    float getStickAxis(int axis) const;
    bool isButtonHeld(uint32_t action) const;
    float getWalkAccel();
    float getWalkSpeed();
    float getStairsWalkAccel();
    float getStairsWalkSpeed();
    float getRunAccel();
    float getRunSpeed();
    float getJumpSpeed();
    float getDoubleJumpSpeed();
    float getAttackLeadTime();
    float getAttackActiveTime();
    float getAttackRecoverTime();
    // The sword user in the dash play mode: dash, double jump and the charge attack.
    bool canDash() const;
    bool isKessrinEnhanced() const;
    bool isFinalStageAlone() const;
    void setFrontPlayer(bool front);
    QorObjSeq::QorPlayer* playCharacterAnim(uint32_t label);
    bool isWalkingAnim() const;
    float getWalkAnimTime() const;
    bool isOnFloor() const;
    bool isAirborne() const { return (stateFlags & (kStateJump | 0x1000u)) != 0; }
    static cBody* asValidBody(cBody* body);
    bool isCharacterOut() const { return (bodyFlags & kBodyOut) != 0; }
    bool isInactive() const;
    uint32_t findFreeShellKey(uint32_t first, uint32_t last);
    cWork* getShell(uint32_t key) const;
    void endShells();
    void updateBodyBoxes(bool keepWalkProbe);
    static void setJoinCandidate(cBody* body);
    static cBody* getJoinCandidate();
    bool canJoinSecondPlayer();
    // Takes on the player's current character afresh: its tables, its part and a clean state.
    void applyCharacter();
    void applyAttackTable();
    // What a shell fired with the records from `first` on hits with.
    AttackRecordRef attackRecordsFrom(uint32_t first) const { return AttackRecordRef{attackEntries, first}; }

    // Actions.
    bool changeAction(uint32_t actionId, const void* args = nullptr);
    bool requestCharacterChange(uint32_t character);
    bool requestIntroStay(bool hold);
    bool leaveTakenAction();
    bool requestDamage();
    bool requestBlowAway(uint32_t dirFlags, float speedX, float distance, float decel);
    uint32_t getSelectedSubWeaponCost() const;
    bool hasWeaponPoints() const;
    bool consumeWeaponPoints();
    bool consumeWeaponPointsAmount(uint32_t amount);
    uint32_t getSubWeaponAction() const;
    bool isSolidAt(const QorVec3& pos);
    bool isUnderLowCeiling();
    bool isInNarrowPlace();
    bool isOutsideOnewayStairs() const;
    bool tryEnterStairs(float stickY);
    bool canLeaveBatForm();
    bool canBeRescued() const;
    // The partner stands where a rider could not stand beside it.
    bool isCramped();
    void updateCharge();
    void updateMask();
    void endMask();
    bool isMaskActive() const;
    void updateRenderPasses();
    // The mech dog under a ceiling edge; his floor's label variant (ice, harmless spikes or
    // damaged floor).
    bool mustPumbleStaySquatting();
    uint32_t selectPumbleFloorLabel(uint32_t normal, uint32_t spike, uint32_t tank);
    void spawnAfterShadow();
    void refreshFaceIcons();
    // What every character's attack and sub-weapon actions do each frame: the stairs segment,
    // catching stairs, gravity and friction by where the body stands; then the squat bit,
    // chosen afresh (reevaluate) or only set on landing from an attack begun in the air.
    void updateActionPhysics();
    void updateAttackPosture(bool reevaluate, bool startedInAir);
    // The label by posture (stairs up or down, air, squat, stand) on the character's part, at
    // time frames into it when it starts; label 0 plays nothing.
    void playPostureAnim(uint32_t stand, uint32_t squat, uint32_t air, uint32_t stairsUp, uint32_t stairsDown,
                         float time);
    // Faces the stick's side while it is pushed.
    void turnToStick();
    // In the player's mask bit, for this player alone.
    void vibrate(float power, float frames) const;

    // Kessrin and his second form.
    bool startKessrinAction(uint32_t actionId);
    uint32_t getKessrinPostureKind() const;
    static uint32_t getKessrinTalismanFalloffHits();
    // The posture's label on another part than the character's.
    void playPostureAnimOnPart(uint32_t part, uint32_t stand, uint32_t squat, uint32_t air, uint32_t stairsUp,
                               uint32_t stairsDown, float time);
    // Luvira.
    bool startLuviraAction(uint32_t actionId);
    uint32_t getLuviraPostureKind() const;
    // Message 5 (a weapon point back) through the body's pop-up messages, when they live.
    void showWpRecoveryMessage();
    // Temrick: the attack and the four spells, which pay when they fire. Bit 0x400 of the state
    // dismisses the aura and the copy.
    static constexpr uint32_t kStateDismissShells = 0x400;
    bool startTemrickAction(uint32_t actionId);
    uint32_t getTemrickPostureKind() const;
    // While Temrick's copy lives the player is reported where the copy stands.
    bool hasCarrier() const;
    QorVec3* getCarriedPosition(QorVec3* out) const;
    // Drevan: the bats and the bat form. Bit 0x80000 of the state is on while the bat touches a
    // cell marked against flying.
    static constexpr uint32_t kStateNoFlight = 0x80000;
    bool startDrevanAction(uint32_t actionId);
    int getDrevanPostureKind() const;
    void updateBatNoFlight();
    void stopBatAtCeiling();
    // The floor a turn-back lands on, raised onto the other objects' solid boxes below the bat.
    float findTurnBackFloor(float floorY);

    HudPopupMessage::cManager* getPopupMessages() const;

    // The stance read back from the playing label: 1 squat, 2 air, 4 dead, else the character's
    // own answer.
    int getPostureKind();

    // Palvena: spear, stomp, song and thrown shards.
    bool startPalvenaAction(uint32_t id);
    void applyPalvenaAttackTable(float bonus);
    int getPalvenaPostureKind() const;

    // Orvick: guns, grenades, partisans, the cannon, the rapid trigger, the crawl and the wall.
    bool startOrvickAction(uint32_t id);
    void applyOrvickAttackTable(float bonus);
    int getOrvickPostureKind() const;
    void updateOrvickGroundMove(float localX, float localY);
    void updateOrvickWall(bool allowKick);
    void updateOrvickRapidTrigger();

    // Pumble: bite, stomp, iron body, hover, floor labels and the floors he breaks.
    bool startPumbleAction(uint32_t id);
    void applyPumbleAttackTable(float bonus);
    int getPumblePostureKind() const;
    void updatePumbleGroundMove(float localX, float localY);
    void updatePumbleIronBody();
    void endPumbleIronBody(bool withEffects);
    void updatePumbleParts();
    void showPumbleIntroFire();
    void explodePumbleOnDeath();
    void updatePumbleHover();
    void updatePumbleHoverMove();
    void checkPumbleBreakableFloor(bool landed);

    struct DamageCellArgs {
        uint16_t chip = 0;
        uint16_t cellX = 0;
        uint16_t cellY = 0;
        uint8_t stomp = 0;
        int32_t direction = 0;  // -1, +1 while a stomp spreads; 0 at its origin
        uint8_t first = 0;      // plays the crack sound
    };
    class QorCoArgscoPumbleDamageCellWrite : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoPumbleDamageCellWrite(const DamageCellArgs& a) : args(a) {}
        DamageCellArgs args;
    };
    static constexpr uint32_t kGroupDamageCell = 0x60;

    // Own fields.
    uint8_t bodyFlags = 0;
    float buttonBuffer[kButtonCount] = {};
    float stickX = 0.0f;
    float stickY = 0.0f;
    uint8_t dashDoubleTap = 0;
    uint8_t onStairs = 0;
    StairsSegment stairsSegment;
    uint32_t actionId = 0;
    uint32_t jumpCharacter = 0;
    float jumpGravity = 0.0f;
    float hoverTime = 0.0f;
    float attackCooldown = 0.0f;
    float stompLockTimer = 0.0f;
    float stateTime = 0.0f;
    uint32_t renderPass = 19;
    uint32_t stateFlags = 0;
    QorTWeakPointer<cWork> carrier;
    QorTWeakPointer<cWork> burningShell;
    QorTWeakPointer<c2ndFloorObj> secondFloor;
    uint32_t actionFlags = 0;
    float maxLifeValue = 1.0f;
    uint32_t reserved = 0;
    AttackRecord attackTable[kAttackRecords];
    // The hit entries of attackTable, shared with the shells this body fires.
    cAttackRecordBlock::Ptr attackEntries = std::make_shared<cAttackRecordBlock>();
    HitParam::DefenceEntry defence;
    float damageDirection = 0.0f;
    float changeInvincibleTimer = 0.0f;
    float maskTime = 0.0f;
    float chargeTime = 0.0f;
    float ironBodyTime = 0.0f;
    float rapidTriggerTime = 0.0f;
    const ChargeRecord* chargeRecord = nullptr;
    std::list<DemoCommand> demoCommands;
    QorTWeakPointer<HudPopupMessage::cManager> popupMessages;
    // The terrain box's collision mask and probe word, as the registry copies them.
    uint32_t boxProbeWord = 0x30003;
    uint32_t boxMask = 0;

protected:
    // The current character's dispatcher of ids 10 and above, and the starter of the common
    // actions 1-9 that take the body over; both refuse until those actions exist.
    virtual bool dispatchCharacterAction(uint32_t id, uint32_t character);
    virtual bool startTakenAction(uint32_t id, const void* args);
    // The characters' own per-frame updates and floor movement; nothing for the characters
    // whose actions have not been given theirs.
    virtual void updateBatForm();
    virtual void updatePumble();
    virtual void updatePumbleLanding(bool landed);
    virtual void updateOrvick();
    // True when the character moved the body on the floor itself (the mech dog does; the
    // others walk as the stay action does).
    virtual bool moveOnFloor(float localX, float localY);
    virtual void updateOrvickAir();

private:
    // The marks that a landed hit or guarded hit leaves on the characters' actions: Kessrin's
    // chain and both stomps' bounce.
    void markLandedHit(uint32_t character);
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coPostUpdate(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
    QorCo coActionCharaChange(QorCoArgscoActionCharaChange& args);
    QorCo coActionDamage(QorCoArgscoActionDamage& args);
    QorCo coActionDead(QorCoArgscoActionDamage& args);
    QorCo coActionHyoutan(QorTask::QorCoArgs& args);
    QorCo coActionIntroStay(QorCoArgscoActionIntroStay& args);
    QorCo coActionIntro(QorTask::QorCoArgs& args);
    QorCo coActionOutro(QorTask::QorCoArgs& args);
    QorCo coActionDemoBlowAway(QorCoArgscoActionDemoBlowAway& args);
    QorCo coActionDemoPlaySeq(QorCoArgscoActionDemoPlaySeq& args);
    QorCo coDemoProc(QorTask::QorCoArgs& args);
    QorCo coActionDrevanAttack(QorTask::QorCoArgs& args);
    QorCo coActionDrevanSubWeapon00(QorTask::QorCoArgs& args);
    QorCo coActionDrevanBatDisable(QorTask::QorCoArgs& args);
    QorCo coDrevanBatUp(QorTask::QorCoArgs& args);
    QorCo coDrevanBatDash(QorTask::QorCoArgs& args);
    // The bat form's steps: entering it, the ceiling its rise stops under, and the flight, each
    // frame steered by the stick across and up or down, with the climb and the dash as its moves.
    void enterBatForm();
    float findBatCeiling();
    QorCo coDrevanBatFlight(QorTask::QorCoArgs& args);
    bool isBatCornerBlocked();
    void steerBatX();
    void steerBatY();
    // The bat coasting to a stop across; the dash's step up onto a ledge or under a low ceiling.
    void coastBatX();
    void stepBatDash();
    // Temrick's actions; the whip user's attack is his too, with its own cue.
    class QorCoArgscoWhipAttack : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoWhipAttack(uint32_t c) : cue(c) {}
        uint32_t cue;
    };
    QorCo coWhipAttack(QorCoArgscoWhipAttack& args);
    class QorCoArgscoTemrickSpell : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoTemrickSpell(uint32_t a) : action(a) {}
        uint32_t action;
    };
    QorCo coTemrickSpell(QorCoArgscoTemrickSpell& args);
    void fireTemrickSpell(uint32_t action, uint32_t copyKind);
    QorCo coActionTemrickAttack(QorTask::QorCoArgs& args);
    QorCo coActionTemrickSubWeapon00(QorTask::QorCoArgs& args);
    QorCo coActionTemrickSubWeapon01(QorTask::QorCoArgs& args);
    QorCo coActionTemrickSubWeapon02(QorTask::QorCoArgs& args);
    QorCo coActionTemrickSubWeapon03(QorTask::QorCoArgs& args);
    QorCo coActionLuviraAttack(QorTask::QorCoArgs& args);
    QorCo coActionLuviraSliding(QorTask::QorCoArgs& args);
    QorCo coActionLuviraSubWeapon00(QorTask::QorCoArgs& args);
    QorCo coActionLuviraSubWeapon01(QorTask::QorCoArgs& args);
    QorCo coActionLuviraSubWeapon02(QorTask::QorCoArgs& args);
    QorCo coActionLuviraSubWeapon03(QorTask::QorCoArgs& args);
    // One frame of the dagger's, the swords' or the scythe's throw (the actions of sub-weapons
    // 1, 2 and 4); true once the action has ended.
    bool luviraThrowFrame(uint32_t action, uint32_t& phase, float& elapsed);
    class QorCoArgscoLuviraThrow : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoLuviraThrow(uint32_t a) : action(a) {}
        uint32_t action;
    };
    QorCo coLuviraThrow(QorCoArgscoLuviraThrow& args);
    QorCo coActionKessrinAttack(QorTask::QorCoArgs& args);
    // The three-step slash: which slash runs, its phase (lead, active, recover) and times, and
    // the presses that ask for the next slash or a sub-weapon. One frame of each slash at a time,
    // true once the action has ended.
    enum KessrinSlash : uint32_t { kFirstSlash, kSecondSlash, kThirdSlash };
    struct KessrinSlashes {
        KessrinSlash step = kFirstSlash;
        uint32_t phase = 0;
        float elapsed = 0.0f, lead = 0.0f, active = 0.0f, recover = 0.0f;
        bool grounded = false, secondRequested = false, thirdRequested = false, subWeaponRequested = false;
    };
    void setSlashTimes(KessrinSlashes& s, const char* prefix);
    void beginSlash(KessrinSlashes& s, KessrinSlash step, const char* prefix);
    bool firstSlashFrame(KessrinSlashes& s);
    bool secondSlashFrame(KessrinSlashes& s);
    bool thirdSlashFrame(KessrinSlashes& s);
    QorCo coActionKessrinAnotherAirAttack(QorTask::QorCoArgs& args);
    QorCo coActionKessrinAirRollingAttack(QorTask::QorCoArgs& args);
    QorCo coActionKessrinChargeAttack(QorTask::QorCoArgs& args);
    QorCo coActionKessrinSubWeapon00(QorTask::QorCoArgs& args);
    QorCo coActionKessrinSubWeapon01(QorTask::QorCoArgs& args);
    QorCo coActionKessrinSubWeapon02(QorTask::QorCoArgs& args);
    // The double jump an action allows in the air; true when the body jumped. With forwardPose
    // the jump's forward pose replaces the action's posture from then on.
    bool tryActionDoubleJump(bool forwardPose);
    // Stops the action groups and starts the body's action coroutine.
    template <auto Method>
    bool startCharacterAction() {
        switchAction<Method>(this);
        return true;
    }
    // Runs the front demo command; true once it is done.
    bool runDemoCommand(const DemoCommand& command, bool started);
    // The frame's waits of the common actions.
    QorCoCall waitFrames(float frames);
    bool isCharacterAnimEnded() const;
    void playVoice(uint32_t cue, uint32_t bank);
    void playDamageVoice();
    void steamOnIce(bool& steaming, float& timer);
    void setWorldFrozen(bool frozen);
    void readButtons();
    void applyRequests();
    void updateTimers();
    void playLandingSound();
    void catchUpWithPartner();
    void joinSecondPlayer();
    void placeAtPartner(cBody& partner);
    cBody* otherBody() const;
    // The stay action's steps; true when the stay ends.
    bool stayStairs(float& localX, float& localY, float& walkAnimTime);
    bool stayFloor(float& localX, float& localY);
    void enterStairsFromFloor(float& localX, float& localY);
    void stayAir(float localX, float localY);
    bool stayButtons(float localX, float localY);
    void walk(float localX, float maximum, float accel, uint32_t label);
    void startLabel(uint32_t label);
    // Leaves the ground at the vertical speed, sideways with the stick.
    void launch(float localX, float speed, bool keepStillTrack);

    HitParam::LifeRecord lifeRecord_;
    // Frame-to-frame memory of the main coroutine.
    bool wasOnFloor_ = true;
    float lastY_ = 0.0f;
    // Whether the running demo command still waits for its end.
    bool demoWaits_ = false;

    // Palvena's actions.
    QorCo coActionPalvenaAttack(QorTask::QorCoArgs& args);
    QorCo coActionPalvenaUpperAttack(QorTask::QorCoArgs& args);
    QorCo coActionPalvenaStompAttack(QorTask::QorCoArgs& args);
    QorCo coActionPalvenaSubWeapon00(QorTask::QorCoArgs& args);
    QorCo coActionPalvenaSubWeapon01(QorTask::QorCoArgs& args);
    QorCo coActionPalvenaSubWeapon02(QorTask::QorCoArgs& args);
    QorCo coActionPalvenaSubWeapon03(QorTask::QorCoArgs& args);
    QorCo coActionPalvenaSubWeapon04(QorTask::QorCoArgs& args);
    class QorCoArgscoPalvenaThrow : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoPalvenaThrow(uint32_t id) : action(id) {}
        uint32_t action;
    };
    // The seed, thunder and wind throws share one scheme.
    QorCo coPalvenaThrow(QorCoArgscoPalvenaThrow& args);
    // Hyoutan or a character switch out of a stomp or a lance jump; true when one started.
    bool palvenaLeaveAir();
    // Orvick's actions.
    QorCo coActionOrvickAttack(QorTask::QorCoArgs& args);
    QorCo coActionOrvickRapidAttack(QorTask::QorCoArgs& args);
    QorCo coActionOrvickSubWeapon00(QorTask::QorCoArgs& args);
    QorCo coActionOrvickSubWeapon01(QorTask::QorCoArgs& args);
    QorCo coActionOrvickSubWeapon02(QorTask::QorCoArgs& args);
    QorCo coActionOrvickSubWeapon03(QorTask::QorCoArgs& args);
    // Plays the phase's wall or posture label at the phase time.
    void playOrvickPhase(uint32_t wall, uint32_t stand, uint32_t crawl, uint32_t air, uint32_t up, uint32_t down,
                         float time);
    void fireOrvickShot(const QorVec3& offset, uint32_t record);
    // Pumble's actions.
    QorCo coActionPumbleAttack(QorTask::QorCoArgs& args);
    QorCo coActionPumbleStompAttack(QorTask::QorCoArgs& args);
    QorCo coActionPumbleSubWeapon00(QorTask::QorCoArgs& args);
    QorCo coPumbleDamageCellWrite(QorCoArgscoPumbleDamageCellWrite& args);
    void startDamageCell(const DamageCellArgs& args);
};

// The burning aura's power for the player of the work; 0 when that player has no character.
// Guards compare it with their life: an aura that would kill them burns through the guard.
float getTemrickBurningPower(const cWork* work);

}  // namespace PlBase
