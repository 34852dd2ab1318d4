#pragma once
// Boss 03, the digging machine ridden by a soldier. It drives into its room through the rock,
// shows off, and then fights in a fixed cycle: a fan of cannon shells, a flamethrower that opens
// its mouth (the second weak point), and after every second flamethrower a rush that carries it
// 240 further to the right through the terrain. The soldier on top calls down lava on its own
// and is the main weak point. With its life gone it retreats, tackles into the rock and falls
// apart: split by a finishing blow, or knocked away after the ally's help.
#include <cstdint>
#include <span>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cBsWork.h"

namespace Bs03 {

class cBs03 : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs03>;

    static constexpr int32_t kSceneLayer = 12;
    static constexpr int32_t kGimmickLayer = 4;
    static constexpr int32_t kEffectLayer = 16;
    static constexpr const char* kOsbName = "Bs_13.osb";
    static constexpr uint32_t kTypeWord = 3;
    static constexpr int32_t kVariantSecondBody = 2;
    // The room gimmick's row of the object-type table.
    static constexpr uint32_t kGimmickTypeId = 0x6001e;

    // Coroutine groups beside the framework's 128 and 320.
    static constexpr uint32_t kGroupSoldier = 129;
    static constexpr uint32_t kGroupLavaDrops = 256;
    static constexpr uint32_t kGroupSoldierLag = 257;
    static constexpr uint32_t kGroupEffects = 288;
    static constexpr uint32_t kGroupLoops = 384;

    // Damage-box ids.
    static constexpr uint32_t kBoxSoldier = 0;
    static constexpr uint32_t kBoxMouth = 2;

    // soldierRequest.
    enum SoldierRequest : uint8_t { kSoldierIdle = 0, kSoldierReturn = 1, kSoldierAttack = 2, kSoldierStun = 3, kSoldierDown = 4 };

    // stateFlags.
    enum StateFlag : uint32_t {
        kFlameDone = 0x1,
        kRushNext = 0x2,
        kSoldierStunnable = 0x4,
        kSoldierDefending = 0x8,
        kSoldierStunned = 0x10,
        kSoldierDownFlag = 0x20,
        kFlameActive = 0x100,
        kMouthOpen = 0x200,
        kLastAttackBody = 0x400,
        kSlashed = 0x800,
        kPushOutActive = 0x1000,
        kBreakCellsActive = 0x2000,
        kFollowWallActive = 0x4000,
        kScatterActive = 0x8000,
    };

    static constexpr uint8_t kMaxRushes = 10;
    static constexpr float kRushStep = 240.0f;
    static constexpr float kArrivalOffset = 12.0f;
    // The arrival cue sounds once the rushing boss is this far beyond the screen range.
    static constexpr float kArriveCueMarginX = 48.0f;
    static constexpr float kArriveCueMarginY = 120.0f;

    // Battle states beside the base's, shared with the fight's event: the boss has arrived; the
    // show-off that moves the camera on (the event's answer lets the entrance go on); in the
    // ally's last attack the ally is created, ready, done attacking; the event's default finish;
    // the boss has been slashed.
    enum BattleState : int32_t {
        kStateArrived = 2, kStateAdvance = 3, kStateAllyCreated = 10, kStateAllyReady = 11, kStateAllyAttack = 12,
        kStateDefaultFinish = 13, kStateSlashed = 14,
    };

    struct Cue {
        uint32_t label;
        uint32_t bank;
    };

