#pragma once
// Enemy 30's shot: flies straight at the speeds it was given, through the map, and ends silently
// once it has left the screen's range; a hit it lands or takes breaks it, with its sound and end
// animation. It does not follow its enemy.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

class cEshEm30 : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshEm30>;

    // The box around the centre that must stay within the screen's range.
    static constexpr float kRangeBox = 34.0f;

    // Variant 0 is the first enemy's shot, any other the second's.
    cEshEm30(int32_t variant, int32_t layer);

    bool main(QorContext& context, Stack& entry) override;
    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    float speedX = 0.0f;
    float speedY = 0.0f;

private:
    QorCo coMove(QorTask::QorCoArgs& args);
    QorCo coDisappear(QorTask::QorCoArgs& args);
    bool broken_ = false;
};

// A new shot in layer 14 of the current scene; null, making none, without that layer.
cEshEm30* createEshEm30(int32_t variant, int32_t layer, const QorVec3& pos, float vx, float vy);
