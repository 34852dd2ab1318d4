#pragma once
// The stage boss (type 24): one class for a group of cooperating works led by the body. The body
// enters, threatens, flies its figure eight firing three-way volleys and ordering arm throws,
// covers its face for its one beam, fights on enraged and explodes. The head, the two wings, the
// four arms, the effects and the beam and lightning shells read the body's flag word every frame
// and follow it; the part type of the creation record says which part a work plays.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"
#include "game/shooting/cShootingEnemy.h"

class cShootingEnemy12 : public cShootingEnemy {
public:
    using SPtr = QorTSharedPointer<cShootingEnemy12>;

    enum PartType : uint32_t {
        kBody = 0,
        kHead = 1,
        kWingLeft = 2,
        kWingRight = 3,  // mirrored
        kInArm = 4,
        kInArmMirrored = 5,
        kOutArm = 6,
        kOutArmMirrored = 7,
        kBodyEffect = 8,
        kArmEffect = 9,
        kBeamShell = 10,
    };

    enum Flag : uint32_t {
        kFlagInitialised = 0x1,
        kFlagInitPending = 0x2,
        kFlagDying = 0x4,
        kFlagFightStarted = 0x8,
        kFlagFaceShown = 0x20,
        kFlagArmsOut = 0x40,
        kFlagThreat = 0x80,
        kFlagBeamPhase = 0x100,
        kFlagBeamOmen = 0x200,
        kFlagBeamFiring = 0x400,
        kFlagMoving = 0x800,
        kFlagTurned = 0x1000,
        kFlagAttached = 0x2000,
        kFlagAtTarget = 0x4000,
        kFlagThrow = 0x8000,
        kFlagBeamAvailable = 0x10000,
        kFlagEnraged = 0x20000,
        kFlagAimedNext = 0x40000,
        kFlagFaceCovered = 0x80000,
    };

    // Indices of the label table; kNoAnim names none.
    enum Anim : uint32_t {
        kDemoAppear = 0,
        kDemoBodyAction = 1,
        kDemoBodyActionEnd = 2,
        kDemoHandAction = 3,
        kBodyStay = 4,
        kHeadStay = 5,
        kWingStay = 6,
        kBodyBeamShot = 7,
        kBodyEff = 8,
        kHeadBeamStandby = 9,
        kHeadBeamShot = 10,
        kHeadBeamShotEnd = 11,
        kWingBeamStandby = 12,
        kWingBeamShot = 13,
        kWingFold = 14,
        kWingFoldEnd = 15,
        kDemoHeadCover = 16,
        kHandStay = 17,
        kHandShotStandby = 18,
        kHandShot = 19,
        kHandHoldStandby = 20,
        kHandHold = 21,
        kHandEff = 22,
        kDeadStart = 23,
        kDead = 24,
        kBlitz1Start = 25,
        kBeamStart = 31,
        kBeam = 32,
        kBeamEnd = 33,
        kNoAnim = 34,
    };
    static constexpr uint32_t kLabelCount = 34;

    static constexpr uint32_t kGroupPlace = 31;
    static constexpr uint32_t kGroupBeam = 33;
    static constexpr uint32_t kGroupSeq = 34;
    static constexpr uint32_t kGroupBeamSound = 35;
    static constexpr int32_t kNoPlayer = 2;

    struct cLocalParams {
        cLocalParams() = default;
        // Hides and ends the wings and arms still linked, then drops every link.
        virtual ~cLocalParams();
        uint32_t flags = kFlagInitPending;
        uint32_t anim = kNoAnim;
        QorTWeakPointer<cShootingEnemy12> body;
        QorTWeakPointer<cShootingEnemy12> wings[2];
        QorTWeakPointer<cShootingEnemy12> inArms[2];
        QorTWeakPointer<cShootingEnemy12> outArms[2];
        float speedFactor = 0.0f;
        float phase = 0.0f;
        QorVec3 homeOffset;
        QorVec3 targetOffset;
        float positionRate = 1.0f;
        float beamBlend = 0.0f;
        int32_t targetPlayer = kNoPlayer;
        uint32_t itemPlayer = 0;
        float enragedVolleys = 0.0f;
    };

    cShootingEnemy12();
    ~cShootingEnemy12() override;

