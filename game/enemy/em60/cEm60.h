#pragma once
// The larva, Em60: a small floating enemy that ignores the map, turns towards the strongest
// player, charges and fires one aimed shot, pauses and repeats. Placed on a stage it sleeps
// between shots until the nearest player is inside a box around it while it is on screen. A boss
// spawns larvae with word a 3: those show themselves after a delay, never sleep, and when their
// time runs out leave a blood puff and die without score or item.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/framework/links/cPlayerLinks.h"

class cEmWork;

namespace Em60 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;
    static constexpr int32_t kBossLarva = 3;

    cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onFreezeEnd() override;
    void onDead() override;
    void onStartAction() override;

    bool isNearestPlayerInBox(const QorVec3& pos, float halfWidth, float halfHeight) const;
    bool isBossLarva() const { return createWord0 == kBossLarva; }
    // The lowest key with no live shot of this larva.
    uint32_t lowestFreeShellKey();

    int32_t warningTime = 0;
    float shotSpeed = 0.05f;
    float waitTime = 0.0f;
    float lifeTime = 0.0f;
    float searchHalfWidth = 0.0f;
    float searchHalfHeight = 0.0f;
    cPlayerOrder playerOrder;

protected:
    void startFirstAction() override {}

private:
    void readParams();
    void faceStrongestPlayer();
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

}  // namespace Em60

// Also the boss fight's way to spawn larvae (word a 3, c its hard test); the caller puts the
// larva into a scene layer.
inline constexpr EnemyFactory createEm60 = &createEnemy<Em60::cBody>;
void registerEm60ParamSheet();
