#pragma once
// The large bomb carriers, Em57: heavy enemies that stand where they were placed facing one way
// for good, wait for a player within their search range (or for a hit), wind up and lob a large
// bomb in a high arc. Where a bomb bursts, blasts run outwards along the floor, wave after wave,
// while the floor lasts. a is the plain carrier, b its zombie form with blood, c aims its throw
// at the player's distance and d throws two bombs per attack at two fixed distances.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmStdWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/shell/cEm57Esh.h"

class cEmWork;

namespace Em57 {

class cEm57 : public cEmStdWork {
public:
    using SPtr = QorTSharedPointer<cEm57>;
    static constexpr int32_t kVariantA = 0;
    static constexpr int32_t kVariantB = 1;
    static constexpr int32_t kVariantC = 2;
    static constexpr int32_t kVariantD = 3;

    cEm57(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);
    ~cEm57() override;

    void onDamage(DamageInfo& info) override;
    void onFreezeEnd() override;
    int32_t getHitEffectIndex() override;
    int32_t getDeathEffectIndex() override;
    void onDead() override;
    void onStartAction() override;

    bool throwBomb(int32_t index, float targetDistance);
    void createBomb(int32_t index, const QorVec3& pos);
    void setBombFlight(int32_t index);
    bool spawnBlastWave(int32_t bombIndex, int32_t wave, const QorVec3& origin);
    void spawnDebris();
    bool isAnimationDone() const;
    Em57Esh::cEm57Esh* bomb(int32_t index) const { return bombs[index].get(); }

    int32_t variant = 0;
    float searchRange = 0.0f;
    cPlayerOrder playerOrder;
    uint32_t targetPlayer = 0;
    float warningTime = 0.0f;
    float recoveryTime = 0.0f;
    float throwDistance = 0.0f;
    float throwDistance2 = 0.0f;
    float landingOffset = 0.0f;
    float flightTime[2] = {0.0f, 0.0f};
    float flightHeight[2] = {0.0f, 0.0f};
    uint8_t provoked = 0;
    uint8_t diesNormally = 1;
    uint8_t thrown = 0;
    uint32_t bombCount = 0;
    float shotInterval = 0.0f;
    QorTWeakPointer<Em57Esh::cEm57Esh> bombs[2];
    uint8_t blastActive = 0;
    int32_t blastWaves = 0;
    float blastOffset = 0.0f;
    float blastDelay = 0.0f;
    float blastInterval = 0.0f;
    float blastSpacing = 0.0f;

protected:
    void startFirstAction() override;

private:
    void readParams();
    bool isPlayerInSearchRange(uint32_t player);
    // Both bombs of d are down: none in the air, or none of those still there launched.
    bool areBombsDown() const;
    void startAttack();

    class QorCoArgscoCheckShell : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoCheckShell(int32_t bombIndex) : index(bombIndex) {}
        int32_t index;
    };
    QorCo coStay(QorTask::QorCoArgs& args);
    QorCo coAttackA(QorTask::QorCoArgs& args);
    QorCo coAttackB(QorTask::QorCoArgs& args);
    QorCo coCheckShell(QorCoArgscoCheckShell& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em57

inline constexpr EnemyFactory createEm57a = &createEnemy<Em57::cEm57, Em57::cEm57::kVariantA>;
inline constexpr EnemyFactory createEm57b = &createEnemy<Em57::cEm57, Em57::cEm57::kVariantB>;
inline constexpr EnemyFactory createEm57c = &createEnemy<Em57::cEm57, Em57::cEm57::kVariantC>;
inline constexpr EnemyFactory createEm57d = &createEnemy<Em57::cEm57, Em57::cEm57::kVariantD>;
void registerEm57aParamSheet();
void registerEm57bParamSheet();
void registerEm57cParamSheet();
void registerEm57dParamSheet();
