/*
 * Runs the whole title as one coroutine, started anew by each onStart: it resets the game state,
 * loads, and then moves between the title menu and the file select until a choice leads out. The
 * two menu steps copy the words of their sub-screens into a shared Params record, and sceneMain
 * branches on that record. applyFileSelect and setUpBossRush write the choice into a game data
 * entry and return the scene to push. onStart makes a fresh Params and onStop drops the member, so
 * the coroutines hold references of their own.
 */
#include "game/app/cSceneTitle.h"

#include "game/app/AppCloseConfirm.h"
#include "game/app/GameData.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneBossRushMenu.h"
#include "game/app/cSceneCalibration.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cSceneOpeningDemo.h"
#include "game/app/cSceneOption.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cApplicationLinks.h"
#include "game/app/sGameManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"

namespace SceneTitle {

namespace {

constexpr uint32_t kMainCoroutines = 0;
constexpr int32_t kMenuRoot = 22;
constexpr uint32_t kSaveSlots = 32;
// The state word of a slot that holds no game.
constexpr uint32_t kEmptyEpisode = 5;
constexpr int32_t kFileSelectMusic = 33;
constexpr float kMusicStagger = 30.0f;

SystemData::cSystemData* systemData() { return SystemData::cSystemData::instance(); }

// Makes the slot the system data's current one, marking it changed when it was another.
void makeSlotCurrent(uint32_t slot) {
    SystemData::cSystemData* system = systemData();
    if (system == nullptr || system->params().currentSlot == slot) return;
    system->markChanged();
    system->params().currentSlot = slot;
}

cScene* createNextScene(int32_t next) {
    switch (next) {
    case kNextOpeningDemo:
        return new cSceneOpeningDemo();
    case kNextMainGame:
        return SceneMainGame::createSceneMainGame();
    case kNextOptions:
        return new SceneOption::cSceneOption(SceneOption::kFromTitle, 0);
    case kNextBossRushMenu:
        return SceneBossRushMenu::createSceneBossRushMenu();
    case kNextCalibration1:
        return new cSceneCalibration(0);
    case kNextCalibration2:
        return new cSceneCalibration(1);
    // Covers kNextNone, which sceneMain does not pass on: each way out of its loop that reaches
    // the push has set a scene first.
    default:
        return nullptr;
    }
}

} // namespace

cScene* createSceneTitle() { return new cSceneTitle(); }

cSceneTitle::cSceneTitle() = default;

cSceneTitle::~cSceneTitle() { titleParams_ = nullptr; }

void cSceneTitle::onStart() {
    titleParams_ = new Params();
    startCo<&cSceneTitle::sceneMain>(this, kMainCoroutines);
}

// Clears what a visit has built up, so that the next onStart begins without old resources, slow
// requests or vibrations.
void cSceneTitle::onStop() {
    titleParams_ = nullptr;
    releaseSceneResources();
    clearObjSeqs();
    params().slowRequests.clear();
    params().vibrations.clear();
}

QorCo cSceneTitle::sceneMain(QorTask::QorCoArgs&) {
    // The title also starts over after a game has been played, so what that game left behind, such
    // as an input block or the collected items, is cleared before anything loads.
    GameData::resetAllForVisit();
    gPlayerInputBlock = 0;
    clearWorkLists();
    if (sGameManager* manager = sGameManager::instance()) manager->localParams->collectedItems = 0;

    co_await qorCall<&cSceneTitle::coLoad>(this);
    co_await qorCall<&cSceneTitle::coSetup>(this);

    // The record is replaced at every start; the flow keeps the one it began with.
    const Params::SPtr record = titleParams_;
    bool backToTitle = true;
    int32_t next = kNextNone;
    // Only a file select that was backed out of goes round again: its result is 1, backToTitle
    // stays true and the title menu opens once more.
    while (backToTitle) {
        co_await qorCall<&cSceneTitle::coActionTitle>(this);
        switch (record->titleChoice) {
        case kChoiceFileSelect:
            co_await qorCall<&cSceneTitle::coActionFileSelect>(this);
            if (record->fileSelectResult == 0) {
                backToTitle = false;
                next = applyFileSelect();
            }
            break;
        case kChoiceBossRush:
            backToTitle = false;
            next = setUpBossRush();
            break;
        case kChoiceOptions:
            backToTitle = false;
            next = kNextOptions;
            break;
        case kChoiceCalibration1:
            backToTitle = false;
            next = kNextCalibration1;
            break;
        case kChoiceCalibration2:
            backToTitle = false;
            next = kNextCalibration2;
            break;
        default: {
            // Quit: the program ends once a save still running has been written.
            endProgramWhenSaved();
            // Returns without the teardown and the push, so no further scene comes up while the
            // program is ending.
            co_return;
        }
        }
    }
    co_await qorCall<&cSceneTitle::coTeardown>(this);
    setFadeColorNow({0.0f, 0.0f, 0.0f, 1.0f});
    lastNext_ = next;
    pushScene(createNextScene(next), false);
    co_return;
}

int32_t cSceneTitle::applyFileSelect() {
    const Params& p = *titleParams_;
    if (sGameManager* manager = sGameManager::instance()) manager->localParams->playerCount = uint32_t(p.playerCount);
    // The cast turns a negative slot into a huge number, so -1 as well as 32 and above end up as
    // slot 0. The boss-rush entry, 32, can't be reached from here.
    const uint32_t slot = uint32_t(p.slot) < kSaveSlots ? uint32_t(p.slot) : 0;
    makeSlotCurrent(slot);
    GameData::cGameData& game = GameData::gameDataTable().entries[slot];
    int32_t next;
    // An empty slot takes all the settings of the file select as a new game. A saved game keeps
    // its episode, option word and boss difficulty, and takes over only the chosen difficulty.
    if (game.params().episode == kEmptyEpisode) {
        game.newGame(uint32_t(p.episode), uint32_t(p.difficulty), uint32_t(p.optionWord), uint32_t(p.bossDifficulty),
                     uint32_t(p.character));
        next = kNextOpeningDemo;
    } else {
        game.markChanged();
        game.params().difficulty = uint32_t(p.difficulty);
        // coSetup has put character 0 into every file slot, so a saved game needs one of its
        // joined characters set again here.
        game.setPlayerCharacter(0, game.getFirstJoinedCharacter());
        next = kNextMainGame;
    }
    // The flag and the second player's character change together, so a slot saved with two players
    // can be continued by one, and the other way round. A count other than 1 is taken as two
    // players.
    if (p.playerCount == 1) {
        game.clearFlag(kTwoPlayerFlag);
        game.setPlayerCharacter(1, GameData::kNoCharacter);
    } else {
        game.setFlag(kTwoPlayerFlag);
        game.setPlayerCharacter(1, kSecondPlayerCharacter);
    }
    return next;
}

int32_t cSceneTitle::setUpBossRush() {
    const Params& p = *titleParams_;
    // This entry lies just past the 32 file slots, 0 to 31, so starting a boss rush overwrites
    // none of them.
    makeSlotCurrent(kBossRushSlot);
    GameData::gameDataTable().entries[kBossRushSlot].newGame(0, 1, uint32_t(p.optionWord), uint32_t(p.bossDifficulty),
                                                             uint32_t(p.character));
    return kNextBossRushMenu;
}

QorCo cSceneTitle::coLoad(QorTask::QorCoArgs&) {
    co_await qorCall<&cScene::coLoadSoundList>(this, 0, nameList("GROUP_TITLE"));
    co_await qorCall<&cScene::coLoadOSBList>(this, 0,
                                             nameList("Title.osb", "Sub.osb/WallPaper.osb/MapImage.osb"));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("Title.ttb", "Save.ttb"));
    co_return;
}

