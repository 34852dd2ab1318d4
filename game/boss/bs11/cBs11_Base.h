#pragma once
// The common base of the final boss's two last battles: a great body with a head that carries its
// hit boxes, a chain and a base, and rabbit heads beside it that it commands. The base holds what
// both battles share: the boss's current choice of action, its shell manager, the sheet titles and
// hit records it serves to its heads and shells, its sound loops, its death watch and its damage
// flash. The battles choose their own operations among the virtual ones.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorObjectBase.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cBsWork.h"

class cEmBs11;
class cEshBs11_ShellManager;

class cBs11_Base : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs11_Base>;

    // The boss creation record of the final battles' events.
    struct cCreateParam {
        QorVec3 position;
        int32_t params[4] = {0, 0, 0, 0};
        int32_t drawLayer = 0;
    };

    // The boss's current action, shared by its selector, the running action and the heads.
    class cNextActionData : public QorObject {
        QOR_DECLARE_DTI()
    public:
        using SPtr = QorTSharedPointer<cNextActionData>;

        // The action kinds, by value: what the selector chose (the heads' attacks, the body's, the
        // entrance and death of the battle); coActStay's table names the action of each.
        enum Kind : int32_t {
            kKindEntrance = 0, kKindNone = 1, kKindMoonfall = 2, kKindCrescent = 3, kKindSatelliteForce = 4,
            kKindFlame = 5, kKindSlam = 6, kKindShockWave = 7, kKindBiting = 8, kKindEnergy = 9,
            kKindJavelin = 10, kKindHeadApp = 11, kKindDeadAssault = 12, kKindDead = 13,
        };

        // The command goes to the primary head; nothing without one.
        void requestHeadAction(int32_t command);
        // False without a primary head; else whether it is not waiting.
        bool isHeadBusy();
        // False without a secondary head; else whether its life is empty.
        bool isSecondaryHeadDead();

        int32_t kind = kKindNone;
        int32_t headIndex = 0;
        QorTWeakPointer<cEmBs11> primaryHead;
        QorTWeakPointer<cEmBs11> secondaryHead;
    };

    static constexpr int32_t kBossNumber = 11;
    static constexpr int32_t kSceneLayer = 12;
    static constexpr uint32_t kGroupCheck = 96;
    static constexpr uint32_t kGroupSelector = 129;
    static constexpr uint32_t kGroupSatelliteSign = 130;
    // eventFlags bits.
    static constexpr uint32_t kEventDead = 0x1;
    // Sprite parts.
    static constexpr uint32_t kPartBody = 0;
    static constexpr uint32_t kPartHead = 1;
    static constexpr uint32_t kPartBase = 2;
    static constexpr uint32_t kPartChain = 3;
    static constexpr uint32_t kPartMoonEye0 = 4;
    static constexpr uint32_t kPartMoonEye1 = 5;
    // The hit records run from 0 to this.
    static constexpr int32_t kRecordCount = 17;

    class QorCoArgscoDamageFlash : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoDamageFlash(uint32_t key) : partKey(key) {}
        uint32_t partKey;
    };
    class QorCoArgscoObjSeq_OneShot : public QorTask::QorCoArgs {
    public:
        QorCoArgscoObjSeq_OneShot(uint32_t key, const char* osb, uint32_t label, const QorVec3& at)
            : partKey(key), osbName(osb), animLabel(label), offset(at) {}
        uint32_t partKey;
        const char* osbName;
        uint32_t animLabel;
        QorVec3 offset;
    };

    // The argument record of every action: the choice it carries out.
    class QorCoArgscoAct : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoAct(cNextActionData* record) : next(record) {}
        cNextActionData::SPtr next;
    };
    class QorCoArgscoAttackEffect_MoonEye : public QorTask::QorCoArgs {
    public:
        QorCoArgscoAttackEffect_MoonEye(int32_t eyeSide, float frames) : side(eyeSide), interval(frames) {}
        int32_t side;
        float interval;
    };

    explicit cBs11_Base(const cCreateParam& param);
    ~cBs11_Base() override;

    // Sheet titles, read by the boss, its heads and its shell manager.
    virtual uint32_t getParamSheetMain();
    virtual uint32_t getParamSheetAppear();
    virtual uint32_t getParamSheetBody();
    virtual uint32_t getParamSheetCrescentSize();
    virtual uint32_t getParamSheetSatelliteForce();
    virtual uint32_t getParamSheetRabbitHead();
    virtual uint32_t getParamSheetRabbitHeadDeadAssault();
    virtual uint32_t getParamSheetRabbitHeadAttack00();
    virtual uint32_t getParamSheetRabbitHeadAttack01();
    virtual uint32_t getParamSheetRabbitHeadAttack02();
    // Hit records by index 0 to 16; null for any other index and for the entries without one.
    virtual const HitParam::LifeRecord* getLifeRecord(int32_t index);
    virtual const HitParam::AttackEntry* getAttackRecord(int32_t index);
    virtual const HitParam::DefenceEntry* getDefenceRecord(int32_t index);
    // Set-up after construction: the shell manager, the centre, the body's records and the ice.
    virtual void setupBoss();
    virtual QorCo coAct_Dead(QorTask::QorCoArgs& args);
    virtual QorCo coCreateEmRabbitHead_App(QorTask::QorCoArgs& args);
    virtual QorCo coSub_Event_HelperApp(QorTask::QorCoArgs& args);
    virtual QorCo coUpdate_Event_HelperSupportWait(QorTask::QorCoArgs& args);
    virtual QorCo coUpdate_Event_CameraMove(QorTask::QorCoArgs& args);
    virtual QorCo coCrescentSize_SubStart(QorTask::QorCoArgs& args);
    virtual QorCo coCrescentSize_SubEnd(QorTask::QorCoArgs& args);
    virtual QorCo coSatelliteForce_ShotWait(QorTask::QorCoArgs& args);
    virtual QorCo coSatelliteForce_EndWait(QorTask::QorCoArgs& args);
    // A new shell manager of this boss.
    virtual cEshBs11_ShellManager* createShellManager();
    virtual bool selectNextAction(cNextActionData& out);
    virtual bool areHeadsReady();

    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    void onDead() override;
    // The sprite parts and the death watch, then the entrance against the event's states.
    QorCo coActInit(QorTask::QorCoArgs& args) override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;
    // The selector: one fresh choice, then the action it names.
    QorCo coActStay(QorTask::QorCoArgs& args);
    // A weighted choice among count kinds by the entry's byte list; 1 when every rate is 0.
    int32_t pickWeightedAction(const int32_t* kinds, uint32_t count, uint32_t sheetHash, uint32_t entryHash);

    // The moon fall: the heads away, the moon eyes and the ring's attack, two moons launched and
    // sunk, their burst into pillars of fire, and the heads back.
    QorCo coAct_Body_MoonfallTwi(QorCoArgscoAct& args);
    // The crescent volley, with its start and end hooks.
    QorCo coAct_Body_CrescentSize(QorCoArgscoAct& args);
    // The satellite force: the balls, the sign sound through the shot wait, the fire notices,
    // the end wait.
    QorCo coAct_Body_SatelliteForce(QorCoArgscoAct& args);
    class QorCoArgscoUpdate_SatelliteForce_ShotWait : public QorTask::QorCoArgs {
    public:
        uint8_t stop = 0;
    };
    QorCo coUpdate_SatelliteForce_ShotWait(QorCoArgscoUpdate_SatelliteForce_ShotWait& args);
    // The head commands: the command posted, the wait after it taken.
    QorCo coAct_Head_FlameRadiation(QorCoArgscoAct& args);
    QorCo coAct_Head_Slam(QorCoArgscoAct& args);
    QorCo coAct_Head_ShockWave(QorCoArgscoAct& args);
    QorCo coAct_Head_Biting(QorCoArgscoAct& args);
    QorCo coAct_Head_Energy(QorCoArgscoAct& args);
    QorCo coAct_Head_Javelin(QorCoArgscoAct& args);
    QorCo coAct_Head_App(QorCoArgscoAct& args);
    QorCo coAct_Head_DeadAssault(QorCoArgscoAct& args);
    QorCo coAttackEffect_MoonEye(QorCoArgscoAttackEffect_MoonEye& args);

    void setCurrentNextAction(cNextActionData* record);
    // Sets the current record's kind and empties its head links; the record stays the same.
    void resetCurrentNextAction(int32_t kind);
    cNextActionData* getCurrentNextAction() const { return nextAction.get(); }
    void startUpdateHeadStart();

    // The death watch: the dead bit of eventFlags starts the death action.
    QorCo coCheck(QorTask::QorCoArgs& args);
    QorCo coDamageFlash(QorCoArgscoDamageFlash& args);
    QorCo coUpdate_HeadStart(QorTask::QorCoArgs& args);
    QorCo coObjSeq_OneShot(QorCoArgscoObjSeq_OneShot& args);
    // Sound loops, ended by stopping their group.
    QorCo coPlaySound_BS11_QUAKE(QorTask::QorCoArgs& args);
    QorCo coPlaySound_BS11_SF_SIGN(QorTask::QorCoArgs& args);
    QorCo coPlaySound_BS11_OUT_QUAKE(QorTask::QorCoArgs& args);
    QorCo coPlaySound_BS11_BLOOD_SPLASH(QorTask::QorCoArgs& args);

    int32_t renderPass = 7;
    uint32_t eventFlags = 0;
    float headBaseY = 0.0f;
    cNextActionData::SPtr nextAction;
    QorTSharedPointer<cEshBs11_ShellManager> shellManager;
    uint8_t bloodSplashRequest = 0;

private:
    // What the six head commands share: the row of their table.
    QorCo coHeadCommand(QorCoArgscoAct& args, uint32_t row);
    // Starts a fresh selector in place of whatever runs in the action groups.
    void restartSelector();
    template <auto Method>
    void startAction(cNextActionData* next) {
        switchAction<Method, kGroupSelector>(this, next);
    }
    class QorCoArgscoSoundLoop : public QorTask::QorCoArgs {
    public:
        QorCoArgscoSoundLoop(void (*cues)(cWork*), float frames) : play(cues), wait(frames) {}
        void (*play)(cWork*);
        float wait;
    };
    // One cue set, then a wait, for ever.
    QorCo coSoundLoop(QorCoArgscoSoundLoop& args);
};

// Whether every player listed by life stands on the ground with its centre at y or above; true
// when none is listed.
bool areAllPlayersGroundedAbove(float y);