    class QorCoArgscoActStay : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActStay(uint8_t next, float wait) : nextAction(next), waitFrames(wait) {}
        uint8_t nextAction;
        float waitFrames;
    };
    class QorCoArgscoDamageEff : public QorTask::QorCoArgs {
    public:
        QorCoArgscoDamageEff(uint32_t part, uint32_t node) : partKey(part), nodeLabel(node) {}
        uint32_t partKey;
        uint32_t nodeLabel;
    };
    class QorCoArgscoSubLoopSE : public QorTask::QorCoArgs {
    public:
        QorCoArgscoSubLoopSE(uint32_t cueLabel, uint32_t cueBank, float cuePeriod, uint8_t cueBit)
            : label(cueLabel), bank(cueBank), period(cuePeriod), bit(cueBit) {}
        uint32_t label;
        uint32_t bank;
        float period;
        uint8_t bit;
    };
    class QorCoArgscoActDownSoldier_Recover : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActDownSoldier_Recover(float frames) : recoverFrames(frames) {}
        float recoverFrames;
    };

    cBs03(const QorVec3* position, int32_t variant);
    ~cBs03() override;

    static const HitParam::LifeRecord& lifeRecordFor(bool hard);

    bool isClipToPlayArea() override { return true; }
    void onDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    float getMaxSpeedX() override { return 16.0f; }
    void onDead() override;
    QorCo coActMain(QorTask::QorCoArgs& args) override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;

    void playSoldierAnim(uint8_t index);
    void playOtherAnim(uint8_t index);
    float getParam(uint8_t id) const;
    void startLoopSe(uint32_t label, uint32_t bank, uint8_t bit, float period);
    void spawnWaveRow(int32_t variant, float yOffset);
    void placeDeadRearPart();
    void breakCellsAround(const QorVec3& position);
    void clearLavaChips(const QorVec3& position);

    // Where the machine stops: the arrival label less 12, or where it stands without the label.
    float arrivalX();
    bool hasFlag(uint32_t flag) const { return (stateFlags & flag) != 0; }
    void setFlag(uint32_t flag) { stateFlags |= flag; }
    void clearFlag(uint32_t flag) { stateFlags &= ~flag; }
    void clearLoopBit(uint8_t bit) { loopSeBits &= ~(1u << bit); }
    bool isSecondBody() const { return secondBody_; }

    // The body.
    QorCo coActStay(QorCoArgscoActStay& args);
    QorCo coSubLoopSE(QorCoArgscoSubLoopSE& args);
    QorCo coDamageEff(QorCoArgscoDamageEff& args);
    QorCo coActIdle(QorTask::QorCoArgs& args);
    // The attacks and the soldier.
    QorCo coActBulletShoot(QorTask::QorCoArgs& args);
    QorCo coActFlamethrower(QorTask::QorCoArgs& args);
    QorCo coActRush(QorTask::QorCoArgs& args);
    QorCo coActStaySoldier(QorTask::QorCoArgs& args);
    QorCo coActDefSoldier(QorTask::QorCoArgs& args);
    QorCo coActAtkSoldier(QorTask::QorCoArgs& args);
    QorCo coActStunSoldier(QorTask::QorCoArgs& args);
    QorCo coActDownSoldier(QorTask::QorCoArgs& args);
    QorCo coActDownSoldier_Recover(QorCoArgscoActDownSoldier_Recover& args);
    QorCo coActSoldier_Lag(QorTask::QorCoArgs& args);
    QorCo coActSoldier_BootBullet(QorTask::QorCoArgs& args);
    // The last attack.
    QorCo coActLastAttack(QorTask::QorCoArgs& args);
    QorCo coActLastAttackTackle(QorTask::QorCoArgs& args);
    QorCo coActLastAttackJumpFall(QorTask::QorCoArgs& args);
    QorCo coActLastAttackDefault(QorTask::QorCoArgs& args);
    QorCo coActLastAttackAllyAssist(QorTask::QorCoArgs& args);
    QorCo coActSlashedBody(QorTask::QorCoArgs& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
    // The terrain.
    QorCo coSubFollowWall(QorTask::QorCoArgs& args);
    QorCo coSubBreakCell(QorTask::QorCoArgs& args);
    QorCo coSubPushOutPlayer(QorTask::QorCoArgs& args);
    QorCo coSubScatteringPiece(QorTask::QorCoArgs& args);

    // Sounds and pad vibrations.
    void playCues(std::span<const Cue> cues);
    void vibrate(float power, float frames, uint32_t id);
    // The remaining play time of the part's animation; 0 without one.
    float animRemaining(uint32_t partKey) const;
    void setCurrentAndInitialX(float x);
    void setPartOffset(uint32_t partKey, const QorVec3& offset);
    void installNormalDefence();
    void installRushDefence();
    // Leaves the camera's queued shakes behind; nothing without a scene camera.
    static void clearCameraShakes();

    QorTWeakPointer<cWork> gimmick;
    QorTWeakPointer<cBs03> partner;
    int32_t hardMode = 0;
    uint8_t soldierRequest = kSoldierIdle;
    uint8_t rushCount = 0;
    uint32_t stateFlags = 0;
    uint32_t loopSeBits = 0;
    bool soldierImmune = false;
    bool firstFlame = true;
    // Where the machine stands when the arrival label is missing: the drive starts and the rushes
    // count from here.
    float arrivalFallback = 0.0f;
    bool arrivalFallbackSet = false;

private:
    void createGimmick();
    bool secondBody_ = false;
};

