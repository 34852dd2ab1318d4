#pragma once
// Boss 08, the fly-swarm boss in its first form: a floating body that enters through its event's
// states, bobs, backs away towards the screen edge spraying fly shots from three muzzles, and
// dissolves into a swarm (a swarm controller and its shells) that flies an S stream or C bands at
// the players before it re-forms beside its target, facing the other way. It is hit only between
// fly moves; its death bursts it into flies before the common boss death.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs08/Bs08ParamBlock.h"
#include "game/boss/bs08/Bs08SwarmCount.h"
#include "game/boss/bs08/cBs08EshController.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"

namespace Bs08 {

class cBs08 : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs08>;
    using cController = Bs08Esh::cBs08EshController;

    static constexpr int32_t kSceneLayer = 12;
    static constexpr int32_t kBossNumber = 8;
    static constexpr const char* kOsbName = "Bs_18.osb";
    static constexpr const char* kPreloadList = "Bs_18.osb/Set57_01.osb";
    static constexpr float kBodyWidth = 48.0f;
    static constexpr float kBodyHeight = 72.0f;
    static constexpr int32_t kDefeatScore = 5000;
    static constexpr float kAttackPower = 5.0f;
    static constexpr uint32_t kRenderPass = 16;
    static constexpr uint32_t kGroupWatch = 96;
    static constexpr uint32_t kGroupUnits = 256;
    static constexpr uint32_t kPointCount = 7;
    // Battle states beyond the common ones, shared with the fight's event: the event's cue (the
    // boss may appear; later, the battle may start), the boss has shown itself, the event lets it
    // take its place, the boss is in place.
    enum BattleState : int32_t { kStateCue = 2, kStateShown = 3, kStateTakePlace = 4, kStateInPlace = 5 };

    class QorCoArgscoAct_Wait : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoAct_Wait(float t) : time(t) {}
        float time;
    };
    class QorCoArgsMuzzle : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsMuzzle(int32_t m) : muzzle(m) {}
        int32_t muzzle;
    };
    class QorCoArgscoAct_FlyMove_Return : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoAct_FlyMove_Return(float t) : waitTime(t) {}
        float waitTime;
    };

    class QorCoArgscoSub_FlyShot : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoSub_FlyShot(int32_t p) : pattern(p) {}
        int32_t pattern;  // 0 A, 1 B
    };
    class QorCoArgscoSub_FlyMoveStart : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoSub_FlyMoveStart(int32_t m) : mode(m) {}
        int32_t mode;
    };

    cBs08(const QorVec3* spawnPos, QorVec3 battleStartPos);
    ~cBs08() override;

    static const HitParam::LifeRecord& lifeRecordFor(bool hard);

    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onDead() override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;

    QorCo coChk_AIManager(QorTask::QorCoArgs& args);
    QorCo coChk_Floating(QorTask::QorCoArgs& args);
    QorCo coPost_Update(QorTask::QorCoArgs& args);
    QorCo coChk_SoundLoop(QorTask::QorCoArgs& args);
    QorCo coAct_Wait(QorCoArgscoAct_Wait& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
    // Fly shots and fly moves.
    QorCo coAct_SelectFlyShot(QorTask::QorCoArgs& args);
    QorCo coChk_FlyShotMove(QorTask::QorCoArgs& args);
    QorCo coAct_FlyShot_A(QorTask::QorCoArgs& args);
    QorCo coAct_FlyShot_B(QorTask::QorCoArgs& args);
    QorCo coAtk_FlyShot_Unit(QorCoArgsMuzzle& args);
    QorCo coAct_SelectFlyMove(QorTask::QorCoArgs& args);
    QorCo coAct_FlyMove_S(QorTask::QorCoArgs& args);
    QorCo coAct_FlyMove_C(QorTask::QorCoArgs& args);
    QorCo coAct_FlyMove_Return(QorCoArgscoAct_FlyMove_Return& args);
    QorCo coSub_OpenMuzzle(QorCoArgsMuzzle& args);
    QorCo coSub_CloseMuzzle(QorCoArgsMuzzle& args);
    // What both patterns of each attack share.
    QorCo coSub_FlyShot(QorCoArgscoSub_FlyShot& args);
    QorCo coSub_FlyMoveStart(QorCoArgscoSub_FlyMoveStart& args);
    QorCo coSub_FlyMoveSwarm(QorCoArgscoAct_FlyMove_Return& args);

    void openMuzzle(int32_t m);
    Bs08Esh::cBs08Esh* spawnFlyShell(int32_t m);
    static int32_t pickMuzzleA(int32_t n);
    static int32_t pickMuzzleB(int32_t n);
    // The choice of the next fly move (0 S, 1 C) by the last two.
    int32_t chooseFlyMove();
    float param(uint32_t index) const { return params.f(index); }
    float facingSign() const { return mirrorX(); }
    cController* controller() const { return swarmController.get(); }

    // The swarm's places, taken from the body's poses at every construction: four paths of
    // seven points, the seven end points, and the seven appear points of the event's flies.
    static std::vector<std::vector<QorVec3>> flyPaths;
    static std::vector<QorVec3> flyEndPoints;
    static std::vector<QorVec3> flyAppearPoints;

    // Descriptor.
    int32_t isHard = 0;
    std::array<QorVec3, 3> muzzleOffsets;
    Bs08ParamBlock params;

    uint32_t frozenLabel = 0;
    float frozenTime = 0.0f;
    bool muzzleShownAtFreeze = false;
    int32_t muzzleIndex = 0;
    QorVec3 battleStartPos;
    QorVec3 shotMoveVelocity;
    float bobSpeed = 0.0f;
    float bobTimer = 0.0f;
    QorVec3 bobVelocity;
    bool isActing = false;
    bool isMuzzleOpen = false;
    bool isShotMoveActive = false;
    bool isSwarmOut = false;
    bool isFirstFlyShot = true;
    uint32_t bodyPartKey = 0;
    uint32_t muzzlePartKey = 0;
    QorTWeakPointer<cController> swarmController;
    int32_t prevFlyMove = -1;
    int32_t lastFlyMove = -1;
    uint32_t targetPlayer = 0;

private:
    void sampleFlyPoints();
    // Plays the pose from its start and puts every node of the body where the pose has it.
    void showPose(uint32_t label);
    void playBody(uint32_t index);
    template <auto Method, class... Params>
    void startAction(Params&&... params) {
        switchAction<Method>(this, static_cast<Params&&>(params)...);
    }
    // Waits for the remaining play time of the body's animation.
    float bodyRemaining() const;
    BossShared::cOncePerLife death_;
};

}  // namespace Bs08