QorCo cSceneTitle::coSetup(QorTask::QorCoArgs&) {
    // sceneMain leaves the fade at opaque black when it pushes a scene; without this reset the
    // title could come back covered by it.
    setFadeColorNow({0.0f, 0.0f, 0.0f, 0.0f});
    if (sGameManager* manager = sGameManager::instance()) manager->localParams->playerCount = 1;
    GameData::cGameDataTable& table = GameData::gameDataTable();
    // These are starting values for all file slots; applyFileSelect later sets both characters
    // again for the slot that is picked.
    for (uint32_t slot = 0; slot < kSaveSlots; ++slot) {
        GameData::cGameData& game = table.entries[slot];
        game.prepareForPlay();
        game.setPlayerCharacter(0, 0);
        game.setPlayerCharacter(1, GameData::kNoCharacter);
    }
    co_return;
}

QorCo cSceneTitle::coActionTitle(QorTask::QorCoArgs&) {
    // A reference of its own keeps the record alive across the waits below, even if onStop clears
    // titleParams_ in the meantime.
    const Params::SPtr record = titleParams_;
    cSubWork::SPtr menu(SubScreen::create(SubScreen::kTitle));
    if (menu) QorWorkBase::addToSceneLayer(menu.get(), kMenuRoot, nullptr);
    SubScreen::start(menu.get(), SubScreen::kOpen);
    while (SubScreen::isBusy(menu.get())) co_await qorNextFrame();
    for (;;) {
        SubScreen::start(menu.get(), SubScreen::kSelect);
        while (SubScreen::isBusy(menu.get())) co_await qorNextFrame();
        record->titleChoice = SubScreen::word(menu.get(), SubScreen::kTitleChoice);
        const int32_t choice = record->titleChoice;
        // The options and the two calibrations are left out, so this step does not stop the music
        // for them.
        if (choice == kChoiceFileSelect || choice == kChoiceBossRush || choice == kChoiceQuit) stopBGM(kMusicStagger, 0.0f);
        // Any value outside 0 to 5 starts the selection again, so the default case in sceneMain
        // can only mean quit.
        if (choice >= kChoiceFileSelect && choice <= kChoiceQuit) break;
    }
    SubScreen::start(menu.get(), SubScreen::kClose);
    while (SubScreen::isBusy(menu.get())) co_await qorNextFrame();
    // The end is requested only once the closing phase has run out; asking earlier could cut it
    // short.
    if (menu) menu->requestEnd();
    co_return;
}

