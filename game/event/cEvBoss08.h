#pragma once
// The fight against the fly-swarm boss in its first form, on stage 8. Thirty flies gather wave
// after wave into the boss's outline while the room opens; the boss enters, settles and fights;
// its death breaks the room apart with swarm columns and a falling floor, and the players land
// in the room of the second form below.
#include <cstdint>
#include <list>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs08/cBs08.h"
#include "game/event/EventBossManager.h"
#include "game/framework/work/cDemoWork.h"

namespace EventBoss {

// One fly of the opening swarm: it lights up, flies to its place in the boss's outline (or to
// the gathering point, where it vanishes) and, once released, bursts outward and vanishes.
class cEvBoss08_Flies : public cDemoWork {
public:
    using SPtr = QorTSharedPointer<cEvBoss08_Flies>;

    struct Record {
        QorVec3 start;
        QorVec3 gatherBase;
        float variant = 1.0f;
        float speed = 1.0f;
    };

    class QorCoArgscoAct_MoveToEnd : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoAct_MoveToEnd(float t) : duration(t) {}
        float duration;
    };

    cEvBoss08_Flies(const Record& record, int32_t index);
    ~cEvBoss08_Flies() override;

    void startOnDelete();
    void startActMoveToEnd(float duration);
    // The fly's place in the outline, when its index has one.
    bool appearOffset(QorVec3& out) const;

    Record record;
    int32_t index = 0;
    bool arrived = false;

    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coChk_Color(QorTask::QorCoArgs& args);
    QorCo coAct_Move(QorTask::QorCoArgs& args);
    QorCo coAct_MoveToEnd(QorCoArgscoAct_MoveToEnd& args);
    QorCo coOnDelete(QorTask::QorCoArgs& args);
};

class cEvBoss08 : public cManager {
public:
    // States beyond the common ones: the boss's.
    using enum Bs08::cBs08::BattleState;
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kEntranceMusic = 6;
    static constexpr int32_t kBattleMusic = 18;
    static constexpr uint32_t kFlyCount = 30;
    static constexpr uint32_t kGroupSide = 128;

    struct FlyEntry {
        float x;
        float y;
        int32_t wave;
        float variant;
    };
    static const FlyEntry kFlyTable[kFlyCount];

    cEvBoss08();
    ~cEvBoss08() override;

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;

    QorCo coActionBossEvent(QorCoArgs& args) override;
    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;
    QorCo coEvent08End(QorCoArgs& args);
    QorCo coAct_Shake(QorCoArgs& args);
    QorCo coAct_SummonSvorm(QorCoArgs& args);
    QorCo coChk_PlayerPos(QorCoArgs& args);
    QorCo coAct_MapFall(QorCoArgs& args);

    // When a fly of the wave is released, in frames from the start of the swarm.
    static float getFlyWaveDelay(int32_t wave);
    void spawnFly(const FlyEntry& entry, int32_t index);
    bool areFliesGathered();
    void releaseFlies(float duration);
    void summonSwarmColumn(int32_t index, bool exact);
    void computeBreakCellRect();
    void clearBreakCells();

    QorVec3 spawnPoint() const;
    QorVec3 battleStartPoint() const;

    std::list<QorTWeakPointer<cEvBoss08_Flies>> flies;
    std::list<QorTWeakPointer<QorTask>> columns;
    float breakRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    QorVec3 roomCamera;
};

// The event of stage 8's first boss, not yet in the task tree.
cManager* createEvBoss08();

// Makes a swarm column of the room (variant 1 breaks cells) in the gimmicks' layer; installed by
// the gimmicks, which live above the events. Without it no column rises.
using Bs08ColumnFactory = QorTask* (*)(const QorVec3& position, int32_t variant);
void setBs08ColumnFactory(Bs08ColumnFactory factory);

}  // namespace EventBoss
