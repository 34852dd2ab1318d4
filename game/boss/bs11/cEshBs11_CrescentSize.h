#pragma once
// One crescent scythe of the boss's eleven-scythe volley: it appears, hovers, aims at the leading
// player and flies off along a straight line, speeding up to its maximum. Any damage breaks it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/boss/bs11/cEsh_Base.h"

class cEshBs11_CrescentSize : public cEshBs11_Base {
public:
    using SPtr = QorTSharedPointer<cEshBs11_CrescentSize>;

    struct cCreateParam : cEshBs11_Base::cCreateParam {
        float aimOffsetY = 0.0f;
        float startWait = 0.0f;
        float startSpeed = 0.0f;
        float maxSpeed = 0.0f;
        float acceleration = 0.0f;
    };
    // {standby, stay, move} of a variant.
    struct LabelSet {
        uint32_t standby;
        uint32_t stay;
        uint32_t move;
    };

    explicit cEshBs11_CrescentSize(const cCreateParam& param);
    // A new crescent in the shell layer; null without it.
    static cEshBs11_CrescentSize* create(const cCreateParam& param);
    // Variant 1 has its own pictures; every other takes those of variant 0.
    static const LabelSet& labelSetOf(int32_t variant);

    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;
    // True only for variant 1, which the fifth battle's exorcist ally is cursed by.
    bool checkVariant() override;

    const LabelSet* labels;
    float aimOffsetY = 0.0f;
    float startWait = 0.0f;
    float angle = 0.0f;
    float startSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float acceleration = 0.0f;
    uint8_t broken = 0;

protected:
    QorCo coActStart(QorTask::QorCoArgs& args) override;
    QorCo coCheck_HitDead(QorTask::QorCoArgs& args);
};

void playCrescentSizeStartSound(cWork* work);
void playCrescentSizeShotSound(cWork* work);
