#include "tests/game/main/RouteRun.h"

#include "game/event/EventBossManager.h"
#include "game/framework/cBsWork.h"

#include <string>

namespace routerun {

void useSmallestWindow(const programrun::ProgramFolder& folder) {
    const std::string config = "[Display]\nResolution=0\n";
    programrun::writeBytes(folder.bin() / "config.ini", {config.begin(), config.end()});
}

::testing::AssertionResult foughtToItsDefeat(EventBoss::cManager& fight, const std::vector<int32_t>& states,
                                             bool fromBattle) {
    if (fight.isRunning()) return ::testing::AssertionFailure() << "the fight is still at state " << fight.battleState;
    if (states.empty()) return ::testing::AssertionFailure() << "no battle state was seen";
    if (fromBattle && states.front() != static_cast<int32_t>(cBsWork::kStateBattle)) {
        return ::testing::AssertionFailure() << "the states begin at " << states.front() << ", not at the battle";
    }
    if (states.back() != static_cast<int32_t>(cBsWork::kStateDead)) {
        return ::testing::AssertionFailure() << "the states end at " << states.back() << ", not at the death";
    }
    if (!fight.concluded) return ::testing::AssertionFailure() << "the fight has not concluded";
    return ::testing::AssertionSuccess();
}

}  // namespace routerun
