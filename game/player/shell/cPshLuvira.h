#pragma once
// Luvira's thrown weapons: the dagger (kind 5) and the fan of three swords (6 to 8) end when
// they strike and bounce back from what takes no damage; the scythe (9) turns near the view's
// edge, comes back, gives a weapon point when its owner catches it, and can be frozen by the
// players' own freezing attacks. Nothing hurts any of them.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "game/player/shell/cPshBase.h"

namespace PshStd {

class cPshLuvira : public cPshBase {
public:
    using SPtr = QorTSharedPointer<cPshLuvira>;

    static constexpr uint32_t kDagger = 5;
    static constexpr uint32_t kSwordFirst = 6;
    static constexpr uint32_t kSwordLast = 8;
    static constexpr uint32_t kScythe = 9;
    // The scythe turns this far inside the view's edge, and is caught within this box.
    static constexpr float kTurnMargin = 40.0f;
    static constexpr float kCatchX = 16.0f;
    static constexpr float kCatchY = 8.0f;

    explicit cPshLuvira(const ShellSetup& setup);
    ~cPshLuvira() override;

    bool isHurtBySpike(uint32_t spikeFlags) override;
    void onHitTarget(AttackInfo& info) override;
    void onHitInvincible(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onHitFrozen(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;

    // Whether the scythe was thrown within the turning margin (it then never turns).
    bool nearEdge = false;
    bool turned = false;

private:
    QorCo coActionW1(QorTask::QorCoArgs& args);
    QorCo coActionW2(QorTask::QorCoArgs& args);
    QorCo coActionW4(QorTask::QorCoArgs& args);
    // Falls back from what it struck.
    void rebound(float upSpeed, const char* label);
};

}  // namespace PshStd
