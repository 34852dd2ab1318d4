#pragma once
// The blade throwers, Em31: a large walker that keeps its distance from the healthiest player,
// backing off when it comes close and closing in when it is far, and throws a blade upward or
// low whenever its attack timer has run out. a's blades fly off; b's boomerang comes back to be
// caught, and b throws nothing while it is out. Both burst into four pieces when they die.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/shell/EshEm31.h"

class cEmWork;

namespace Em31 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr float kWalkSpeed = 40.0f;  // pixels a second
    static constexpr float kKeepAway = 128.0f;
    static constexpr float kApproach = 176.0f;
    static constexpr float kFirstInterval = 1.0f;  // seconds
    static constexpr float kShortPause = 10.0f;    // frames
    static constexpr float kStandby = 40.0f;       // frames
    static constexpr int32_t kShellLayer = 14;

    cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDead() override;
    void onDeadFrozen() override;
    int32_t getHitEffectIndex() override { return kHitSpark; }
    int32_t getDeathEffectIndex() override { return kDeadSpark; }

    virtual void createSprite() {}
    virtual uint32_t getStayLabel();
    virtual uint32_t getWalkForwardLabel();
    virtual uint32_t getWalkBackLabel();
    virtual bool isAttackReady();
    virtual float getAttackInterval() { return 0.0f; }
    virtual bool isShellBack() { return false; }
    virtual void throwShell(uint32_t, const QorVec3&, uint32_t) {}
    virtual void burstIntoPieces() {}

    float getWalkSpeedPerFrame();
    void setMoveDirection(float value);
    bool chooseMoveDirection();
    bool isFloorAlongPath(float direction, float count);
    float getObstacleAhead();
    bool canContinueMoving();

    float attackTimer = 0.0f;     // seconds
    float attackInterval = 0.0f;  // seconds
    float moveDirection = 0.0f;
    cPlayerOrder targetOrder;
    uint8_t attackKind = 0;  // 1 upper, 0 lower
    uint32_t currentLabel = 0;

protected:
    void startFirstAction() override {}
    void initBody();
    // Starts the label unless it is the one last started.
    void playLabel(uint32_t label);
    // The four-piece burst of the variant's sprite file.
    void burstFrom(const char* osbName);
    // The two ice entries, the second for the pose with the boomerang out.
    static const cHitWork::FreezeSpriteEntry* iceTable();

    QorCo coTimer(QorTask::QorCoArgs& args);
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionDecide(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionFall(QorTask::QorCoArgs& args);
    QorCo coActionAttackStart(QorTask::QorCoArgs& args);
    QorCo coActionAttack(QorTask::QorCoArgs& args);
    QorCo coActionAfterAttack(QorTask::QorCoArgs& args);
    QorCo coActionReceiveShell(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

class cEm31A : public cBody {
public:
    cEm31A(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void createSprite() override;
    float getAttackInterval() override { return 1.5f; }
    void throwShell(uint32_t groupLabel, const QorVec3& position, uint32_t dirFlags) override;
    void burstIntoPieces() override;
};

class cEm31B : public cBody {
public:
    static constexpr float kShellOutLimit = 6.0f;  // seconds
    static constexpr float kLostInterval = 2.0f;   // seconds

    cEm31B(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
    ~cEm31B() override;

    void createSprite() override;
    uint32_t getStayLabel() override;
    uint32_t getWalkForwardLabel() override;
    uint32_t getWalkBackLabel() override;
    bool isAttackReady() override;
    float getAttackInterval() override { return 2.0f; }
    bool isShellBack() override;
    void throwShell(uint32_t groupLabel, const QorVec3& position, uint32_t dirFlags) override;
    void burstIntoPieces() override;

    EshEm31::Handler::SPtr handler;
    float shellElapsed = 0.0f;  // seconds

private:
    // Lets the boomerang go: throws are free again and ice takes the standing pose.
    void dropHandler();
    QorCo coThrowShellTimer(QorTask::QorCoArgs& args);
};

}  // namespace Em31

inline constexpr EnemyFactory createEm31a = &createEnemy<Em31::cEm31A>;
inline constexpr EnemyFactory createEm31b = &createEnemy<Em31::cEm31B>;
