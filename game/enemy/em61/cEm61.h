#pragma once
// The swaying-faller generator, Em61: a stationary launcher that, once it has been on screen
// and sees a player (or is hit), winds up and shoots a burst of small fallers off the top of the
// screen; they come back down swaying towards the player. Its shots alternate between the
// player's side and the other over its whole life. Placed hidden (a 1) it is an invisible,
// unhittable spawner that drops one faller at once and then ends without score.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmSightWork.h"
#include "game/shell/cEm61Esh.h"

class cEmWork;

namespace Em61 {

class cEm61 : public cEmSightWork {
public:
    using SPtr = QorTSharedPointer<cEm61>;

    // Mode bits.
    static constexpr uint32_t kModeVisible = 0x100;
    static constexpr uint32_t kModeHidden = 0x200;
    static constexpr uint32_t kModeFacingLeft = 0x2000;

    cEm61(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          int32_t variantIndex);
    ~cEm61() override;

    int32_t getHitEffectIndex() override;
    int32_t getDeathEffectIndex() override;
    void onDead() override;

    int32_t variant = 0;
    uint32_t mode = 0;
    float searchHalfWidth = 0.0f;
    int32_t burstCount = 0;
    float burstInterval = 0.0f;
    float warningTime = 0.0f;
    float cooldownTime = 0.0f;
    float towardPlayer = -1.0f;
    uint32_t shotCount = 0;
    uint32_t shotLimit = 0;
    float shellParams[Em61Esh::cEm61Esh::kParamCount] = {};
    Em61Esh::cEshEm61Controller::SPtr controller;

protected:
    // Aims at the strongest player in sight, else player 0, and attacks.
    void onSighted() override;

private:
    void readParams();
    void setupVariant();
    void findTarget();
    void ensureController();
    void spawnFallingEnemy(int32_t shotIndex, float shotDirection);
    QorCo coAtkOnce(QorTask::QorCoArgs& args);
    QorCo coOnDestroy(QorTask::QorCoArgs& args);
};

}  // namespace Em61

inline constexpr EnemyFactory createEm61a = &createEnemy<Em61::cEm61, 0>;
inline constexpr EnemyFactory createEm61b = &createEnemy<Em61::cEm61, 1>;
inline constexpr EnemyFactory createEm61c = &createEnemy<Em61::cEm61, 2>;
void registerEm61aParamSheet();
void registerEm61bParamSheet();
void registerEm61cParamSheet();
