#pragma once
// The hopping toads, Em11a (the small poison toad) and Em11b (the big one). A placed toad drops
// to the floor and waits until player 0 comes within its search range; from then on it hops
// without end at the strongest player, near player 0 a high or a flat hop at random, farther off
// always the flat one. A toad that a crow lets fall (p0 1) hops at once and is let go soon after
// it leaves the screen.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em11 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kVariantPoison = 0;
    static constexpr uint32_t kVariantBig = 1;
    static constexpr uint32_t kHighHop = 0;
    static constexpr uint32_t kFlatHop = 1;

    // p1 is the variant index.
    cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeEnd() override;

    float searchRange = 0.0f;
    float jumpSpeed = 0.0f;
    float jumpPower = 0.0f;
    float smallJumpSpeed = 0.0f;
    float smallJumpPower = 0.0f;
    uint32_t jumpKind = kHighHop;

protected:
    void startFirstAction() override {}

private:
    void faceStrongestPlayer();
    float distanceToPlayer0();
    QorCo coActionWait(QorTask::QorCoArgs& args);
    QorCo coActionJump(QorTask::QorCoArgs& args);
};

}  // namespace Em11

inline constexpr EnemyFactory createEm11a = &createEnemyWithVariantWord<Em11::cBody, Em11::cBody::kVariantPoison>;
inline constexpr EnemyFactory createEm11b = &createEnemyWithVariantWord<Em11::cBody, Em11::cBody::kVariantBig>;
void registerEm11aParamSheet();
void registerEm11bParamSheet();