// The cue lists of the boss, its shell and its effect.
namespace Bs03Cue {
inline constexpr cBs03::Cue kRumble[] = {{0x727c7993u, 0x8001}};
inline constexpr cBs03::Cue kBreakLoop[] = {{0x59486668u, 0x8001}};
inline constexpr cBs03::Cue kArrive[] = {{0xa04b6fb5u, 0x8003}, {0xa04cb7f9u, 0x8004}};
inline constexpr cBs03::Cue kHalt[] = {{0x47944a03u, 0x8004}, {0x4792789au, 0x8001}};
inline constexpr cBs03::Cue kShowOff[] = {{0x45d0ab14u, 0x8002}, {0x45d0aba1u, 0x8003}, {0x45d1f3e5u, 0x8004}, {0x45d0227cu, 0x8001}};
inline constexpr cBs03::Cue kCannonCharge[] = {{0x559e4e39u, 0x8003}, {0x559f967du, 0x8004}};
inline constexpr cBs03::Cue kFlameCharge[] = {{0x36d3ab1bu, 0x8003}, {0x36d4f35fu, 0x8004}};
inline constexpr cBs03::Cue kLavaWarn[] = {{0x7ccf342fu, 0x8002}};
inline constexpr cBs03::Cue kRushStart[] = {{0x5314272cu, 0x8002}, {0x531427b9u, 0x8003}, {0x53139e94u, 0x8001}};
inline constexpr cBs03::Cue kJump[] = {{0x3c1cbee1u, 0x8002}, {0x3c1cbf6eu, 0x8003}, {0x3c1e07b2u, 0x8004}, {0x3c1c3649u, 0x8001}};
inline constexpr cBs03::Cue kCrash[] = {{0xcef9a21fu, 0x8003}, {0xcefaea63u, 0x8004}, {0xcef918fau, 0x8001}};
inline constexpr cBs03::Cue kSlash[] = {{0x25045c4au, 0x8002}, {0x25045cd7u, 0x8003}, {0x2505a51bu, 0x8004}, {0x2503d3b2u, 0x8001}};
inline constexpr cBs03::Cue kCannonShell[] = {{0x0a6ad941u, 0x8003}, {0x0a6a501cu, 0x8001}};
inline constexpr cBs03::Cue kFlameShell[] = {{0x99d55f2eu, 0x8001}};
inline constexpr cBs03::Cue kLavaDrop[] = {{0x4e235539u, 0x8003}};
inline constexpr cBs03::Cue kShellVanish[] = {{0x211233b3u, 0x8001}};
inline constexpr cBs03::Cue kWave[] = {{0x67507156u, 0x8002}, {0x675071e3u, 0x8003}, {0x6751ba27u, 0x8004}, {0x674fe8beu, 0x8001}};
}  // namespace Bs03Cue

}  // namespace Bs03
