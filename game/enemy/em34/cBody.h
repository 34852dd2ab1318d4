#pragma once
// The flying bombs and their cannons, Em34. Variant a hides until the players stand where its
// option asks, then flies after the healthiest player and follows its height; whatever it meets
// (a player, a blow, a guard) lights its fuse, and it explodes with a blast shell, a camera shake,
// a pad vibration and debris. Variants b and c are cannons aimed up and down: with the healthiest
// player within range they launch one flying bomb out of the muzzle, and only once it is gone
// and their waits have passed do they look for the next.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/cEmStdWork.h"

class cEmWork;

namespace Em34 {

class cBody : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cBody>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    static constexpr int32_t kVariantC = 2;
    // The catalogue entry the cannons launch: a flying bomb.
    static constexpr uint32_t kCreatureEntry = 69;
    static constexpr int32_t kCreatureLayer = 10;

    // Word A carries the variant.
    cBody(const QorVec3& position, int32_t option, int32_t variant, int32_t wordB, int32_t wordC, uint32_t drawLayer);

    void onStartAction() override;
    void onHitTarget(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    void onDead() override;
    void onDeadFrozen() override;

    bool isCannon() const { return variant != kVariantA; }
    cEmWork* creature() const { return launched.get(); }

    int32_t variant = 0;
    float range = 88.0f;
    float maxFactor = 1.3f;
    float accelX = 0.05f;
    float speedY = 0.5f;
    float turnDistance = 0.0f;
    float launchSpeed = 0.0f;
    float launchTime = 0.0f;
    float launchSpeed2 = 0.0f;
    float launchTime2 = 0.0f;
    float explosionWait = 50.0f;
    float launchInterval = 50.0f;
    float homingWait = 50.0f;
    float minimumWait = 50.0f;
    uint8_t dying = 0;
    QorTWeakPointer<cEmWork> launched;

protected:
    void startFirstAction() override {}

private:
    void faceNearest();
    void faceHealthiest();
    // The healthiest player's centre; the origin without one.
    QorVec3 healthiestCentre();
    bool isAppearRuleMet();
    // Launches the next bomb from the muzzle; false when none could be made.
    bool launchCreature();
    void burst();
    QorCo coActionAppear(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionCanon(QorTask::QorCoArgs& args);
    QorCo coActionDead(QorTask::QorCoArgs& args);
};

}  // namespace Em34

// The healthiest player (the origin without one) lies ahead of the position along the facing.
bool isHighestLifePlayerAhead(const QorVec3& position, uint32_t directionFlags);

cEmWork* createEm34a(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer);
cEmWork* createEm34b(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer);
cEmWork* createEm34c(const QorVec3* position, uint32_t typeId, uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3,
                     uint32_t drawLayer);
void registerEm34aParamSheet();
void registerEm34bParamSheet();
void registerEm34cParamSheet();
