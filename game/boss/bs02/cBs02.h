#pragma once
// Boss 02, the ghost mushroom: it hovers in its room, patrols left and right while swinging up
// and down, and picks its attacks from how often it has reached the bottom and the top of its
// swing: spores beside the patrol, footholds, and once its life is down to half the press, in
// which it falls to the floor as a mushroom body. With its life gone it is knocked back, leaps
// off screen, comes down to the screen centre and inhales before it explodes, or before the
// ally's shot ends it.
#include <cstdint>
#include <span>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cActWork.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cEshWork.h"

namespace Bs02 {

class cBs02 : public cBsWork {
public:
    using SPtr = QorTSharedPointer<cBs02>;

    static constexpr float kStartX = 20088.0f;
    static constexpr float kStartY = 552.0f;
    static constexpr int32_t kSceneLayer = 12;
    static constexpr int32_t kControlLayer = 14;
    static constexpr const char* kOsbName = "Bs_12.osb";
    // Coroutine groups beside the framework's 128 and 320.
    static constexpr uint32_t kGroupSelect = 96;
    static constexpr uint32_t kGroupAttack = 256;
    // Actions, as actionState holds them.
    enum Action : int32_t {
        kActionApp = 0, kActionMove = 2, kActionSpore = 3, kActionFoothold = 4, kActionPress = 5, kActionLast = 6,
    };
    // Battle states beyond the common ones, shared with the fight's event: the roar begins (the
    // entrance music stops), the roar is over; in the ally's last attack the event has called the
    // ally.
    enum BattleState : int32_t { kStateMusicOff = 2, kStateRoarOver = 3, kStateAllyCalled = 10 };
    // The press-body animations draw the boss this much lower than its position.
    static constexpr float kPressBodyDrop = 48.0f;
    static constexpr float kPatrolHalfWidth = 168.0f;
    static constexpr float kPatrolMargin = 40.0f;
    static constexpr float kPressReach = 20.0f;
    // The ally's shot.
    static constexpr uint32_t kAllyShotSubKind = 51;

    struct Cue {
        uint32_t label;
        uint32_t bank;
    };

    // What the attacks hand to their controllers.
    struct ControlRecord {
        QorTWeakPointer<cBs02> boss;
        uint8_t hard = 0;
    };
    enum class Control { Houshi, Ashiba, Press, DeathAttack };

    cBs02();
    ~cBs02() override;

    static const HitParam::LifeRecord& lifeRecordFor(bool hard);

    void onDamage(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onDead() override;
    QorCo coActApp(QorTask::QorCoArgs& args) override;

    void readParams();
    bool updateMoveRange();
    bool isPressBodyAnim() const;
    bool canStartPress();

    // The controller of an attack, placed under scene layer 14; none for a kind that has no
    // controller yet, and every wait on it then ends.
    QorTWeakPointer<cWork> createControl(Control kind, uint8_t hard);

    void playStartCues();
    void playRoarCues();
    void playSporeShotCue();
    void playFootholdChargeCues();
    void playFootholdReturnCues();
    void playPressChargeCues();
    void playPressLandingCues();
    void playBeautyChangeCues();
    void playDeathTurnCues();
    void playFinalJumpCues();
    void playInhaleCue();
    void playInhaleStageCues();
    void playExplosionChargeCues();
    void playAllyFinishCues();
    void playExplosionCues();

    QorCo coActSelect(QorTask::QorCoArgs& args);
    QorCo coActMove(QorTask::QorCoArgs& args);
    QorCo coSubUpDown(QorTask::QorCoArgs& args);
    QorCo coActAttackHoushi(QorTask::QorCoArgs& args);
    QorCo coActAttackAshiba(QorTask::QorCoArgs& args);
    QorCo coActAttackPress(QorTask::QorCoArgs& args);
    QorCo coActOnDeathAttack(QorTask::QorCoArgs& args);
    QorCo coActOnDeathAttackDefault(QorTask::QorCoArgs& args);
    QorCo coActOnDeathAttackAssist(QorTask::QorCoArgs& args);
    QorCo coActInhaleSe(QorTask::QorCoArgs& args);
    QorCo coActDead(QorTask::QorCoArgs& args);
    QorCo coActExplosion(QorTask::QorCoArgs& args);

    int32_t actionState = 0;
    int32_t prevAction = 0;
    QorVec3 home;
    float rangeRight = 0.0f;
    float rangeLeft = 0.0f;
    uint32_t bottomCount = 0;
    uint32_t topCount = 0;
    uint8_t movingRight = 0;
    uint8_t outOfRange = 0;
    uint8_t pressReady = 1;
    uint8_t mushroomForm = 0;
    uint8_t goingDown = 1;
    uint8_t pressLanded = 0;
    uint8_t inhaling = 0;
    uint8_t attackedOnce = 0;
    uint8_t deathStarted = 0;
    uint32_t frozenLabel = 0;
    float frozenTime = 0.0f;

    float riseTime = 0.0f;
    float riseDistance = 0.0f;
    int32_t sporeEvery = 0;
    int32_t footholdEvery = 0;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float swingHeight = 0.0f;
    float pressWarnTime = 0.0f;
    float pressFallAccel = 0.0f;
    float pressChangeDelay = 0.0f;
    float riseMaxSpeed = 0.0f;
    float chanceTime = 0.0f;
    float knockDistance = 0.0f;
    float knockTime = 0.0f;
    float beautyReactionWait = 0.0f;
    float mushroomReactionWait = 0.0f;
    float finalSpeedX = 0.0f;
    float finalRiseSpeedY = 0.0f;
    float finalFallSpeedY = 0.0f;
    float finalRiseAccelY = 0.0f;
    float finalBlinkDelay = 0.0f;
    float finalBlinkTime = 0.0f;
    float explosionTime = 0.0f;

    QorTWeakPointer<cWork> lastEffect;
    QorVec3 hitDirection;
    float homeX = 0.0f;
    // The explosion shell of the big explosion, while it lives.
    QorTWeakPointer<cEshWork> explosionShell;

private:
    void startAction(int32_t action);
    void playCues(std::span<const Cue> cues);
    void vibrate(float power, float frames, uint32_t id);
    void setFlyingBody();
};

// The big explosion: a shell that lives while its sprite part is shown.
class explosion : public cEshWork {
public:
    using SPtr = QorTSharedPointer<explosion>;
    explicit explosion(const QorVec3& pos);
    bool isHurtBySpike(uint32_t spikeFlags) override;
    QorCo coExpMain(QorTask::QorCoArgs& args);
};

// One puff of the explosion spread.
class explosionEff : public cActWork {
public:
    using SPtr = QorTSharedPointer<explosionEff>;
    explicit explosionEff(const QorVec3& pos);
    QorCo coEffMain(QorTask::QorCoArgs& args);
};

}  // namespace Bs02
