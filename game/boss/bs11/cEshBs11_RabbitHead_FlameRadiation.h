#pragma once
// One flame of a rabbit head's stream: it flies forward at a constant speed, dips over the first
// stretch and then climbs away, speeding up to its largest climb. Any damage or a strong guard
// breaks it, once; it then plays its end.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/boss/bs11/cEshBs11_RabbitHead_Base.h"

class cEshBs11_RabbitHead_FlameRadiation : public cEshBs11_RabbitHead_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_RabbitHead_FlameRadiation>;

    struct cCreateParam : cEshBs11_RabbitHead_Base::cCreateParam {
        float climbBlend = 0.0f;  // 0 to 1, between the smallest and the largest climb acceleration
        float speedX = 4.0f;      // pixels a frame
        float dipLengthX = 160.0f;
        float dipY = -64.0f;
        float dipRange = 32.0f;
        float climbAccelMax = 0.2f;
        float climbAccelMin = 0.01f;
        float climbSpeedMax = 8.0f;
    };

    explicit cEshBs11_RabbitHead_FlameRadiation(const cCreateParam& param);
    // A new flame in the shell layer; null without it.
    static cEshBs11_RabbitHead_FlameRadiation* create(const cCreateParam& param);

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    float climbBlend = 0.0f;
    float climbAccelMax = 0.0f;
    float climbAccelMin = 0.0f;
    float climbSpeedMax = 0.0f;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
    QorCo coActEnd(QorTask::QorCoArgs& args) override;
};
