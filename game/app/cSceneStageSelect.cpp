/*
 * Shows a stage-select sub-screen filled from the current save slot and gives the chosen stage
 * back through a shared record. coMain finishes loading and setup before it starts coRun, which
 * shows the screen, hides it again and only then reads the choice. stageOfCursor turns the cursor
 * index into the stage number that goes into params_.
 */
#include "game/app/cSceneStageSelect.h"

#include <iterator>

#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cTaskBGM.h"
#include "game/framework/links/SubScreenControl.h"

namespace SceneStageSelect {

namespace {
constexpr uint32_t kClearedBit = 1u << 1;
constexpr uint32_t kFirstProgressFlag = 80;
constexpr uint32_t kNoStage = 15;
constexpr float kMusicStagger = 30.0f;
constexpr float kHoldAfterChoice = 60.0f;
} // namespace

void readCurrentSlot(SubScreen::RouteArgs& record) {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    if (slot == nullptr) return;
    record.episode = slot->getEpisode();
    record.stage = slot->getStage();
    GameData::StageCharacterMap map;
    slot->getStageCharacterMap(map);
    for (const auto& [stage, character] : map) {
        // A stage number beyond the array is dropped, and a stage the map lacks keeps the value
        // the record already had.
        if (stage < std::size(record.characters)) record.characters[stage] = character;
    }
    for (uint32_t s = 0; s < std::size(record.cleared); ++s) {
        // Only bit 1 counts: a status of 2 or 3 is cleared, a status of 1 is not.
        record.cleared[s] = (slot->params().stageStatus[s] & kClearedBit) != 0 ? 1 : 0;
    }
    for (uint32_t i = 0; i < std::size(record.items); ++i) {
        record.items[i] = slot->isFlagSet(kFirstProgressFlag + i) ? 1 : 0;
    }
}

uint32_t stageOfCursor(int32_t cursor) {
    if (cursor >= 0 && cursor <= 6) return uint32_t(cursor) + 1;
    return cursor == 7 ? 12 : kNoStage;
}

cSceneStageSelect::cSceneStageSelect(std::shared_ptr<Params> params) : params_(std::move(params)) {
    startCo<&cSceneStageSelect::coMain>(this, kSceneCoroutines);
}

cSceneStageSelect::~cSceneStageSelect() {
    // subScreen_ is inherited, so without this line it would be let go only after this class's own
    // members.
    subScreen_.reset();
    params_.reset();
}

QorCo cSceneStageSelect::coMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneStageSelect::coLoad>(this);
    co_await qorCall<&cSceneStageSelect::coSetup>(this);
    startCo<&cSceneStageSelect::coRun>(this, kSceneCoroutines);
    co_return;
}

QorCo cSceneStageSelect::coLoad(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList("RoadMapBg.osb", "RoadMap.osb", "Sub.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("BossRush.ttb"));
    co_return;
}

QorCo cSceneStageSelect::coSetup(QorTask::QorCoArgs&) {
    // The record has to be filled first, because the sub-screen is created from it.
    readCurrentSlot(record_);
    adoptSubScreen(SubScreen::createRoute(SubScreen::kStageSelect, record_));
    co_await qorCall<&cSceneStageSelect::coWaitReady>(this);
    co_return;
}

QorCo cSceneStageSelect::coRun(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneStageSelect::coShowAndRun>(this);
    // Comes before the choice is looked at, so the music stops for a cancel as well.
    stopBGM(kMusicStagger, 0.0f);
    co_await qorCall<&cSceneStageSelect::coHide>(this);
    const cSubWork* screen = subScreen_.get();
    // The words are read after coHide, so the sub-screen has to outlast its own hiding.
    if (params_ && SubScreen::word(screen, SubScreen::kRouteChosen) != 0) {
        params_->stage = stageOfCursor(SubScreen::word(screen, SubScreen::kRouteSelected));
        // Only a choice is followed by this wait; without one the scene pops straight away.
        co_await qorCall<&cScene::coWaitProc>(this, kHoldAfterChoice);
    }
    popScene(false);
    co_return;
}

} // namespace SceneStageSelect
