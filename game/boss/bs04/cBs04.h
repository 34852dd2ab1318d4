#pragma once
// Boss 04, the sea creature fought from a ship's deck. It rises beside the ship under a row of
// hanging icicles and fights in two forms: first with one head (move, howl, wave, water breath),
// then, once it has lost that head and come back, with a front and a back head (move, filth
// shot, filth rain, wave). Its first life ends in the loss of the head and a tsunami that breaks
// the deck; its second in the deck's shattering and a long bleeding sink.
#include <array>
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs04/Bs04Labels.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/work/cBsWork.h"

class cEshBs04;

namespace Bs04 {

class cBs04 : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs04>;

    static constexpr float kStartX = 9287.0f;
    static constexpr float kStartY = 2448.0f;
    static constexpr int32_t kSceneLayer = 12;
    static constexpr int32_t kLarvaLayer = 10;
    static constexpr uint32_t kGroupWatch = 96;
    static constexpr uint32_t kSubKind = 4;
    static constexpr const char* kHeadOsbName = "Bs_14_Head.osb";
    static constexpr const char* kBodyOsbName = "Bs_14.osb";
    static constexpr uint32_t kIcicleCount = 29;
    static constexpr uint32_t kFilthCount = 14;
    static constexpr uint32_t kLarvaCount = 4;
    // The appearance's first centre offset.
    static constexpr float kCenterLift = 80.0f;

    enum Action : uint8_t {
        kActionMove = 0,
        kActionHowling = 1,
        kActionWave = 2,
        kActionWaterShot = 3,
        kActionPoison = 4,
        kActionPoisonHit = 5,
    };
    // Battle states beyond the common ones, shared with the fight's event: the boss splashes out
    // of the water (in its entrance and as its second form comes), the players stand ready.
    enum BattleState : int32_t { kStateSplash = 2, kStatePlayersReady = 3 };

    class QorCoArgscoActVibration : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActVibration(uint32_t vibrationId, float vibrationPower) : id(vibrationId), power(vibrationPower) {}
        uint32_t id;
        float power;
    };
    class QorCoArgscoDamageEff : public QorTask::QorCoArgs {
    public:
        QorCoArgscoDamageEff(uint32_t part, uint32_t node) : partKey(part), nodeLabel(node) {}
        uint32_t partKey;
        uint32_t nodeLabel;
    };

    cBs04();
    ~cBs04() override;

    static const HitParam::LifeRecord& lifeRecordFor(bool hard, bool secondForm);

    int32_t getFrozenRenderPass() override;
    void onDamage(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeBlink() override;
    void onFreezeEnd() override;
    void onDead() override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;

    // The tuning value of an id 0 to 22 for the current form and difficulty.
    virtual float getParam(int32_t id);

    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActMove(QorTask::QorCoArgs& args);
    QorCo coActHowling(QorTask::QorCoArgs& args);
    QorCo coActWave(QorTask::QorCoArgs& args);
    QorCo coActWaterShot(QorTask::QorCoArgs& args);
    QorCo coActPoison(QorTask::QorCoArgs& args);
    QorCo coActPoisonHit(QorTask::QorCoArgs& args);
    QorCo coActFirstDeath(QorTask::QorCoArgs& args);
    // The first death's steps: the defeat, the fall of the head, the last tsunami and the rise
    // of the second form.
    class QorCoArgscoFirstDeathStep : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoFirstDeathStep(bool hard) : hard(hard) {}
        bool hard;
    };
    QorCo coFirstDeathDefeat(QorTask::QorCoArgs& args);
    QorCo coFirstDeathHeadFall(QorTask::QorCoArgs& args);
    QorCo coFirstDeathTsunami(QorCoArgscoFirstDeathStep& args);
    QorCo coFirstDeathSecondForm(QorCoArgscoFirstDeathStep& args);
    QorCo coActDeath(QorTask::QorCoArgs& args);
    QorCo coActVibration(QorCoArgscoActVibration& args);
    QorCo coDamageEff(QorCoArgscoDamageEff& args);

    // A first-form pose on the head and the body; a second-form pose on all three parts.
    void playPose1(uint32_t label);
    void playPose2(const Bs04Label::Pose2& pose);
    void playStayPose();
    // A shell of the kind at the point, in the boss's arena.
    cEshBs04* spawnShell(const QorVec3& at, uint32_t kind, uint32_t variant, uint32_t option = 0);
    QorVec3 center();
    // The deck chips of one death in all the deck columns, rows 7, 6 and 5 below the arena centre
    // (0 leaves a row alone).
    void writeDeckChips(uint16_t row7, uint16_t row6, uint16_t row5);
    void startVibration(uint32_t id, float power);
    // Ends the action: the next one starts through the stay.
    void nextActionIs(uint8_t action);

    uint8_t nextAction = kActionMove;
    uint8_t filthRainFirst = 0;
    uint8_t skipWaterShot = 0;
    // Cleared at construction so that the first hard wave has a defined toggle to read.
    int32_t hardPairToggle = 0;
    int32_t secondForm = 0;
    QorVec3 homePos;
    std::array<float, 4> arenaRect{};
    uint32_t savedLabels[3] = {0, 0, 0};
    float savedTimes[3] = {0.0f, 0.0f, 0.0f};
    const char* debrisSeqName = "Set41_01.osb";
    uint8_t vibrationOn = 0;

    // What the boss has spawned and still steers; emptied when the boss is built and when it ends,
    // so that a retried fight starts clean.
    std::array<QorTWeakPointer<cEshBs04>, kIcicleCount> icicles;
    std::array<QorTWeakPointer<cEshBs04>, kFilthCount> filthShells;
    std::array<QorTWeakPointer<cHitWork>, kLarvaCount> larvae;
    QorTWeakPointer<cEshBs04> tentacles;
    QorTWeakPointer<cEshBs04> howlEffect;
    QorTWeakPointer<cEshBs04> breathCharge;
    QorTWeakPointer<cEshBs04> poisonHitRain;
    QorTWeakPointer<cEshBs04> waveRain;

private:
    void clearRegisters();
    void setTentaclePhase(uint32_t phase);
    void hangIcicles(uint32_t variant);
    // A splash effect of the variant at (x, y) on the boss's depth.
    void spawnSplash(uint32_t variant, float x, float y);
    // The appearance's steps: the arena and its icicles while the ship waits off screen; the
    // tsunami pushing the ship ashore; the quake; the break-out from the ship and the rise; the
    // drop and the climb among the splashes; the roar, until the event starts the battle.
    QorCo coAppArrive(QorTask::QorCoArgs& args);
    QorCo coAppTsunami(QorTask::QorCoArgs& args);
    QorCo coAppQuake(QorTask::QorCoArgs& args);
    QorCo coAppRise(QorTask::QorCoArgs& args);
    QorCo coAppSplashClimb(QorTask::QorCoArgs& args);
    QorCo coAppRoar(QorTask::QorCoArgs& args);
    void breakDeckWithDebris();
    // A death starts once a life, however often the empty life is hit.
    BossShared::cOncePerLife death_;
};

}  // namespace Bs04
