/*
 * Decides whether the current slot's episode and stage have a place on the route, and if so loads
 * the pictures, creates the sub-screen and shows it. coMain does the check, the loading and the
 * setup, then starts coRun, which uses the base class's show and hide steps and pops.
 */
#include "game/app/cSceneRoadMap.h"

#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/framework/links/SubScreenControl.h"

namespace SceneRoadMap {

namespace {
constexpr uint32_t kNoEpisode = 5;
constexpr uint32_t kNoStage = 15;
} // namespace

// Episode 1 with stage 5 passes both tests; episode 1 with stage 12 fails on the stage, and
// episode 3 fails whatever the stage.
bool canShowRoadMap(uint32_t episode, uint32_t stage) {
    if (episode == 3 || episode == 4 || episode == kNoEpisode) return false;
    switch (stage) {
    case 0:
    case 1:
    case 10:
    case 11:
    case 12:
    case 13:
    case kNoStage:
        return false;
    default:
        return true;
    }
}

bool canShowRoadMap() {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    return slot != nullptr && canShowRoadMap(slot->getEpisode(), slot->getStage());
}

cSceneRoadMap::cSceneRoadMap() { startCo<&cSceneRoadMap::coMain>(this, kSceneCoroutines); }

cSceneRoadMap::~cSceneRoadMap() = default;

QorCo cSceneRoadMap::coMain(QorTask::QorCoArgs&) {
    if (!canShowRoadMap()) {
        popScene(false);
        co_return;
    }
    co_await qorCall<&cSceneRoadMap::coLoad>(this);
    co_await qorCall<&cSceneRoadMap::coSetup>(this);
    // Started as a coroutine of its own in the same group; coMain ends here without waiting for
    // it.
    startCo<&cSceneRoadMap::coRun>(this, kSceneCoroutines);
    co_return;
}

QorCo cSceneRoadMap::coLoad(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadOSBList>(
        this, 0,
        nameList("RoadMap.osb", "RoadMapBg.osb", "RoadMap_Chara_Ep1.osb", "RoadMap_Chara_Ep2.osb",
                 "RoadMap_Chara_Epex.osb"));
    co_return;
}

QorCo cSceneRoadMap::coSetup(QorTask::QorCoArgs&) {
    // Without a slot the members keep 5 and 15, the values for none.
    if (const GameData::cGameData* slot = GameData::getCurrentGameData()) {
        episode_ = slot->getEpisode();
        stage_ = slot->getStage();
    }
    SubScreen::RouteArgs args;
    args.episode = episode_;
    args.stage = stage_;
    adoptSubScreen(SubScreen::createRoute(SubScreen::kRoadMap, args));
    // coRun must not start showing the route before the sub-screen reports itself ready.
    co_await qorCall<&cSceneRoadMap::coWaitReady>(this);
    co_return;
}

QorCo cSceneRoadMap::coRun(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneRoadMap::coShowAndRun>(this);
    co_await qorCall<&cSceneRoadMap::coHide>(this);
    popScene(false);
    co_return;
}

} // namespace SceneRoadMap
