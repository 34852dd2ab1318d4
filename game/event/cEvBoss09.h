#pragma once
// The fight against the fly boss's second form, the last of stage 8. The players, placed by the
// first form's death demo, drop into the room as figures while the boss builds its footings and
// sky; the fight follows, and the boss's death clears the stage.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs09/cBs09.h"
#include "game/event/EventBossManager.h"

namespace EventBoss {

class cEvBoss09 : public cManager {
public:
    // The state beyond the common ones: the boss's.
    using enum BS09::cBs09::BattleState;
    static constexpr int32_t kSlot = 1;
    static constexpr int32_t kBossLayer = 12;
    static constexpr int32_t kEntranceMusic = 4;
    static constexpr int32_t kBattleMusic = 17;
    static constexpr float kDeadHold = 600.0f;
    static const QorVec3 kCameraFocus;

    using Figures = std::vector<QorTWeakPointer<cWork>>;

    cEvBoss09();

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void createBoss() override;

    QorCo coActionBossEvent(QorCoArgs& args) override;
    QorCo coAppear(QorCoArgs& args) override;
    QorCo coBattle(QorCoArgs& args) override;
    QorCo coLastAttack(QorCoArgs& args) override;
    QorCo coLastAttackDefault(QorCoArgs& args) override;
    QorCo coDeadDemo(QorCoArgs& args) override;
    QorCo coPlMove(QorCoArgs& args);

    // One figure per present, living player (character 0xff without a slot).
    static void createAppearGimmicks(Figures& out);
    static bool areAppearGimmicksDone(const Figures& figures);
};

// The event of stage 8's second boss, not yet in the task tree.
cManager* createEvBoss09();

}  // namespace EventBoss
