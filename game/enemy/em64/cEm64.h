#pragma once
// The patrolling eye, Em64: it waits at its placement until the camera shows it, then flies level
// at a constant speed, first towards the strongest player, turning back at walls and at the
// screen edge. When a player comes right below it, it halts, warns, drops one shell, pauses and
// flies on; no second shell before its next turn. Reaching the screen edge too soon after a turn
// it flies out instead, vanishes, and comes back from its placement once that is off screen.
// a drops a plain shell; b, the evil eye, one that spreads fire along the floor.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/shell/cEm64Esh.h"

class cEmWork;

namespace Em64 {

class cEm64 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm64>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;

    cEm64(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);

    void onStartAction() override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onDead() override;

    void moveStep();
    // True: turn back now. Beyond the screen edge too soon after the last turn it marks the
    // eye as leaving instead.
    bool checkTurn();
    void fireShell();

    int32_t variant = 0;
    QorVec3 spawnPos;
    float moveSpeed = 0.0f;
    QorVec3 moveDir;
    int32_t turnLimit = 0;
    int32_t framesSinceTurn = 0;
    float warningFrames = 0.0f;
    float resumeFrames = 0.0f;
    float cooldownFrames = 0.0f;
    float cooldownTimer = 0.0f;
    uint8_t seenOnScreen = 0;
    uint8_t sighted = 0;
    uint8_t shellOut = 0;
    uint8_t leaving = 0;
    float sightRect[4] = {-8.0f, -240.0f, 8.0f, 0.0f};
    Em64Esh::cEm64Esh::Params shellParams;
    uint32_t savedAnim = 0;
    float savedFrame = 0.0f;
    uint32_t targetPlayer = 0;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    void setupBody();
    QorCo coOnCreate(QorTask::QorCoArgs& args);
    QorCo coActiveLoop(QorTask::QorCoArgs& args);
    QorCo coWaitLoop(QorTask::QorCoArgs& args);
    QorCo coSightOnce(QorTask::QorCoArgs& args);
    QorCo coAtkOnce(QorTask::QorCoArgs& args);
    QorCo coSleep(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em64

inline constexpr EnemyFactory createEm64a = &createEnemy<Em64::cEm64, Em64::cEm64::kVariantA>;
inline constexpr EnemyFactory createEm64b = &createEnemy<Em64::cEm64, Em64::cEm64::kVariantB>;
void registerEm64aParamSheet();
void registerEm64bParamSheet();
