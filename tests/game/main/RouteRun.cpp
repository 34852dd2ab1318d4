#include "tests/game/main/RouteRun.h"

#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "game/event/EventBossManager.h"
#include "game/framework/cBsWork.h"
#include "game/player/item/ItmStd.h"

#include <string>

namespace routerun {

void useSmallestWindow(const programrun::ProgramFolder& folder) {
    const std::string config = "[Display]\nResolution=0\n";
    programrun::writeBytes(folder.bin() / "config.ini", {config.begin(), config.end()});
}

namespace {
// The scene's layer where placed and dropped items stand.
constexpr int32_t kItemLayer = 18;
}  // namespace

ItmStd::cBody* itemOfKind(uint32_t kind) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* layer = contexts != nullptr ? contexts->getLayerRoot(kItemLayer) : nullptr;
    if (layer == nullptr) return nullptr;
    for (const auto& child : layer->childList()) {
        auto* item = dynamic_cast<ItmStd::cBody*>(child.get());
        if (item != nullptr && item->getKind() == kind) return item;
    }
    return nullptr;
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
