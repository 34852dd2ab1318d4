#pragma once
// The fight against the sea creature on stage 4. The players walk to the deck's edge and back
// away while the creature makes its entrance; the fight has two phases with a gauge each: the
// first phase's life is kept in the slot's boss-life record, and the second phase takes its life
// from the record's next entry.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "game/boss/bs04/cBs04.h"
#include "game/event/EventBossManager.h"

namespace EventBoss {

class cEvBoss04 : public cManager {
public:
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kBattleMusic = 28;
    static constexpr int32_t kInitGroup = 1;
    static constexpr float kWalkFrames = 160.0f;
    // States beyond the common ones: the boss's.
    using enum Bs04::cBs04::BattleState;
    // The camera of the entrance: x held, y free over the deck.
    static constexpr Rect kEntranceLimit{9072.0f, 2400.0f, 9072.0f, 2640.0f};
    static constexpr int32_t kEntranceLimitKey = 4;

    cEvBoss04();

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;

    QorCo coActionBossEvent(QorCoArgs& args) override;
    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;
    QorCo coMoveCam(QorCoArgs& args);

    // Keeps the boss's life of the phase in the slot's record, the lower the difficulty the
    // closer to full.
    void saveBossLife(int32_t index);

private:
    QorCo coEventMain(QorCoArgs& args);
    QorCo coInitialize(QorCoArgs& args);
};

// The event of stage 4, not yet in the task tree.
cManager* createEvBoss04();

}  // namespace EventBoss
