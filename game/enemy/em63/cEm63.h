#pragma once
// The hammer-head generator, Em63: hung above a passage, it wakes once it has been on screen and
// fires hammer-heads at a player level with it or below it. While as many of its hammer-heads
// live as it may manage, a sighting is dropped. a fires one hammer-head per attack animation; b
// plays one attack animation and fires a series from it.
#include <cstdint>
#include <list>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmSightWork.h"
#include "game/enemy/em08/cEm08.h"

class cEmWork;

namespace Em63 {

class cEm63 : public cEmSightWork {
public:
    using SPtr = QorTSharedPointer<cEm63>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    static constexpr int32_t kHammerLayer = 10;

    cEm63(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);
    ~cEm63() override;

    void onDead() override;

    // Makes, places and launches one hammer-head at the target.
    void fireHammerHead();
    // The strongest player in the search rectangle; the previous target with none there.
    uint32_t findTarget();
    void purgeFired();

    int32_t variant = 0;
    float searchHalfWidth = 0.0f;
    int32_t burstCount = 0;
    float burstInterval = 0.0f;
    float warningTime = 0.0f;
    float cooldownTime = 0.0f;
    uint32_t maxManaged = 0;
    float launchSpeed = 0.0f;
    float aimConstantY = 0.0f;
    std::list<QorTWeakPointer<Em08::cEm08>> fired;

protected:
    // Attacks unless as many hammer-heads live as it may manage; then the sighting is dropped.
    void onSighted() override;

private:
    void readParams();
    void setupVariant();
    void playAttackSound();
    // Winds up in "standby" for the warning time.
    QorCo coWindUp(QorTask::QorCoArgs& args);
    // The pause after an attack, then the watch again.
    QorCo coCooldown(QorTask::QorCoArgs& args);
    QorCo coAtkOnce_A(QorTask::QorCoArgs& args);
    QorCo coAtkOnce_B(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em63

inline constexpr EnemyFactory createEm63a = &createEnemy<Em63::cEm63, Em63::cEm63::kVariantA>;
inline constexpr EnemyFactory createEm63b = &createEnemy<Em63::cEm63, Em63::cEm63::kVariantB>;
void registerEm63aParamSheet();
void registerEm63bParamSheet();
