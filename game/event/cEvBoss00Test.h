#pragma once
// The fight against the test boss, for the test stages: the smallest boss event. The players
// stand still under a camera wall, the boss shouts and is hit once; on the ally path the event
// answers the boss's call for the strike; the common dead demo ends the fight.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "game/event/EventBossManager.h"

namespace EventBoss {

class cEvBoss00Test : public cManager {
public:
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kMusic = 28;
    static constexpr uint32_t kStateAllyStruck = 10;
    static constexpr uint32_t kStateFinishing = 11;
    static constexpr int32_t kInitGroup = 1;
    // A wall at x 864 for the camera heights of the test room.
    static constexpr Rect kCameraWall{864.0f, 1680.0f, 864.0f, 1952.0f};

    cEvBoss00Test();

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;

    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coLastAttackDefault(QorCoArgs& args) override;
    QorCo coLastAttackAllyAssist(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;

private:
    QorCo coEventMain(QorCoArgs& args);
    QorCo coInitialize(QorCoArgs& args);
};

// The event of the test stages, not yet in the task tree.
cManager* createEvBoss00Test();

}  // namespace EventBoss
