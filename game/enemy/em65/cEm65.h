#pragma once
// The running dogs, Em65: each stands at its placement until a player comes into the search
// rectangle in front of it (or it is hit), then sprints along the floor, turning at walls and at
// the screen edge, and leaps in a computed arc at a player who comes into a shorter rectangle in
// front while it is on the ground. Reaching the edge too soon after a turn it runs out, and comes
// back from its placement once that is off screen. b, the hellhound, lays embers on the floor as
// it runs; c lies hidden and untouchable until it shows itself, runs level across gaps while floor
// lies within four cells ahead, and throws one aimed shell just after the top of each leap.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/shell/cEm65Esh.h"

class cEmWork;

namespace Em65 {

class cEm65 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm65>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    static constexpr int32_t kVariantC = 2;
    // c's placement bits: facing left, and the passing mode.
    static constexpr int32_t kModeLeft = 0x200;
    static constexpr int32_t kModePassing = 0x2000;

    cEm65(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);

    void onStartAction() override;
    void onDamage(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onDead() override;

    struct Jump {
        float vy0 = 0.0f;
        float gravity = 0.0f;
        float height = 0.0f;
        float halfTime = 0.0f;
    };
    Jump computeJump() const;
    bool checkTurn();
    void throwShell(uint32_t target);
    bool facesLeft() const { return (movement().directionFlags & 1u) != 0; }

    int32_t variant = 0;
    int32_t placement = 0;
    QorVec3 spawnPos;
    float moveSpeed = 0.0f;
    float jumpSpeed = 0.0f;
    float jumpCells = 0.0f;
    QorVec3 moveDir;
    int32_t turnLimit = 0;
    int32_t framesSinceTurn = 0;
    float apexCells = 0.0f;
    int32_t emberInterval = 0;
    float searchCooldown = 0.0f;
    float searchCooldownTimer = 0.0f;
    float shotDelay = 0.0f;
    float jumpBaseY = 0.0f;
    uint8_t seenOnScreen = 0;
    uint8_t provoked = 0;
    uint8_t noShot = 0;
    uint8_t leaving = 0;
    uint8_t provokable = 0;
    uint8_t searchCooling = 0;
    float waitRangeX = 0.0f;
    float passDistX = 0.0f;
    float waitUp = 0.0f;
    float waitDown = 0.0f;
    float sprintRangeX = 0.0f;
    float sprintUp = 0.0f;
    float sprintDown = 0.0f;
    float waitRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float sprintRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Em65Esh::cEm65Esh::Params shellParams;
    uint32_t savedAnim = 0;
    float savedFrame = 0.0f;
    uint8_t savedGravity = 0;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    void setModeBits();
    void resetFacing();
    void setupBody();
    void useStandardBody();
    void hide();
    void show();
    // The ice of the pose, with the hit boxes bound again.
    void usePose(const FreezeSpriteEntry& entry);
    bool isFloorAt(const QorVec3& p);

    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coActiveLoop(QorTask::QorCoArgs& args);
    QorCo coWaitLoop(QorTask::QorCoArgs& args);
    class QorCoArgscoSightOnce : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoSightOnce(int32_t m) : mode(m) {}
        int32_t mode;
    };
    QorCo coSightOnce(QorCoArgscoSightOnce& args);
    QorCo coSprintLoop(QorTask::QorCoArgs& args);
    QorCo coCheckIsLanding(QorTask::QorCoArgs& args);
    QorCo coChk_SonicGravity(QorTask::QorCoArgs& args);
    class QorCoArgsTarget : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsTarget(uint32_t player) : target(player) {}
        uint32_t target;
    };
    QorCo coJumpOnce(QorCoArgsTarget& args);
    QorCo coAtkOnce(QorCoArgsTarget& args);
    QorCo coSleep(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em65

inline constexpr EnemyFactory createEm65a = &createEnemy<Em65::cEm65, Em65::cEm65::kVariantA>;
inline constexpr EnemyFactory createEm65b = &createEnemy<Em65::cEm65, Em65::cEm65::kVariantB>;
inline constexpr EnemyFactory createEm65c = &createEnemy<Em65::cEm65, Em65::cEm65::kVariantC>;
void registerEm65aParamSheet();
void registerEm65bParamSheet();
void registerEm65cParamSheet();
