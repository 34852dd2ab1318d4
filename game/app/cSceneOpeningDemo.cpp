/*
 * Runs the whole scene as one coroutine, coMain, started from onStart. The setup step fills
 * textTable, textKey and music, which the loading step, the scroll and the music start read later,
 * so it has to come first. When setup finds no text, loading and running are skipped; both ways
 * lead to the same replaceScene at the end.
 */
#include "game/app/cSceneOpeningDemo.h"

#include "engine/core/QorHashName.h"
#include "game/app/DemoScenes.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cApplicationLinks.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/talk/cTextPart.h"
#include "game/framework/talk/cTextScrollPart.h"

namespace {

constexpr uint32_t kOpeningMainGroup = 0;
constexpr int32_t kOpeningSkipAction = 0;
constexpr float kOpeningMusicStagger = 30.0f;

constexpr const char* kOpeningKeys[4] = {"OPENING_DEMO_EP1", "OPENING_DEMO_EP2", "OPENING_DEMO_EP3",
                                         "OPENING_DEMO_EP4"};

} // namespace

cSceneOpeningDemo::cSceneOpeningDemo() = default;

cSceneOpeningDemo::~cSceneOpeningDemo() = default;

void cSceneOpeningDemo::onStart() {
    // A repeated onStart must not start a second coMain beside the first.
    if (started_) return;
    started_ = true;
    startCo<&cSceneOpeningDemo::coMain>(this, kOpeningMainGroup);
}

bool cSceneOpeningDemo::setupOpeningDemoText() {
    episode = getCurrentEpisode();
    // Episodes 0 to 3 index the four keys. For 4, or the 5 that stands for no slot, the text names
    // and music keep their defaults and coMain goes straight to the main game.
    if (episode >= std::size(kOpeningKeys)) return false;
    textTable = QorKEMString("OpDemo.ttb");
    textKey = QorKEMString(kOpeningKeys[episode]);
    music = kMusic;
    return true;
}

void cSceneOpeningDemo::createOpeningDemoScroll() {
    textScroll = DemoScenes::makeTextScroll(*this, textScrollTask);
    // Without a scroll part the scene still runs: coTextScroll finds the same null and ends at
    // once.
    if (textScroll == nullptr) return;
    cTextPart& text = textScroll->textPart();
    text.setTextTable(hashName(textTable.getCStr()));
    text.setTableText(1, 1, textKey.getCStr());
}

QorCo cSceneOpeningDemo::coMain(QorTask::QorCoArgs&) {
    if (setupOpeningDemoText()) {
        co_await qorCall<&cSceneOpeningDemo::coLoading>(this);
        co_await qorCall<&cSceneOpeningDemo::coRun>(this);
    }
    replaceScene(SceneMainGame::createSceneMainGame());
    co_return;
}

QorCo cSceneOpeningDemo::coLoading(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList(textTable.getCStr()));
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, nameList("GROUP_ST_01"));
    co_return;
}

QorCo cSceneOpeningDemo::coRun(QorTask::QorCoArgs&) {
    // The scroll is created only after this hold, and the cover is lifted only once the text is in
    // place.
    co_await qorCall<&cScene::coWaitProc>(this, kBlackFrames);
    createOpeningDemoScroll();
    co_await qorCall<&cSceneOpeningDemo::coFadeIn>(this);
    playBGM(music, 0.0f);
    co_await qorCall<&cSceneOpeningDemo::coTextScroll>(this);
    // A finished scroll and a skipped one both arrive here. Waiting for silence keeps the black
    // cover and the scene change from coming while the music still sounds.
    stopBGM(kOpeningMusicStagger, 0.0f);
    while (DemoScenes::isMusicPlaying()) co_await qorNextFrame();
    co_await qorCall<&cSceneOpeningDemo::coFadeOut>(this);
    co_return;
}

QorCo cSceneOpeningDemo::coFadeIn(QorTask::QorCoArgs&) {
    setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});
    co_return;
}

QorCo cSceneOpeningDemo::coFadeOut(QorTask::QorCoArgs&) {
    setFadeColorNow({0.0f, 0.0f, 0.0f, 1.0f});
    co_return;
}

QorCo cSceneOpeningDemo::coTextScroll(QorTask::QorCoArgs&) {
    cTextScrollPart* scroll = textScroll;
    if (scroll == nullptr) co_return;
    scroll->setupScroll(-74.0f, 74.0f, 0.15f, true);
    for (;;) {
        if (!scroll->isScrolling()) break;
        // The end of the scroll is tested before the press, so the flag is set only when a press
        // cuts short a scroll still under way.
        if (DemoScenes::isActionTriggered(kOpeningSkipAction)) {
            setGameDataFlag(kSkippedFlag);
            break;
        }
        // Set anew each frame, so a change of speed takes hold while the text is moving.
        scroll->textPart().textParams().timeScale = DemoScenes::scrollTimeScale();
        co_await qorNextFrame();
    }
    co_return;
}
