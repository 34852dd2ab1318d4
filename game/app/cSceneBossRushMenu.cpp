#include "game/app/cSceneBossRushMenu.h"

#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskBGM.h"
#include "game/app/sGameManager.h"
#include "game/framework/links/SubScreenControl.h"

namespace SceneBossRushMenu {

namespace {
constexpr float kMusicStagger = 30.0f;
constexpr int32_t kChoiceStart = 1;
} // namespace

cSceneBossRushMenu::cSceneBossRushMenu() { startCo<&cSceneBossRushMenu::coMain>(this, kSceneCoroutines); }

cSceneBossRushMenu::~cSceneBossRushMenu() = default;

QorCo cSceneBossRushMenu::coMain(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneBossRushMenu::coLoad>(this);
    co_await qorCall<&cSceneBossRushMenu::coSetup>(this);
    startCo<&cSceneBossRushMenu::coRun>(this, kSceneCoroutines);
    co_return;
}

QorCo cSceneBossRushMenu::coLoad(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, nameList("WallPaper.osb", "GraphicText.osb", "Sub.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("CommonText.ttb", "BossRush.ttb"));
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, nameList("GROUP_TITLE"));
    co_return;
}

QorCo cSceneBossRushMenu::coSetup(QorTask::QorCoArgs&) {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    const uint32_t flags = system != nullptr ? system->params().flags : 0;
    for (uint32_t i = 0; i < 4; ++i) settings_.optionFlags[2 + i] = (flags >> (kFirstReleaseFlag + i)) & 1u;
    int32_t releasedRows = 0;
    for (uint32_t row = 0; row < Settings::kFlags; ++row) releasedRows |= int32_t(settings_.optionFlags[row]) << row;
    adoptSubScreen(SubScreen::create(SubScreen::kBossRushMenu, releasedRows));
    co_return;
}

QorCo cSceneBossRushMenu::coRun(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneBossRushMenu::coOpen>(this);
    playBGM(kMusic, 0.0f);
    co_await qorCall<&cSceneBossRushMenu::coRunScreen>(this);
    stopBGM(kMusicStagger, 0.0f);
    co_await qorCall<&cSceneBossRushMenu::coClose>(this);
    // Anything but a confirmed start goes back to the title: a run that ended with neither byte
    // set, or a sub-screen that is gone, would otherwise leave the player on a black screen.
    if (SubScreen::word(subScreen_.get(), SubScreen::kBossRushChoice) != kChoiceStart) {
        popScene(false);
        co_return;
    }
    applyStart();
    pushScene(SceneMainGame::createSceneMainGame(), false);
    // The push puts the menu to sleep: the next step is the one after the boss rush has ended.
    co_await qorNextFrame();
    replaceScene(createSceneBossRushMenu());
    co_return;
}

void cSceneBossRushMenu::applyStart() {
    uint32_t chosen[Settings::kWords];
    for (uint32_t i = 0; i < Settings::kWords; ++i) {
        chosen[i] = uint32_t(SubScreen::word(subScreen_.get(), SubScreen::Word(SubScreen::kBossRushStyle + i)));
    }
    // The settings go in before the save is asked for, so that the file it writes holds them.
    if (SystemData::cSystemData* system = SystemData::cSystemData::instance()) {
        SystemData::cSystemData::LocalParams& p = system->params();
        p.bossRushDifficulty = chosen[0];
        p.bossRushBossDifficulty = chosen[1];
        p.bossRushOption = chosen[2];
        p.bossRushOption2 = chosen[3];
        p.bossRushOption3 = chosen[4];
        p.bossRushOption4 = chosen[5];
        system->markChanged();
    }
    requestSaveSystem();
    const bool twoPlayers = chosen[5] != 0;
    if (sGameManager* manager = sGameManager::instance()) manager->localParams->playerCount = twoPlayers ? 2 : 1;
    // The title has made slot 32 current.
    GameData::cGameData& entry = GameData::gameDataTable().entries[kBossRushSlot];
    if (twoPlayers) {
        entry.setFlag(kTwoPlayerFlag);
        entry.setPlayerCharacter(1, kSecondPlayerCharacter);
    } else {
        entry.clearFlag(kTwoPlayerFlag);
        entry.setPlayerCharacter(1, kNoCharacter);
    }
}

cScene* createSceneBossRushMenu() { return new cSceneBossRushMenu(); }

} // namespace SceneBossRushMenu
