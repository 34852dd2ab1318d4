#pragma once
// The standing shooters: each waits until the nearest player is in a band ahead of it (or, for
// Em15f and Em15a with p0 4 or more, in a column below it), fires a volley of shells straight
// ahead or down, each after a wind-up, and rests before it looks again. A hit makes it fire at a
// player ahead at any distance. Em15b, tougher and guarding, fires on for as long as a player
// stays in its band or hits keep coming.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em15 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kVariantA = 0;
    static constexpr uint32_t kVariantB = 1;
    static constexpr uint32_t kVariantF = 2;
    static constexpr uint32_t kShootAhead = 0;
    static constexpr uint32_t kShootDown = 1;

    // p1 is the variant index.
    cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;

    uint32_t variant = kVariantA;
    uint32_t shotMode = kShootAhead;
    uint32_t waitTime = 0;
    uint32_t downWaitTime = 0;
    float frontSearchRange = 80.0f;
    float verticalSearchRange = 80.0f;
    float downSearchWidth = 80.0f;
    float downSearchDepth = 80.0f;
    bool wasHit = false;

protected:
    void startFirstAction() override {}

private:
    QorVec3 nearestPlayerCentre();
    bool isPlayerAhead(float range, float height);
    bool isPlayerBelow(float width, float depth);
    bool looksBelow() const;
    void faceNearestPlayer();
    void playRestLabel();
    // One shell of the volley with the offset across its flight; the key after the one used.
    uint32_t fire(uint32_t key, float offset);
    QorCo coWaitAnimation(QorTask::QorCoArgs& args);
    QorCo coActionWait(QorTask::QorCoArgs& args);
    QorCo coActionShot(QorTask::QorCoArgs& args);
};

}  // namespace Em15

inline constexpr EnemyFactory createEm15a = &createEnemyWithVariantWord<Em15::cBody, Em15::cBody::kVariantA>;
inline constexpr EnemyFactory createEm15b = &createEnemyWithVariantWord<Em15::cBody, Em15::cBody::kVariantB>;
inline constexpr EnemyFactory createEm15f = &createEnemyWithVariantWord<Em15::cBody, Em15::cBody::kVariantF>;
void registerEm15aParamSheet();
void registerEm15bParamSheet();
void registerEm15fParamSheet();
