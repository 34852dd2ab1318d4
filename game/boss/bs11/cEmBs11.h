#pragma once
// The rabbit head: a head on a neck of fourteen segments that the final boss summons and commands.
// The boss never drives a head itself: it writes command bits into the head's request word and
// reads the head's state word; the head's own coroutines serve the bits, move the control points
// of its chain and report back. The head takes the boss's sheets and hit records through the boss
// and falls back to the fourth battle's sheets without one.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs11/EmBs11ObjLink.h"
#include "game/framework/work/cEmWork.h"

class cBs11_Base;
class cEsh_Base;

class cEmBs11 : public cEmWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEmBs11>;

    class cPartsBase;
    class cBody;
    class cHit;

    // While the head is frozen: the footing under it, removed with the record.
    class cFreezingInfo : public QorObject {
    public:
        using SPtr = QorTSharedPointer<cFreezingInfo>;
        ~cFreezingInfo() override;
        QorTWeakPointer<cWork> footing;
    };

    // The creation record the boss fills.
    struct cCreateParam {
        cBs11_Base* boss = nullptr;
        QorVec3 position;
        int32_t params[4] = {1, 0, 0, 0};  // 0: 1 starts retracted and hittable; 1: the facing
        int32_t drawLayer = 0;
    };

    // State word values.
    enum State : int32_t {
        kStateCancel = 0, kStateStay = 1, kStateDead = 2, kStateRevivalWait = 3, kStateFrozen = 4,
        kStateFreezingEnd = 5, kStateRevival = 6, kStateAssault = 7, kStateAssaultReady = 8,
        kStateAssaultResist = 9, kStateAssaultCharge = 10, kStateFlameRadiation = 11, kStateSlam = 12,
        kStateShockWave = 13, kStateBiting = 14, kStateEnergy = 15, kStateJavelin = 16,
        kStateDamageDefMove = 17, kStateApp = 18, kStateRoar = 19, kStateExit = 20, kStateNotice = 21,
    };

    // Request word bits.
    enum Request : uint32_t {
        kReqPending = 1u << 0, kReqCancel = 1u << 1, kReqApp = 1u << 2, kReqRoar = 1u << 3, kReqExit = 1u << 4,
        kReqRevive = 1u << 5, kReqAssault = 1u << 6, kReqFlame = 1u << 7, kReqSlam = 1u << 8,
        kReqShockWave = 1u << 9, kReqBiting = 1u << 10, kReqEnergy = 1u << 11, kReqJavelin = 1u << 12,
        kReqDamageDefMove = 1u << 13, kReqNoticeShot = 1u << 14, kReqNoticeDamage = 1u << 15,
        kReqAssaultGo = 1u << 16, kReqRelease = 1u << 17, kReqDead = 1u << 18, kReqFullRevival = 1u << 19,
        kReqOnStage = 1u << 20, kReqRevivalWait = 1u << 21, kReqKnockBackOnly = 1u << 22, kReqStone = 1u << 23,
        kReqTempExit = 1u << 24, kReqTempExitRunning = 1u << 25, kReqHittable = 1u << 26,
    };

    // Commands of requestAction, by value; the table beside requestAction gives each one's bits.
    enum Command : int32_t {
        kCmdCancel = 0, kCmdApp = 1, kCmdRoar = 2, kCmdExit = 3, kCmdFullRevival = 4, kCmdRevive = 5,
        kCmdAssault = 6, kCmdFlame = 7, kCmdSlam = 8, kCmdShockWave = 9, kCmdBiting = 10, kCmdEnergy = 11,
        kCmdJavelin = 12, kCmdDamageDefMove = 13, kCmdNoticeShot = 14, kCmdNoticeDamage = 15,
        kCmdAssaultGo = 16, kCmdRelease = 17, kCmdKnockBackOnly = 18, kCmdStoneOn = 19, kCmdStoneOff = 20,
        kCmdTempExit = 21, kCmdTempExitEnd = 22,
    };

    static constexpr int32_t kSceneLayer = 10;
    static constexpr uint32_t kRenderPass = 16;
    static constexpr uint32_t kSegmentCount = 15;
    static constexpr uint32_t kGroupCheck = 96;
    static constexpr uint32_t kGroupTempExit = 385;
    static constexpr uint32_t kGroupAssaultSound = 321;
    static constexpr uint32_t kGroupFireSound = 321;

    // A pose: control points 0 to 3.
    using Pose = QorVec3[4];
    static const Pose kPoseHome, kPoseRaised, kPoseSlam, kPoseShockWave, kPoseBite, kPoseEnergyLow, kPoseExit;

    class QorCoArgscoAction_Notice_SeqPlay : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoAction_Notice_SeqPlay(uint32_t label) : animLabel(label) {}
        uint32_t animLabel;
    };
    class QorCoArgscoUpdate_MovePos : public QorTask::QorCoArgs {
    public:
        QorCoArgscoUpdate_MovePos(const Pose* target, float frames, uint8_t x, uint8_t y)
            : pose(target), duration(frames), xFlag(x), yFlag(y) {}
        const Pose* pose;
        float duration;
        uint8_t xFlag;
        uint8_t yFlag;
        // Set by the move itself: its curve.
        float (*curve)(float) = nullptr;
    };
    using QorCoArgscoUpdate_MovePos_Linear = QorCoArgscoUpdate_MovePos;
    using QorCoArgscoUpdate_MovePos_EaseOut = QorCoArgscoUpdate_MovePos;
    using QorCoArgscoUpdate_MovePos_EaseOutIn = QorCoArgscoUpdate_MovePos;
    class QorCoArgscoUpdate_Move : public QorTask::QorCoArgs {
    public:
        QorCoArgscoUpdate_Move(int32_t point, const QorVec3& by, float frames, int32_t curveX, int32_t curveY)
            : index(point), displacement(by), duration(frames), curveTypeX(curveX), curveTypeY(curveY) {}
        int32_t index;
        QorVec3 displacement;
        float duration;
        int32_t curveTypeX;
        int32_t curveTypeY;
    };
    class QorCoArgscoUpdate_HeadAngle_Rot : public QorTask::QorCoArgs {
    public:
        QorCoArgscoUpdate_HeadAngle_Rot(float degrees, float frames) : target(degrees), duration(frames) {}
        float target;
        float duration;
    };

    cEmBs11(const QorVec3& pos, int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t layer);
    ~cEmBs11() override;

    static void initCreateParams(cCreateParam& out);
    // A new head in scene layer 10, linked to the record's boss.
    static cEmBs11* create(const cCreateParam& param);
    void linkToBoss(const cCreateParam& param);

    // Commands of the boss, the events and the allies.
    void requestAction(int32_t command);
    bool isState(int32_t state) const;
    bool isWaitingState() const;
    QorVec3& getLeadPartOffset(QorVec3& out) const;
    QorVec3& getLeadPartPos(QorVec3& out) const;
    QorVec3 getLeadPartOffsetBy(float dx, float dy) const;
    QorVec3 getLeadPartPosBy(float dx, float dy) const;
    int32_t getLookVariant() const;
    void clearRequests();

    // The boss's records and sheets; null or the default titles without a boss.
    cBs11_Base* getBoss() const;
    const HitParam::LifeRecord* getBossLifeRecord(int32_t id) const;
    const HitParam::AttackEntry* getBossAttackRecord(int32_t id) const;
    const HitParam::DefenceEntry* getBossDefenceRecord() const;
    uint32_t getParamSheetHead() const;
    uint32_t getParamSheetDeadAssault() const;
    uint32_t getParamSheetAttack00() const;
    uint32_t getParamSheetShockWave() const;
    uint32_t getParamSheetAttack01() const;
    uint32_t getParamSheetAttack02() const;
    bool isBossHoldingHeads() const;
    bool isHitEnabled() const;

    // Kinds above 9 do nothing.
    void playHeadAnim(int32_t kind);
    // The head sprite's animation has played out, or there is none.
    bool isHeadAnimOver() const;
    // The stay look of the current variant, as kind 0.
    void playStayLook() { playHeadAnim(0); }
    // The label, or its "_stone" sibling in the stone look.
    void playStoneVariant(uint32_t label, uint32_t stoneLabel);
    static int32_t angleToBucket(int32_t previousBucket, float angle);
    static bool lookHeadSegment(EmBs11::ObjLink::cLook& out, cWork* object, EmBs11::ObjLink::cData* segment);
    static bool lookBodySegment(EmBs11::ObjLink::cLook& out, cWork* object, EmBs11::ObjLink::cData* segment);
    static bool lookJointSegment(EmBs11::ObjLink::cLook& out, cWork* object, EmBs11::ObjLink::cData* segment);

    // Sounds.
    void playSeTackle();
    void playSeMove();
    void playSeRoar();
    void playSeBiteStandby();
    void playSeDeadAssault();
    void playSeDead();
    void playSeChargeFire();
    void playSeFireShot();
    void playSeSlamRaise();
    void playSeSlamSwing();
    void playSeSlamImpact();
    void playSeChargeShock();
    void playSeBite();

    QorCo coFreezingBlinkWait(QorWorkBase::QorCoArgswaitProc& args) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onDead() override;
    void onDeadFrozen() override;

    QorTWeakPointer<cBs11_Base> boss;
    QorTWeakPointer<cBody> body;
    QorTWeakPointer<cEsh_Base> heldShells[2];
    uint32_t requestFlags = 0;
    int32_t stateWord = kStateStay;
    int32_t subState = 0;
    int32_t lastAction = kStateStay;
    int32_t repeatCount = 0;
    EmBs11::ObjLink::cControl::SPtr chainControl;
    cFreezingInfo::SPtr freezingInfo;
    float stoneReturnTimer = 0.0f;
    int32_t headAnimKind = 0;

    // The permanent coroutines and the actions; public for the battles' scripts and the tests.
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coCheck(QorTask::QorCoArgs& args);
    QorCo coPost(QorTask::QorCoArgs& args);
    QorCo coAction_Stay(QorTask::QorCoArgs& args);
    QorCo coAction_Cancel(QorTask::QorCoArgs& args);
    QorCo coAction_Dead(QorTask::QorCoArgs& args);
    QorCo coAction_RevivalWait(QorTask::QorCoArgs& args);
    QorCo coAction_App(QorTask::QorCoArgs& args);
    QorCo coAction_Roar(QorTask::QorCoArgs& args);
    QorCo coAction_Exit(QorTask::QorCoArgs& args);
    QorCo coAction_Revival(QorTask::QorCoArgs& args);
    QorCo coAction_DeadAssault(QorTask::QorCoArgs& args);
    QorCo coAction_FreezingEnd(QorTask::QorCoArgs& args);
    QorCo coAction_Damage_DefMove(QorTask::QorCoArgs& args);
    QorCo coAction_Notice_SeqPlay(QorCoArgscoAction_Notice_SeqPlay& args);
    QorCo coUpdate_MovePos_Linear(QorCoArgscoUpdate_MovePos& args);
    QorCo coUpdate_MovePos_EaseOut(QorCoArgscoUpdate_MovePos& args);
    QorCo coUpdate_MovePos_EaseOutIn(QorCoArgscoUpdate_MovePos& args);
    QorCo coUpdate_Move(QorCoArgscoUpdate_Move& args);
    QorCo coUpdate_HeadAngle_Rot(QorCoArgscoUpdate_HeadAngle_Rot& args);
    QorCo coUpdate_MoveShake(QorTask::QorCoArgs& args);
    QorCo coUpdate_TemporaryExit(QorTask::QorCoArgs& args);
    QorCo coUpdate_Dead_Footing(QorTask::QorCoArgs& args);
    QorCo coUpdate_DeadAssault_Footing(QorTask::QorCoArgs& args);
    QorCo coUpdate_HitParam(QorTask::QorCoArgs& args);
    QorCo coSub_Check_ActionCancel(QorTask::QorCoArgs& args);
    QorCo coPlaySound_BS11_QUAKE(QorTask::QorCoArgs& args);
    // The six attacks, started by stay from request bits 7 to 12.
    QorCo coAction_FlameRadiation(QorTask::QorCoArgs& args);
    QorCo coAction_Slam(QorTask::QorCoArgs& args);
    QorCo coAction_ShockWave(QorTask::QorCoArgs& args);
    QorCo coAction_Biting(QorTask::QorCoArgs& args);
    QorCo coAction_Energy(QorTask::QorCoArgs& args);
    QorCo coAction_Javelin(QorTask::QorCoArgs& args);
    QorCo coPlaySound_BS11_RABBIT_FIRE_SHOT(QorTask::QorCoArgs& args);

