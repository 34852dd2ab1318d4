#pragma once
// The bomb robot, Em69: it keeps a middle distance to the player with the most life, stepping up
// when that player is far and backing away when close, and once its attack timer is full lobs a
// bomb short of that player. Placed in view it stands still until a player comes near or it is
// hit.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/em67/cEm67Common.h"
#include "game/framework/links/cPlayerLinks.h"

class cEmWork;

namespace Em69 {

class cEm69 : public Em67::Common::cEm67Common {
public:
    using SPtr = QorTSharedPointer<cEm69>;
    static constexpr uint32_t kSubKind = 127;
    static constexpr int32_t kShellLayer = 14;

    cEm69(const QorVec3& pos, int32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);

    void onDamage(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    bool isAppearTriggered() override;
    const char* getOsbName() const override { return "Em_69.osb"; }
    float getFreezeTime() override;
    void onAppearEnd() override;

    // Faces the healthiest player and sets the walk that keeps the distance; false when it is
    // in between (or nobody qualifies) and the walk stays as it was.
    bool moveRelativeToPlayer();
    // Moved last frame, with floor under the edge it moves towards and no wall.
    bool canKeepMoving();

    uint8_t dormant = 0;
    float attackTimer = 0.0f;
    cPlayerOrder playerOrder;

protected:
    void startStay() override;
    void startPostFootSE() override;

private:
    // The first qualifying player by life, or 2.
    uint32_t healthiestPlayer();

    QorCo coPostUpdate(QorTask::QorCoArgs& args);
    QorCo coActionStay(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionAttack(QorTask::QorCoArgs& args);
    QorCo coPostFootSE(QorTask::QorCoArgs& args);
};

// Column A of the sheet by index (0 to 9), and the attacks that end the heat state.
float getEm69Param(int32_t index);
uint32_t getEm69GuardReleaseCount();

}  // namespace Em69

inline constexpr EnemyFactory createEm69 = &createEnemy<Em69::cEm69>;
void registerEm69ParamSheet();
