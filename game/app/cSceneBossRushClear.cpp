#include "game/app/cSceneBossRushClear.h"

#include "game/app/SceneFunctions.h"
#include "game/framework/links/SubScreenControl.h"

namespace SceneBossRushClear {

cSceneBossRushClear::cSceneBossRushClear() { startCo<&cSceneBossRushClear::coMain>(this, kSceneCoroutines); }

cSceneBossRushClear::~cSceneBossRushClear() = default;

QorCo cSceneBossRushClear::coMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneBossRushClear::coLoad>(this);
    co_await qorCall<&cSceneBossRushClear::coSetup>(this);
    startCo<&cSceneBossRushClear::coRun>(this, kSceneCoroutines);
    co_return;
}

QorCo cSceneBossRushClear::coLoad(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList("WallPaper.osb", "GraphicText.osb", "Sub.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("CommonText.ttb", "BossRush.ttb"));
    co_return;
}

QorCo cSceneBossRushClear::coSetup(QorTask::QorCoArgs&) {
    adoptSubScreen(SubScreen::create(SubScreen::kBossRushClear));
    co_return;
}

QorCo cSceneBossRushClear::coRun(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneBossRushClear::coOpen>(this);
    // The sub-screen's set-up has recorded the clear and the released options; without this
    // save they would be lost when the player quits from the title. The save task writes only
    // changed data.
    requestSaveSystem();
    co_await qorCall<&cSceneBossRushClear::coRunScreen>(this);
    co_await qorCall<&cSceneBossRushClear::coClose>(this);
    popScene(false);
    co_return;
}

cScene* createSceneBossRushClear() { return new cSceneBossRushClear(); }

} // namespace SceneBossRushClear
