#pragma once
// The swimming toads: Em10a only swims and cannot be frozen; Em10b also leaps out of the water
// at a player above and ahead of it. A toad either drops in and swims where it lands, or (p0 1)
// comes up on water facing the strongest player. It turns at walls, dies with a death effect
// when the cell under it is no longer water, and vanishes silently in water of the vanishing
// kind or once it has been on screen and left it. One hit kills either.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

class cEm10 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm10>;

    // Water kinds of the cell attribute.
    static constexpr uint32_t kWaterMask = 0x3000000;
    static constexpr uint32_t kSwimWater = 0x2000000;
    static constexpr uint32_t kVanishWater = 0x1000000;

    void onStartAction() override;
    void onDead() override;
    void onDeadFrozen() override;

    // The cell under the toad's feet is water for the splashes.
    bool isInWater();

    float jumpDistanceX = 0.0f;
    float jumpDistanceY = 0.0f;
    float jumpFrames = 0.0f;
    float moveSpeed = 0.0f;
    float searchRangeX = 0.0f;
    float searchRangeY = 0.0f;
    float jumpInterval = 0.0f;

protected:
    cEm10(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          const char* osbName, const char* sheetTitle, uint32_t subKindWord);

    void startFirstAction() override {}
    // Called once a frame while swimming on the ground: true when a leap has been started.
    virtual bool checkJump() = 0;

    uint32_t attributeHere();
    void setSwimSpeed();
    // Toggles the facing when a wall stopped the toad this frame.
    bool turnAtWall();
    void splash();

    QorCo coAppear(QorTask::QorCoArgs& args);
    QorCo coFall(QorTask::QorCoArgs& args);
    QorCo coMove(QorTask::QorCoArgs& args);
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coSuicide(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);
    QorCo coChkOutOfScreen(QorTask::QorCoArgs& args);
};

class cEm10a : public cEm10 {
public:
    cEm10a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

protected:
    bool checkJump() override { return false; }
};

class cEm10b : public cEm10 {
public:
    cEm10b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    // Frames of the toad's own time until the next leap may start.
    float jumpCooldown = 0.0f;

protected:
    bool checkJump() override;

private:
    // Room above for a leap: no ceiling within reach counts as room.
    bool hasHeadroom();
    QorCo coJump(QorTask::QorCoArgs& args);
    QorCo coJumpWait(QorTask::QorCoArgs& args);
};

inline constexpr EnemyFactory createEm10a = &createEnemy<cEm10a>;
inline constexpr EnemyFactory createEm10b = &createEnemy<cEm10b>;
void registerEm10aParamSheet();
void registerEm10bParamSheet();
