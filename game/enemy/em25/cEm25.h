#pragma once
// The screen drifters: each waits unseen until the nearest player comes within its range (or
// shows itself at once), appears in place, and then drifts for the rest of its life at a shallow
// angle, turning back at the screen's side edges and bouncing between a line 32 below the top
// and the bottom edge, through walls. Variant c drifts slowly and fires an aimed shell at a
// fixed interval, each announced by a charge effect.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em25 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;

    static constexpr uint32_t kVariantA = 0;
    static constexpr uint32_t kVariantB = 1;
    static constexpr uint32_t kVariantC = 2;
    // The line the drift turns down at lies this far below the screen's top edge.
    static constexpr float kTopMargin = 32.0f;
    // The charge effect plays this many frames before each shot.
    static constexpr int32_t kChargeLead = 50;

    // p1 is the variant index.
    cBody(const QorVec3& position, int32_t p0, int32_t variantIndex, int32_t p2, int32_t p3, uint32_t drawLayer);

    void onStartAction() override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    void onDead() override;
    void onDeadFrozen() override;

    // The nearest player's centre lies less than range from pos along x.
    bool isNearestPlayerWithin(const QorVec3& pos, float range);

    uint32_t variant = kVariantA;
    float speedX = 0.05f;
    float speedY = 0.05f;
    uint32_t attackInterval = 0;
    float shellSpeed = 0.05f;
    float nearRange = 160.0f;
    float farRange = 288.0f;
    float appearTime = 10.0f;
    bool movingRight = false;
    bool movingUp = false;

protected:
    void startFirstAction() override {}

private:
    void createEffectPart();
    void playMoveLabel();
    void fireShell();
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

}  // namespace Em25

inline constexpr EnemyFactory createEm25a = &createEnemyWithVariantWord<Em25::cBody, Em25::cBody::kVariantA>;
inline constexpr EnemyFactory createEm25b = &createEnemyWithVariantWord<Em25::cBody, Em25::cBody::kVariantB>;
inline constexpr EnemyFactory createEm25c = &createEnemyWithVariantWord<Em25::cBody, Em25::cBody::kVariantC>;
void registerEm25aParamSheet();
void registerEm25bParamSheet();
void registerEm25cParamSheet();
