#pragma once
// The final boss in its fifth battle: the shared body with five rabbit heads stacked 64 apart on
// alternating sides of the tower. One head fights while the next fires single shots from its
// stone; a dying head makes its death assault while a helper character braces against it, and
// the fight climbs to the next head. After the last head the body fights alone beside the
// exorcist. When it falls its wings open, its chain breaks, it purges four times and flies off
// in blood; its event ends it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/boss/bs11/cBs11_Base.h"

class cEmBs11;

class cBs12 : public cBs11_Base {
public:
    using SPtr = QorTSharedPointer<cBs12>;
    using WPtr = QorTWeakPointer<cBs12>;

    static constexpr int32_t kBossNumber12 = 12;
    // The fight's event lies in the stage's second boss slot.
    static constexpr uint32_t kBossSlot = 1;
    static constexpr int32_t kHeadCount = 5;
    // activeHeadIndex once every head has been passed: the body fights alone.
    static constexpr int32_t kBodyIndex = 5;
    // Height of one floor of the tower: the heads stand this far apart.
    static constexpr float kFloorHeight = 64.0f;
    static constexpr float kHeadRise = 32.0f;
    static constexpr float kHeadEdge = 216.0f;

    // eventFlags bits beyond the dead bit of the base.
    // The exorcist's attack camera runs: the event raises the camera limit one screen.
    static constexpr uint32_t kEventAttackCamera = 0x2;
    // Every player stands at the next head's height: the event's demo mode.
    static constexpr uint32_t kEventPlayersAtNextHead = 0x4;
    // The camera is asked to move up to the next head.
    static constexpr uint32_t kEventCameraMove = 0x8;

    static constexpr uint32_t kGroupQuake = 130;
    static constexpr uint32_t kGroupBloodSplash = 131;
    static constexpr uint32_t kGroupAttackCamera = kGroupPost;

    // Battle states beyond the common ones, shared with the fight's event: the heads are out; in
    // the death the boss flies away, its flight is over, the event's room demo is over.
    enum BattleState : int32_t {
        kStateHeadsOut = 3, kStateFlyAway = 10, kStateFlyAwayOver = 11, kStateRoomDemoOver = 12,
    };

    explicit cBs12(const cCreateParam& param);
    ~cBs12() override;

    // The event takes the battle over: every head is asked to leave and forgotten.
    void releaseRabbitHeads();

    // What the event reads of the climb.
    int32_t floorLevel() const { return activeHeadIndex; }
    // The y of the floor the fight stands on now.
    float floorY() const { return static_cast<float>(activeHeadIndex) * kFloorHeight + headBaseY; }
    bool isCameraMoveRequested() const { return (eventFlags & kEventCameraMove) != 0; }
    bool isDemoWanted() const { return (eventFlags & kEventPlayersAtNextHead) != 0; }
    bool isAttackCameraRunning() const { return (eventFlags & kEventAttackCamera) != 0; }
    // The event has moved the camera up: the floor change is over.
    void finishFloorChange() { eventFlags &= ~(kEventPlayersAtNextHead | kEventCameraMove); }

    uint32_t getParamSheetMain() override;
    uint32_t getParamSheetRabbitHeadDeadAssault() override;
    const HitParam::LifeRecord* getLifeRecord(int32_t index) override;
    const HitParam::AttackEntry* getAttackRecord(int32_t index) override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;
    QorCo coAct_Dead(QorTask::QorCoArgs& args) override;
    QorCo coCreateEmRabbitHead_App(QorTask::QorCoArgs& args) override;
    QorCo coSub_Event_HelperApp(QorTask::QorCoArgs& args) override;
    QorCo coUpdate_Event_HelperSupportWait(QorTask::QorCoArgs& args) override;
    QorCo coUpdate_Event_CameraMove(QorTask::QorCoArgs& args) override;
    QorCo coCrescentSize_SubEnd(QorTask::QorCoArgs& args) override;
    QorCo coSatelliteForce_ShotWait(QorTask::QorCoArgs& args) override;
    QorCo coSatelliteForce_EndWait(QorTask::QorCoArgs& args) override;
    cEshBs11_ShellManager* createShellManager() override;
    bool selectNextAction(cNextActionData& out) override;
    bool areHeadsReady() override;

    // The camera that follows the exorcist's launch up and back down; no arguments.
    QorCo coSatelliteForce_PalvenaAttackCamera(QorTask::QorCoArgs& args);

    // The head patterns, each on a record whose head links are empty.
    void selectHeadAction(int32_t index, cEmBs11* head, cEmBs11* next, cNextActionData& out);
    bool selectBodyAction(cNextActionData& out);
    // b when the head has repeated a more than twice, a after b likewise; else one random bit.
    int32_t chooseHeadAttack(const cEmBs11& head, int32_t a, int32_t b);
    // The head's last action as an action kind (5 to 10), else 1.
    static int32_t getHeadLastAttackKind(const cEmBs11& head);
    // The head in the link while it is in play, else null.
    cEmBs11* liveHead(int32_t index) const;

    // The chain breaking apart in seventeen debris bursts.
    void spawnChainDebris();
    void spawnDebrisGroup(const QorVec3& origin, const uint32_t* labels, uint32_t count, float speedX);

    int32_t activeHeadIndex = 0;
    QorTWeakPointer<cEmBs11> rabbitHeads[kHeadCount];
    int32_t patternStep = 0;
    uint8_t headAppearPending = 0;
    uint8_t flyAwayStarted = 0;
};
