/*
 * Runs a pushed scene that builds a route sub-screen from the current save slot, lets the player
 * pick a stage on it and hands the result back. coMain runs coLoad and coSetup to their end before
 * it starts coRun, because coRun drives the sub-screen that coSetup creates. record_ is filled in
 * coSetup and used again at the end, when its episode helps decide which stage the cursor means.
 * The answer leaves through params_, which is shared with whoever created the scene.
 */
#include "game/app/cSceneStageRewind.h"

#include <iterator>

#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"

namespace SceneStageRewind {

namespace {

constexpr uint32_t kSceneCoroutines = 1;
constexpr uint32_t kMarkedStages = 10;
constexpr uint32_t kFirstProgressFlag = 80;
constexpr uint32_t kVisited = 1u;
constexpr int32_t kCursorStages = 8;
constexpr int32_t kScreenRoot = 22;
const QorColor4 kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

SubScreen::RouteArgs cSceneStageRewind::recordOf(const GameData::cGameData* slot, int32_t player) {
    SubScreen::RouteArgs out;
    out.player = static_cast<uint32_t>(player);
    // Without a slot the count is that of an empty one.
    out.reachedCount = 0;
    // The player is already set at this point; episode, stage and items keep the defaults of
    // RouteArgs.
    if (slot == nullptr) return out;
    out.episode = slot->params().episode;
    out.stage = slot->params().stage;
    // Up to 10: the screen maps the count as it maps the stage numbers.
    for (uint32_t stage = 0; stage < kMarkedStages; ++stage) {
        // Counts the visited stages rather than finding the highest one: with 0, 1 and 4 visited
        // the count is 3.
        if ((slot->params().stageStatus[stage] & kVisited) != 0) ++out.reachedCount;
    }
    // Item i mirrors flag 80 + i, so items[3] is 1 when flag 83 is set.
    for (uint32_t i = 0; i < std::size(out.items); ++i) out.items[i] = slot->isFlagSet(kFirstProgressFlag + i) ? 1 : 0;
    return out;
}

uint32_t cSceneStageRewind::stageOfCursor(int32_t cursor, uint32_t episode) {
    // A cursor outside 0 to 7 falls back to 0, so -1 and 8 both give stage 1.
    const int32_t index = cursor >= 0 && cursor < kCursorStages ? cursor : 0;
    const uint32_t stage = static_cast<uint32_t>(index) + 1;
    // The second episode's last stage comes after the eighth's place on the road.
    return episode == 1 && stage == 8 ? 9 : stage;
}

cSceneStageRewind::cSceneStageRewind(std::shared_ptr<Params> params, int32_t player)
    : params_(std::move(params)), player_(player) {
    startCo<&cSceneStageRewind::coMain>(this, kSceneCoroutines);
}

cSceneStageRewind::~cSceneStageRewind() = default;

QorCo cSceneStageRewind::coMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneStageRewind::coLoad>(this);
    co_await qorCall<&cSceneStageRewind::coSetup>(this);
    startCo<&cSceneStageRewind::coRun>(this, kSceneCoroutines);
    co_return;
}

QorCo cSceneStageRewind::coLoad(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList("Sub.osb", "RoadMap.osb", "RoadMapBg.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("CommonText.ttb", "StageRewind.ttb", "StageName.ttb"));
    co_return;
}

QorCo cSceneStageRewind::coSetup(QorTask::QorCoArgs&) {
    record_ = recordOf(GameData::getCurrentGameData(), player_);
    const cSubWork::SPtr screen(SubScreen::createRoute(SubScreen::kStageRewind, record_));
    QorWorkBase::addToSceneLayer(screen.get(), kScreenRoot, nullptr);
    subScreen_ = screen;
    // subScreen_ is a weak pointer and does not keep the screen alive, so the wait also ends when
    // the screen has gone.
    while (subScreen_.get() != nullptr && SubScreen::word(subScreen_.get(), SubScreen::kRouteReady) == 0) {
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cSceneStageRewind::coRun(QorTask::QorCoArgs&) {
    queueFadeDefault(0.0f);
    // Each phase is started and then waited out frame by frame before the next one. The two fades
    // end when the screen is no longer busy, the run phase when its own running word drops to 0.
    SubScreen::start(subScreen_.get(), SubScreen::kFadeIn);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    SubScreen::start(subScreen_.get(), SubScreen::kRun);
    while (SubScreen::word(subScreen_.get(), SubScreen::kRouteRunning) != 0) co_await qorNextFrame();
    SubScreen::start(subScreen_.get(), SubScreen::kFadeOut);
    while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    queueFade(kOpaqueBlack, 0.0f);
    // Leaving without a choice writes nothing, so the record keeps decided 0 and stage 15 as its
    // creator made it.
    if (SubScreen::word(subScreen_.get(), SubScreen::kRouteChosen) != 0 && params_) {
        params_->decided = 1;
        params_->stage = stageOfCursor(SubScreen::word(subScreen_.get(), SubScreen::kRouteSelected), record_.episode);
    }
    popScene(false);
    co_return;
}

} // namespace SceneStageRewind
