/*
 * Drives the option sub-screen from a single coroutine that setupScene starts: load, open, select,
 * close, then save and pop. The mode picks the sub-screen's argument and whether the fade colour
 * and the music are touched; the save request and the pop happen in both modes.
 */
#include "game/app/cSceneOption.h"

#include "game/app/SceneFunctions.h"
#include "game/app/cTaskBGM.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"

namespace SceneOption {

namespace {

constexpr uint32_t kMainCoroutines = 0;
constexpr int32_t kScreenRoot = 22;
constexpr float kMusicStagger = 30.0f;

} // namespace

cSceneOption::cSceneOption(int32_t mode, int32_t player) : mode_(mode), player_(player) {}

cSceneOption::~cSceneOption() { subScreen_ = nullptr; }

void cSceneOption::setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) {
    cScene::setupScene(manager, view, previousTop);
    startCo<&cSceneOption::sceneMain>(this, kMainCoroutines);
}

QorCo cSceneOption::sceneMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneOption::coLoad>(this);
    const bool fromTitle = mode_ == kFromTitle;
    if (fromTitle) setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});
    // The first argument is true from the pause and false from the title: mode_ 1 makes fromTitle
    // false, which is negated here.
    subScreen_ = SubScreen::create(SubScreen::kOption, SubScreen::optionArgument(!fromTitle, player_));
    if (subScreen_) QorWorkBase::addToSceneLayer(subScreen_.get(), kScreenRoot, nullptr);
    // Each action has to finish before the next starts; the select step lasts as long as the
    // sub-screen reports itself busy.
    for (SubScreen::Action action : {SubScreen::kOpen, SubScreen::kSelect, SubScreen::kClose}) {
        SubScreen::start(subScreen_.get(), action);
        while (SubScreen::isBusy(subScreen_.get())) co_await qorNextFrame();
    }
    if (fromTitle) stopBGM(kMusicStagger, 0.0f);
    // The sub-screen was also added to the scene layer, so it is told to end before this scene
    // drops its own pointer.
    if (subScreen_) subScreen_->requestEnd();
    subScreen_ = nullptr;
    // Every close saves, changed or not; the save task writes it after the pop.
    requestSaveSystem();
    if (fromTitle) setFadeColorNow({0.0f, 0.0f, 0.0f, 1.0f});
    popScene(false);
    co_return;
}

QorCo cSceneOption::coLoad(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, std::vector<QorKEMString>());
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList("Sub.osb/WallPaper.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("Option.ttb"));
    co_return;
}

} // namespace SceneOption
