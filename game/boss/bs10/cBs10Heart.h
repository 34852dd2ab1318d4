#pragma once
// Boss 10's heart: opened in the chest by the form change, it moves with the body and passes
// every hit on to the body's life, the only way the body can be defeated. Its death stops the
// music and scatters glass.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/boss/bs10/cBs10.h"

namespace Bs10 {

class cBs10Heart : public cBs10 {
public:
    using SPtr = QorTSharedPointer<cBs10Heart>;
    static constexpr uint32_t kPartGlass = 0;
    static constexpr uint32_t kDebrisLabels = 5;

    cBs10Heart();
    ~cBs10Heart() override;

    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override { return 1; }
    int32_t getDeathEffectIndex() override { return 3; }
    void onDead() override;
    QorCo coActMain(QorTask::QorCoArgs& args) override;
    QorCo coActDead(QorTask::QorCoArgs& args);

    QorTWeakPointer<cBs10Body> owner;

private:
    // Takes the hit's power from the body; the body hears of its death on the hit that ends it.
    void relayToOwner(const DamageInfo& info);
    bool dying_ = false;
};

// Makes the heart as a child of the body, at the body's place and with the body's life.
cBs10Heart::SPtr createBs10Heart(cBs10Body* body);

}  // namespace Bs10
