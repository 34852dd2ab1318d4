#pragma once
// Boss 05, the lava dragon: an invisible body fixed in its room that surfaces, for every attack,
// as a chain of sprite links sliding along built-in curves, hits, spits or bites, and dives out
// of sight again. The body owns the move tables and the chains, carries the life and hit records
// that every link's boxes use, and runs the appearance, the cycle of stay, selection and attack,
// the freeze reactions and the way to its death. All its tuning is built in.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <span>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs05/Bs05MoveTable.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"

namespace Bs05 {

class cBs05 : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs05>;
    class cChains;
    class cPartsBase;
    class cPartsSeq;
    using MoveTable = Bs05::MoveTable;
    using MoveCommand = Bs05::MoveCommand;
    using PointMove = Bs05::PointMove;
    using ChainSlot = QorTSharedPointer<cChains>;

    static constexpr float kStartX = 9288.0f;
    static constexpr float kStartY = 360.0f;
    static constexpr int32_t kSceneLayer = 12;
    static constexpr int32_t kShellLayer = 14;
    static constexpr int32_t kStandLayer = 4;
    static constexpr uint32_t kTableCount = 17;
    static constexpr const char* kOsbName = "Bs_15.osb";
    static constexpr uint32_t kChainRenderPass = 13;

    struct Cue {
        uint32_t label;
        uint32_t bank;
    };