private:
    // Sets the state and counts a repeat of the same action.
    void enterState(int32_t state);
    // Stops the action groups and starts coAction_Stay.
    void finish();
    float headParam(uint32_t sheet, uint32_t name) const;
    // The pose family, along the curve of the record.
    QorCo movePos(QorCoArgscoUpdate_MovePos& args);
    // Moves control points 1 to 3 onto the neck before an ease-out-in move.
    void reseatPoints(bool x, bool y);
    cWork* makeFooting(int32_t kind, const QorVec3& at);
    // A pad rumble for every player alive, as the head's moves give it.
    static void vibrate(float power, float frames);
    // What every attack does first: its state, the cancel check beside it and, unless the
    // attack plays it itself, the move sound.
    void enterAttack(int32_t state, bool moveSound = true);
    // The common words of a shell record: this head as master, the boss, the facing.
    template <class Record>
    void fillShellRecord(Record& record, const QorVec3& position, int32_t recordIndex) const;
    void createFlame(uint32_t sheet, int32_t shellsLeft);
};

// The part objects: the neck and body, and the death assault's extra attack.
class cEmBs11::cPartsBase : public cEmWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cPartsBase>;
    cPartsBase(uint32_t direction, cEmBs11* owner);
    ~cPartsBase() override;

    virtual void setFrozenLook(bool frozen);
    virtual void onLinkedToHead();
    void setFrozen(bool frozen);

    QorTWeakPointer<cEmBs11> head;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};

class cEmBs11::cBody : public cEmBs11::cPartsBase {
public:
    using SPtr = QorTSharedPointer<cBody>;
    cBody(uint32_t direction, cEmBs11* owner);

    void setFrozenLook(bool frozen) override;
    void onLinkedToHead() override;
};

class cEmBs11::cHit : public cEmWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cHit>;
    cHit(int32_t direction, cEmBs11* owner, cBs11_Base* master);
    ~cHit() override;

    QorTWeakPointer<cEmBs11> head;
    QorTWeakPointer<cBs11_Base> boss;
    bool stopRequested = false;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
};