    // The whole group of thirteen works; the body is returned.
    static cShootingEnemy12* create(const cShootingEnemyCreateParam& param);
    static void addResources(std::vector<QorKEMString>& sequences, int32_t type, int32_t variant);
    static cShootingEnemy12* createArmEffect(cShootingEnemy12* arm);
    // Variant 0 the beam, 1 to 4 the lightning shells.
    static cShootingEnemy12* createBeamShell(int32_t variant, cShootingEnemy12* body);
    // The label name hash and the index that follows it on its own (kNoAnim: none).
    static uint32_t labelHash(uint32_t index);
    static uint32_t nextAnim(uint32_t index);
    // A tuning entry of page 1, or of page 2.
    static float getParam(const char* entry, bool page2);
    static float getArmThrowCycle();
    // The phase of a path within [0, period): one floating remainder, the period read as at least
    // 1, so that no period divides by zero or keeps the wrap from ending.
    static float wrapPhase(float phase, float period);
    // 0 and every value above 10 make a body.
    static uint32_t partOf(uint32_t partType) { return partType == 0 || partType > 10 ? kBody : partType; }

    // The label of the index, unless it is the one last started.
    void playAnim(uint32_t index);
    void dropItem(const QorVec3& at);
    void breakArm();
    bool isBattleReady() override { return (local_->flags & kFlagFightStarted) != 0; }
    bool isBeamConditionMet();
    // One volley of three; the frames to the next.
    float fireThreeWay();

    void onHitGuard(AttackInfo& info) override { cHitWork::onHitInvincible(info); }
    void onHitFrozen(AttackInfo& info) override { cHitWork::onHitTarget(info); }
    void onDamage(DamageInfo& info) override;
    void createDeathEffect(DamageInfo&) override {}
    void onDeath(DamageInfo& info) override;

    cLocalParams& local() { return *local_; }
    uint32_t part() const { return partOf(createParam().partType); }
    cShootingEnemy12* bodyWork() const { return local_->body.get(); }
    // The flag word every member follows: the body's (0 once it has gone).
    uint32_t bodyFlags() const;
    bool mirrored() const { return (movement().directionFlags & 1u) != 0; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateSeq(QorTask::QorCoArgs& args);
    QorCo co_updateBody(QorTask::QorCoArgs& args);
    QorCo co_updateBodyPos(QorTask::QorCoArgs& args);
    QorCo co_entry(QorTask::QorCoArgs& args);
    QorCo co_updateBeam(QorTask::QorCoArgs& args);
    QorCo co_die(QorTask::QorCoArgs& args);
    QorCo co_dieEffect(QorTask::QorCoArgs& args);
    class QorCoArgsco_subPosRate : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsco_subPosRate(float d) : duration(d) {}
        float duration;
    };
    QorCo co_subPosRate(QorCoArgsco_subPosRate& args);
    class QorCoArgsco_changeMovePtn : public QorTask::QorCoArgs {
    public:
        QorCoArgsco_changeMovePtn(uint8_t t, float d) : target(t), duration(d) {}
        uint8_t target;
        float duration;
    };
    QorCo co_changeMovePtn(QorCoArgsco_changeMovePtn& args);
    QorCo co_updateHead(QorTask::QorCoArgs& args);
    QorCo co_updateHeadPos(QorTask::QorCoArgs& args);
    QorCo co_updateWing(QorTask::QorCoArgs& args);
    QorCo co_updateWingPos(QorTask::QorCoArgs& args);
    QorCo co_armEntry(QorTask::QorCoArgs& args);
    QorCo co_updateInArm(QorTask::QorCoArgs& args);
    QorCo co_updateInArmPos(QorTask::QorCoArgs& args);
    QorCo co_updateOutArm(QorTask::QorCoArgs& args);
    QorCo co_updateOutArmPos(QorTask::QorCoArgs& args);
    QorCo co_updateEffects(QorTask::QorCoArgs& args);
    QorCo co_updateBeamShell(QorTask::QorCoArgs& args);
    QorCo co_updateBeamShellDeadCheck(QorTask::QorCoArgs& args);
    QorCo co_updateBeamShellPos(QorTask::QorCoArgs& args);
    QorCo co_updateBeamShellBlitzCtrl(QorTask::QorCoArgs& args);
    QorCo co_updateBeamSound(QorTask::QorCoArgs& args);

protected:
    void startInitialize() override;

private:
    // A member of the group under root 4: the record with its part type, linked to its body.
    static cShootingEnemy12* createPart(const cShootingEnemyCreateParam& record, uint32_t partType, cShootingEnemy12* body);
    // Whether the body exists with every flag of set and none of clear: the waits of the members
    // go on while this holds.
    bool bodyHolds(uint32_t set, uint32_t clear) const;
    QorCoCall waitFor(float frames);
    void playCues(std::initializer_list<std::pair<uint32_t, uint16_t>> cues);
    void follow(const QorVec3& at);
    // Shown and in the hit tests, or neither.
    void setPresent(bool on);

    std::unique_ptr<cLocalParams> local_;
};
