#pragma once
// Boss 09, the fly boss's second form: a head (the boss's own sprite, which takes the hits) over
// a body of eight parts drawn by a companion work, fought over a row of moving footings under a
// stormy sky. It rises through the screen as a silhouette, drops in with rumbling beats, sways in
// a figure eight between its actions, and when beaten bleeds, shakes and sinks away.
#include <cstdint>
#include <utility>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs09/cBs09Parts.h"
#include "game/boss/bs09/cBs09RoomLinks.h"
#include "game/boss/bs09/cEffBs09Sky.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"

namespace BS09 {

class cBs09 : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs09>;

    static constexpr int32_t kSceneLayer = 12;
    static constexpr uint32_t kSubKind = 9;
    // The second boss of its stage: its event sits under key 1.
    static constexpr uint32_t kBossId = 1;
    static constexpr uint32_t kGroupStay = 129;
    static constexpr uint32_t kGroupCamera = 130;
    static constexpr uint32_t kGroupCompanion = 131;
    static constexpr uint32_t kGroupBlink = 132;
    static constexpr const char* kPreloadList = "Bs_19.osb/Set57_01.osb/Set02_01.osb";
    static const QorVec3 kStartPoint;
    static const QorVec3 kStaySwayOffsets[12];

    explicit cBs09(const QorVec3& start = kStartPoint);
    ~cBs09() override;

    static const HitParam::LifeRecord& lifeRecordFor(bool hard);

    float getMaxSpeedY() override { return verticalSpeedLimit; }
    void onFreezeStart() override;
    void onFreezeBlink() override;
    void onFreezeEnd() override;
    void onDead() override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;

    // The battle state beyond the common ones, shared with the fight's event: the procession has
    // passed and the opening demo begins.
    enum BattleState : int32_t { kStateOpening = 2 };
    // The sides of the attacks.
    enum Side : uint8_t { kSideLeft = 0, kSideRight = 1 };
    // The steps of the action cycle, as actionIndex holds them; the death scythe goes on at the
    // fly beam on the left.
    enum CycleStep : uint8_t {
        kStepRubbleRight = 0, kStepFlyBeamLeft = 1, kStepBeamOrThunder = 2, kStepRubbleLeft = 3, kStepFlyBeamRight = 4,
        kStepBrokenLance = 5,
    };
    // The attacks.
    enum Attack : uint8_t {
        kAttackNone,
        kAttackRubble,
        kAttackFlyBeam,
        kAttackWideBeamStandBy,
        kAttackWideBeam,
        kAttackLowerThunderStandBy,
        kAttackLowerThunder,
        kAttackBrokenLance,
        kAttackDeathScythe,
        kAttackFootingBreakThunder,
    };
    class QorCoArgsSide : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsSide(uint8_t s) : side(s) {}
        uint8_t side;
    };
    class QorCoArgscoActFlyBeamSlaughterOnce : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActFlyBeamSlaughterOnce(uint8_t s, QorTWeakPointer<cWork> c, uint8_t n)
            : side(s), centre(std::move(c)), count(n) {}
        uint8_t side;
        QorTWeakPointer<cWork> centre;
        uint8_t count;
    };
    class QorCoArgscoActWideBeam : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActWideBeam(uint8_t f) : followUp(f) {}
        uint8_t followUp;
    };
    class QorCoArgscoActLowerThunder : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActLowerThunder(uint8_t m, QorTSharedPointer<cWork> l) : mode(m), lance(std::move(l)) {}
        uint8_t mode;
        QorTSharedPointer<cWork> lance;
    };

    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActRubble(QorCoArgsSide& args);
    QorCo coPostRubbleSound(QorTask::QorCoArgs& args);
    QorCo coActFlyBeamSlaughter(QorCoArgsSide& args);
    QorCo coActFlyBeamSlaughterOnce(QorCoArgscoActFlyBeamSlaughterOnce& args);
    QorCo coPostFlyBewamSound(QorTask::QorCoArgs& args);
    QorCo coActWideBeamStandBy(QorTask::QorCoArgs& args);
    QorCo coActWideBeam(QorCoArgscoActWideBeam& args);
    QorCo coActLowerThunderStandBy(QorTask::QorCoArgs& args);
    QorCo coActLowerThunder(QorCoArgscoActLowerThunder& args);
    QorCo coActBrokenLance(QorTask::QorCoArgs& args);
    QorCo coActDeathScythe(QorTask::QorCoArgs& args);
    QorCo coActDeathScytheCameraMove(QorTask::QorCoArgs& args);
    QorCo coActFootingBreakThunder(QorTask::QorCoArgs& args);

    static uint32_t getFlyBeamStartAngle(uint8_t side);
    bool isFlyBeamSweepDone(int32_t angle, uint8_t side);
    void prepareFlyBeam(uint8_t side);
    QorCo coActDead(QorTask::QorCoArgs& args);
    QorCo coPostFreezeBlink(QorTask::QorCoArgs& args);
    QorCo coActScreenIn(QorTask::QorCoArgs& args);
    QorCo coPostCameraMove(QorTask::QorCoArgs& args);

    void playPose(uint32_t pose);
    void playHeadPose(uint32_t pose);
    uint32_t getHeadLabelVariant(uint32_t label) const;
    static uint32_t selectHeadLabelVariant(uint32_t label, uint32_t column);
    static bool hasFrozenHeadVariant(uint32_t label);
    void startNextAction();

    QorTSharedPointer<cWork> footingMaster;
    EffBs09::cEffBs09BgCloud::SPtr bgCloud;
    cBs09Parts::SPtr parts;
    QorVec3 homePosition;
    QorVec3 anchorPosition;
    uint8_t actionIndex = 0;
    bool deathScytheDone = false;
    float verticalSpeedLimit = 8.0f;
    uint32_t headLabel = 0;
    uint32_t savedHeadLabel = 0;
    float savedHeadTime = 0.0f;
    // Between the freeze's start and end (the head shows its frozen labels meanwhile).
    bool frozenPose = false;
    bool isFlyBeamActive = false;
    uint32_t headKey = 0;
    // The attack under way, for the cycle's record.
    Attack attack = kAttackNone;
    // Set by the camera move once the camera has come down near its target. It lives in the boss
    // and not in the scythe's coroutine, which a stop of its group frees while the camera move runs on.
    bool cameraMoveDone = false;

    // The footing master's shared state; null without a master.
    Bs09FootingBlock* footings() const;

private:
    template <auto Method, uint32_t Group = kGroupStay, class... Params>
    void startAction(Params... params) {
        stopCoroutines(kGroupAction);
        stopCoroutines(kGroupStay);
        stopCoroutines(kGroupAction2);
        startCo<Method>(this, Group, params...);
    }
    void goToStay() { startAction<&cBs09::coActStay>(); }
    // Position and previous position at once.
    void placeAt(const QorVec3& p) { setPosition(p); }
    void setBodyColour(float value);
    void beat(float& counter);
    BossShared::cOncePerLife death_;
};

}  // namespace BS09
