#pragma once
// The fight against the pharaoh on stage 6. The camera is held on a band of the room, the
// players walk in, the pharaoh rises out of the sand and cracks its face; the gauge opens and
// the battle music starts once it has appeared. The music stops when its last attack is over.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "game/boss/bs06/cBs06.h"
#include "game/event/EventBossManager.h"

namespace EventBoss {

class cEvBoss06 : public cManager {
public:
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kInitGroup = 1;
    static constexpr int32_t kEntranceMusic = 6;
    static constexpr int32_t kBattleMusic = 28;
    static constexpr float kWalkX = 8326.0f;
    static constexpr float kBossX = 8426.0f;
    static constexpr float kBossY = 2208.0f;
    // The camera of the fight: y held, x free across the room. The appearance's line keeps the
    // view's top at 2448; the floor's line under the bridge keeps its bottom at 2184, so that the
    // bridge stands a little above the picture's bottom edge and the pharaoh's face (180 over its
    // root on the bridge) stays below the HUD's band, where a view that followed a player standing
    // on the bridge showed it above the picture.
    static constexpr Rect kAppearLimit{8208.0f, 2448.0f, 8640.0f, 2448.0f};
    static constexpr int32_t kAppearLimitKey = 0;
    static constexpr Rect kFloorLimit{8208.0f, 2184.0f, 8640.0f, 2184.0f};
    static constexpr int32_t kFloorLimitKey = 1;
    // The state the pharaoh writes when its entrance is done: the boss's.
    using enum Bs06::cBs06::BattleState;

    cEvBoss06();

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;

    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coLastAttack(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;
    QorCo coEventMain(QorCoArgs& args);
    QorCo coInitialize(QorCoArgs& args);
};

// The event of stage 6, not yet in the task tree.
cManager* createEvBoss06();

}  // namespace EventBoss