    class QorCoArgscoShakeWait : public QorTask::QorCoArgs {
    public:
        QorCoArgscoShakeWait(float a, float f) : amplitude(a), frames(f) {}
        float amplitude;
        float frames;  // 0: until stopped
        bool stop = false;
    };
    class QorCoArgscoLoopSound : public QorTask::QorCoArgs {
    public:
        QorCoArgscoLoopSound(std::span<const Cue> s, float i) : sounds(s), interval(i) {}
        std::span<const Cue> sounds;
        float interval;
        bool stop = false;
    };
    class QorCoArgscoMagmaEffectSign : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoMagmaEffectSign(float s) : scale(s) {}
        float scale;
    };
    class QorCoArgscoSubActAppearBreakLand : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoSubActAppearBreakLand(const QorTSharedPointer<cPartsBase>& p) : lead(p) {}
        QorTSharedPointer<cPartsBase> lead;
    };
    class QorCoArgscoActBodyBlowD : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActBodyBlowD(int32_t s, bool w) : side(s), shortWarning(w) {}
        int32_t side;
        bool shortWarning;
    };
    // One side argument: the body blow from above, the sweep, tail and bite, the last attack and
    // the lava rain.
    class QorCoArgsSide : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsSide(int32_t s) : side(s) {}
        int32_t side;
    };
    class QorCoArgscoSubActSweepNeck : public QorTask::QorCoArgs {
    public:
        QorCoArgscoSubActSweepNeck(int32_t s, const ChainSlot& c) : side(s), chain(c) {}
        int32_t side;
        ChainSlot chain;
        bool stop = false;
        bool go = false;
    };
    class QorCoArgscoMagmaBreath : public QorTask::QorCoArgs {
    public:
        QorCoArgscoMagmaBreath(int32_t s, const QorTSharedPointer<cPartsSeq>& h) : side(s), head(h) {}
        int32_t side;
        QorTSharedPointer<cPartsSeq> head;
        bool stop = false;
    };
    class QorCoArgscoSubActTailShot : public QorTask::QorCoArgs {
    public:
        QorCoArgscoSubActTailShot(const QorTSharedPointer<cPartsSeq>& t, int32_t s) : tail(t), side(s) {}
        QorTSharedPointer<cPartsSeq> tail;
        int32_t side;
    };
    class QorCoArgscoSubActBite : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoSubActBite(int32_t s) : side(s) {}
        int32_t side;
        bool stop = false;
    };

    cBs05(int32_t w0 = 0, int32_t w1 = 0, int32_t w2 = 0, int32_t w3 = 0, int32_t w4 = 0, int32_t w5 = 0);
    ~cBs05() override;

    static const HitParam::LifeRecord& lifeRecordFor(bool hard);

    void onFreezeStart() override;
    void onFreezeBlink() override;
    void onFreezeEnd() override;
    // Answered once per life: the hits that still land at life 0 add nothing.
    void onDead() override;
    void onDeadFrozen() override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;

    QorVec3 breakFloor(int32_t group);
    bool isTargetLeft();
    static int32_t pickWeighted(const std::map<int32_t, int32_t>& weights);
    // The actions that chooseAction picks: the body blow down from the player's side with the
    // short warning, the same from the other side, the body blow up, the sweep, the tail and bite,
    // and the last attack once the life is gone.
    enum Action : int32_t {
        kActionBlowDown = 0, kActionBlowDownAcross = 1, kActionBlowUp = 2, kActionSweep = 3, kActionTailAndBite = 4,
        kActionLastAttack = 5,
    };
    // The categories of the rhythm: the body blows, the special attacks, the last attack.
    enum Category : int32_t { kCategoryBlow = 0, kCategorySpecial = 1, kCategoryLast = 2 };
    // The next action by the rhythm and the runs; the bookkeeping is updated.
    int32_t chooseAction();

    void setChainsMove(ChainSlot& slot, int32_t table, int32_t flags, int32_t partKey, bool start);
    void startChainsMove(ChainSlot& slot, int32_t table);
    void removeAllChains();
    void buildMoveTables();
    float aimTailShot(const QorVec3& origin, int32_t side);

    QorCo coSubActAppearBreakLand(QorCoArgscoSubActAppearBreakLand& args);
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coSelectAction(QorTask::QorCoArgs& args);
    QorCo coShakeWait(QorCoArgscoShakeWait& args);
    QorCo coLoopSound(QorCoArgscoLoopSound& args);
    QorCo coSubActChainsMoveSound(QorTask::QorCoArgs& args);
    QorCo coMagmaEffectSign(QorCoArgscoMagmaEffectSign& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
    // Attacks.
    QorCo coActBodyBlowD(QorCoArgscoActBodyBlowD& args);
    QorCo coActBodyBlowU(QorCoArgsSide& args);
    QorCo coActSweep(QorCoArgsSide& args);
    QorCo coSubActSweepNeck(QorCoArgscoSubActSweepNeck& args);
    QorCo coMagmaBreath(QorCoArgscoMagmaBreath& args);
    QorCo coMagmaFall(QorCoArgsSide& args);
    QorCo coActTailAndBite(QorCoArgsSide& args);
    QorCo coSubActTailShot(QorCoArgscoSubActTailShot& args);
    QorCo coSubActBite(QorCoArgscoSubActBite& args);
    QorCo coActLastAttack(QorCoArgsSide& args);

    void playCues(std::span<const Cue> cues);
    void vibrate(float power, float frames, const char* id);
    QorTSharedPointer<QorCoArgscoLoopSound> startLoopSound(std::span<const Cue> sounds, float interval);

    std::array<MoveTable, kTableCount> moveTables;
    int32_t lastCategory = -1;
    int32_t categoryRun = 0;
    int32_t lastBlow = -1;
    int32_t blowRun = 0;
    int32_t lastSpecial = -1;
    int32_t specialRun = 0;
    std::list<ChainSlot> chains;
    // The last action chosen, for those who watch the cycle.
    int32_t lastAction = -1;

private:
    BossShared::cOncePerLife death_;
};

// Segment p0-p1 against q0-q1 in x and y; parallels never meet.
// Whether a table's runs all have a speed and its glides only name points the curve has
// (pointCount of them once the table is applied).
bool isMoveTableSound(const MoveTable& table, uint32_t pointCount);

bool intersectSegments(const QorVec3& p0, const QorVec3& p1, const QorVec3& q0, const QorVec3& q1, QorVec3& hit,
                       float* t);

}  // namespace Bs05

// The boss's records hold its chains and links: whoever sees the boss sees them whole.
#include "game/boss/bs05/cBs05Chains.h"  // IWYU pragma: export
#include "game/boss/bs05/cBs05Parts.h"   // IWYU pragma: export
