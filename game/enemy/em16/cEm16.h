#pragma once
// The crawlers, Em16a and the harder-hitting Em16b: small walkers on a floor or, upside down, on
// a ceiling. On the floor they turn at walls and at ledges they cannot cross and jump gaps and
// ledges when a landing spot lies within reach; on the ceiling they turn where it ends and drop
// when a player passes just ahead below. Their death does not mark the placement as defeated:
// the set layer places them again.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/framework/links/cPlayerLinks.h"

class cEmWork;

namespace Em16 {

class cBase : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBase>;

    // crawlFlags bits.
    static constexpr uint8_t kLandingHigher = 0x2;
    static constexpr uint8_t kCeilingMode = 0x4;
    static constexpr uint8_t kDropping = 0x8;

    void onStartAction() override;
    void onFreezeEnd() override;
    void onDead() override;

    // Units a frame at the work's time scale.
    float getWalkSpeed();
    bool isInsideSolid();
    // Every cell the next count units ahead of the front edge is solid under (or, on the
    // ceiling, over) the feet.
    bool hasGroundAhead(float dir, float count);
    // Room to take off and a floor to land on 72 ahead; notes whether it lies higher.
    bool findLandingAhead(float dir);
    bool isPlayerJustAhead();
    bool isPlayerWithinReach();

    uint8_t crawlFlags = 0;
    cPlayerOrder playerOrder;

protected:
    cBase(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void buildVariant(uint32_t subKindWord, const char* osbName, const HitParam::LifeRecord& life,
                      const HitParam::AttackEntry& attack);
    void startFirstAction() override {}

private:
    bool inCeilingMode() const { return (crawlFlags & kCeilingMode) != 0; }
    void startWalk() override;
    void playIfNew(uint32_t label);
    void faceTarget();
    QorCo coActionApp(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionFall(QorTask::QorCoArgs& args);
    QorCo coActionStartJump(QorTask::QorCoArgs& args);
    QorCo coActionJump(QorTask::QorCoArgs& args);
    QorCo coActionEndJump(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

class cEm16a : public cBase {
public:
    cEm16a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
};

class cEm16b : public cBase {
public:
    cEm16b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);
};

}  // namespace Em16

inline constexpr EnemyFactory createEm16a = &createEnemy<Em16::cEm16a>;
inline constexpr EnemyFactory createEm16b = &createEnemy<Em16::cEm16b>;