QorCo cSceneTitle::coActionFileSelect(QorTask::QorCoArgs&) {
    const Params::SPtr record = titleParams_;
    cSubWork::SPtr files(SubScreen::create(SubScreen::kFileSelect));
    if (files) QorWorkBase::addToSceneLayer(files.get(), kMenuRoot, nullptr);
    playBGM(kFileSelectMusic, 0.0f);
    SubScreen::start(files.get(), SubScreen::kOpen);
    while (SubScreen::isBusy(files.get())) co_await qorNextFrame();
    for (;;) {
        SubScreen::start(files.get(), SubScreen::kSelect);
        while (SubScreen::isBusy(files.get())) co_await qorNextFrame();
        const cSubWork* screen = files.get();
        // All the words are copied on each pass before the result is judged, so the record matches
        // the pass that ended the loop.
        record->fileSelectResult = SubScreen::word(screen, SubScreen::kFileResult);
        record->slot = SubScreen::word(screen, SubScreen::kFileSlot);
        record->playerCount = SubScreen::word(screen, SubScreen::kFilePlayerCount);
        record->episode = SubScreen::word(screen, SubScreen::kFileEpisode);
        record->optionWord = SubScreen::word(screen, SubScreen::kFileOptionWord);
        record->difficulty = SubScreen::word(screen, SubScreen::kFileDifficulty);
        record->bossDifficulty = SubScreen::word(screen, SubScreen::kFileBossDifficulty);
        record->character = SubScreen::word(screen, SubScreen::kFileCharacter);
        // 0 confirms the file and 1 goes back to the title menu. Any other result runs the
        // selection again on the same open screen.
        if (record->fileSelectResult == 0 || record->fileSelectResult == 1) break;
    }
    stopBGM(kMusicStagger, 0.0f);
    SubScreen::start(files.get(), SubScreen::kClose);
    while (SubScreen::isBusy(files.get())) co_await qorNextFrame();
    if (files) files->requestEnd();
    co_return;
}

QorCo cSceneTitle::coTeardown(QorTask::QorCoArgs&) { co_return; }

} // namespace SceneTitle
