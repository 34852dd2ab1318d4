#pragma once
// The spear user's sub-weapon shells and the shells they spawn: the seed (kind 24) that roots,
// opens and drops a healing item, with its invisible prism check (25) that sends a one-frame
// burst (26) at a frozen target touching the plant; the impact lance's shock wave (27); the
// electric ball (28) that rises to a ceiling and splits into two sparks (29) crawling along
// ceilings and down walls; and the gust (30) that runs along the floor and rises as a solid
// column under an enemy. No hit or spike hurts any of them.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/player/shell/cPshBase.h"

class cWork;

namespace PshStd {

class cPshPalvena : public cPshBase {
public:
    using SPtr = QorTSharedPointer<cPshPalvena>;

    static constexpr uint32_t kSeed = 24;
    static constexpr uint32_t kPrismCheck = 25;
    static constexpr uint32_t kPrismBurst = 26;
    static constexpr uint32_t kLance = 27;
    static constexpr uint32_t kBall = 28;
    static constexpr uint32_t kSpark = 29;
    static constexpr uint32_t kGust = 30;
    static constexpr uint32_t kHealingItem = 39;
    static constexpr float kRootFrames = 60.0f;
    static constexpr float kBurstInterval = 6.0f;
    static constexpr float kColumnFrames = 60.0f;
    // How near above the gust, horizontally, an enemy turns it into the column.
    static constexpr float kEnemyAboveReach = 4.0f;

    // Sides and directions of a crawling spark.
    enum Side : uint32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kNone = 4 };

    cPshPalvena(cPlWork* owner, const QorVec3& position, uint32_t directionFlags, const ShellSetup& setup,
                cWork* parent);
    ~cPshPalvena() override;

    bool isHurtBySpike(uint32_t spikeFlags) override;
    void onAttackContact(AttackInfo& info) override;
    void onHitTarget(AttackInfo& info) override;
    void onHitInvincible(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onHitFrozen(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    float getMaxSpeedY() override;
    void onOutOfRange() override;

    // Once only, and only for the plant: the healing item falls from it.
    void dropPlantItem();
    void snapToSurface(uint32_t side);
    void applyCrawlSpeed();
    void crawlStep();
    // Tests one enemy for the gust; false once it stands right above it.
    bool isEnemyAbove(cHitWork& enemy);

    QorTWeakPointer<cWork> parentLink;
    bool enemyAbove = false;
    bool plantActive = false;
    bool frozenContact = false;
    bool plantOpened = false;
    bool itemDropped = false;
    uint32_t crawlDirection = kUp;
    uint32_t crawlSurface = kUp;
    // What the shell spawned last, for the shells that wait on them (and for tests).
    QorTWeakPointer<cPshPalvena> prismCheck;
    QorTWeakPointer<cPshPalvena> sparkLeft;
    QorTWeakPointer<cPshPalvena> sparkRight;
    QorTWeakPointer<cWork> droppedItem;
    uint32_t burstCount = 0;

private:
    QorCo coActionW2(QorTask::QorCoArgs& args);
    QorCo coActionW2_Open(QorTask::QorCoArgs& args);
    QorCo coActionW2_End(QorTask::QorCoArgs& args);
    QorCo coActionPrismComboCheck(QorTask::QorCoArgs& args);
    QorCo coActionPrismComboHit(QorTask::QorCoArgs& args);
    QorCo coActionW3(QorTask::QorCoArgs& args);
    QorCo coActionW4(QorTask::QorCoArgs& args);
    QorCo coActionW4_BIG(QorTask::QorCoArgs& args);
    QorCo coActionW5(QorTask::QorCoArgs& args);

    // Solid ground (not a one-way floor) at the point.
    bool isSolidAt(float x, float y);
    bool isBlocked(uint32_t side) const;
    // A child shell of this one, put into the shells' layer.
    SPtr spawn(uint32_t kind, const QorVec3& at, uint32_t directionFlags, const PlBase::AttackRecordRef& table,
               cWork* parent);
};

// The spear user's shell tuning: 0-1 the seed's upward and horizontal speeds, 2 the ball's
// rising speed, 3 the sparks' crawling speed, 4-6 the gust's speed and fall, 7-9 the column's
// start speed, acceleration and greatest speed.
float getPalvenaShellParam(uint32_t index);

// The gust's search callback: false (stop) when the enemy stands right above the gust.
bool isEnemyAboveWind(cHitWork* enemy, cPshPalvena* gust);

}  // namespace PshStd
