/*
 * Runs a whole visit to the game: one coroutine loads what every stage shares, builds the lasting
 * works, then takes stage after stage until the route is cleared or the player leaves. Each pass
 * chooses a stage, loads its files, plays it and releases them; within a stage, play can restart
 * without a reload. The steps report through two fields: playResult tells how one stretch of play
 * ended, exitCode how the stage ended and so which scene comes next. The stage number lives in the
 * current game data entry, which is looked up again at each use and may be absent.
 */
#include "game/app/cSceneMainGame.h"

#include "game/app/HudBand.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/QorHashName.h"
#include "engine/render/QorResUpdaterLoadSCB.h"
#include "engine/render/QorResUpdaterLoadSTB.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorSSetEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/GameData.h"
#include "game/app/InputManager.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneResurrection.h"
#include "game/app/cSceneBossRushClear.h"
#include "game/app/cSceneEndingDemo.h"
#include "game/app/cSceneRoadMap.h"
#include "game/app/cSceneStandIn.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cTaskCamera.h"
#include "game/app/cApplicationLinks.h"
#include "game/app/sGameManager.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/work/cGntWork.h"
#include "game/framework/links/cMainHudLinks.h"
#include "game/framework/links/cPlayerBodyLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace SceneMainGame {

namespace {

using GameData::cGameData;

constexpr uint32_t kSceneCoroutines = 1;
// This scene's own bit of gPlayerInputBlock. The intro and restart set and clear just this bit, so
// blocks set by others survive them.
constexpr uint32_t kInputBlockScene = 1u;
// Flag 64 plus a character's number marks that character as joined.
constexpr uint32_t kFirstCharacterFlag = 64;
// Bits of a stage's status word, combined with or: a stage both visited and cleared reads 3.
constexpr uint32_t kVisited = 1u;
constexpr uint32_t kCleared = 2u;
constexpr float kMusicFade = 30.0f;
constexpr int32_t kPauseAction = 0;
constexpr int32_t kVerticalAxis = 1;
// Task roots of the scene context.
constexpr int32_t kEventRoot = 2;
constexpr int32_t kGimmickRoot = 4;
constexpr int32_t kPlayerRoot = 6;
constexpr int32_t kSubScreenRoot = 23;
constexpr int32_t kScrollRoot = 28;
// The map's layers lie in the works' plane: the view's perspective draws a layer at a depth
// nearer the middle of the picture than its collision (a floor of render pass 16 at depth 16 was
// drawn two pixels above where bodies stand on it, at the screen's bottom edge).
constexpr float kMainGameScrollDepthScale = 0.0f;
constexpr float kMainGameScrollDepthBase = 0.0f;
constexpr float kCommonRange = 65535.0f;
constexpr float kNearRange = 248.0f;
const QorColor4 kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
// The final episode, and within it the story state and the stage of the last battle.
constexpr uint32_t kFinalEpisode = 3;
constexpr int32_t kLastBattleStoryState = 5;
constexpr uint32_t kLastBattleStage = 11;
// The boss rush's rest stage, between one boss and the next.
constexpr uint32_t kBossRushRestStage = 13;
// A continue after the game over refills the joined characters among the first eight; character 4
// comes back at level 2, the others at level 1.
constexpr uint32_t kPartyCharacters = 8;
constexpr uint32_t kLevelTwoCharacter = 4;
const QorVec3 kFollowOffset{0.0f, 24.0f, 0.0f};
// The scene's own coroutines that run every frame, beside its main one.
constexpr uint32_t kHudBandGroup = 0;

// Null when no entry is current, which is why nearly every user below tests it or supplies a
// fallback.
cGameData* entry() { return GameData::getCurrentGameData(); }

uint32_t currentStage() {
    const cGameData* e = entry();
    return e != nullptr ? e->params().stage : cSceneMainGame::kNoStage;
}

bool inBossRush() {
    const cGameData* e = entry();
    return e != nullptr && e->getSlotIndex() == cSceneMainGame::kBossRushSlot;
}

uint32_t characterOf(uint32_t player) {
    const cGameData* e = entry();
    return e != nullptr ? e->getPlayerCharacter(player) : GameData::kNoCharacter;
}

// The lives of the entry: unlimited (100) on difficulty 2 outside the boss rush.
uint32_t currentLives() {
    const cGameData* e = entry();
    if (e == nullptr) return 0;
    if (e->getDifficulty() == 2 && e->getSlotIndex() != cSceneMainGame::kBossRushSlot) return 100;
    return e->getLives();
}

cStageEventLink* currentEvents() { return cWorkLinks::events().stageEvents(); }

void setSleeping(QorTask* task, bool sleeping) {
    if (task != nullptr) task->sleeping = sleeping ? 1 : 0;
}

// A work placed on a root moves with the root's transform, and so with the camera, unless it
// has been given a transform parent of its own.
void addToRoot(cScene& scene, int32_t index, QorTask* task) {
    QorSceneTaskRoot* root = task != nullptr ? scene.root(index) : nullptr;
    if (root == nullptr) return;
    root->addChild(task);
    // A task that is not a render object is only added to the tree. A parent already set is
    // respected, which is how the backdrop stays on the camera.
    if (auto* params = dynamic_cast<QorObjParams*>(task); params != nullptr && params->parent == nullptr) {
        params->parent = root;
    }
}

// What a pause choice makes of play; 0 (still playing) for a resume.
cSceneMainGame::PlayResult playResultOfPause(int32_t choice) {
    switch (choice) {
    // A retry is treated as a lost life, so it goes through the same resurrection scene.
    case ScenePauseMenu::kResultRetry: return cSceneMainGame::kLifeLost;
    case ScenePauseMenu::kResultStageRewind: return cSceneMainGame::kStageRewind;
    case ScenePauseMenu::kResultStageSelect: return cSceneMainGame::kBackToMap;
    case ScenePauseMenu::kResultExitGame: return cSceneMainGame::kQuit;
    default: return cSceneMainGame::kPlaying;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tables

cSceneMainGame::StageFiles cSceneMainGame::stageFiles(uint32_t stage) {
    // Indexed by stage number. A number past the end gives the empty record at the bottom, which
    // coActionLoadRes takes as a stage with nothing of its own to load.
    static const StageFiles kTable[] = {
        {"GROUP_DEBUG", "map00.stb"}, {"GROUP_ST_01", "map01.stb"}, {"GROUP_ST_02", "map02.stb"},
        {"GROUP_ST_03", "map03.stb"}, {"GROUP_ST_04", "map04.stb"}, {"GROUP_ST_05", "map05.stb"},
        {"GROUP_ST_06", "map06.stb"}, {"GROUP_ST_07", "map07.stb"}, {"GROUP_ST_08", "map08.stb"},
        // The ninth stage plays on the eighth's set data.
        {"GROUP_ST_09", "map08.stb"}, {"GROUP_STG", "map10.stb"}, {"GROUP_ST_10", "map11.stb"},
        {"GROUP_BASE", "map12.stb"}, {"GROUP_TITLE", "map13.stb"},
    };
    return stage < std::size(kTable) ? kTable[stage] : StageFiles{};
}

// Episode 1 on difficulty 1 gives COMMON, EPISODE_2, VETERAN, GNT_VETERAN, CASUAL and GNT_CASUAL.
// The boss rush gets COMMON and BOSS_RUSH alone, whatever the episode and difficulty.
std::vector<cSceneMainGame::LayerRequest> cSceneMainGame::stageLayers(bool bossRush, uint32_t episode,
                                                                      uint32_t difficulty) {
    std::vector<LayerRequest> out{{"COMMON", kCommonRange, kCommonRange}};
    if (bossRush) {
        out.push_back({"BOSS_RUSH", kNearRange, 0.0f});
        return out;
    }
    // Episode 4 shares the first episode's layers, as it shares its stage order in advanceStage.
    static const char* const kEpisodeLayers[] = {"EPISODE_1", "EPISODE_2", "EPISODE_EX", "EPISODE_FINAL", "EPISODE_1"};
    if (episode < std::size(kEpisodeLayers)) out.push_back({kEpisodeLayers[episode], kNearRange, 0.0f});
    // Each difficulty brings its own layers and those of every easier one.
    static const char* const kDifficultyLayers[][2] = {
        {"LEGEND_HUNTER", "GNT_LEGEND_HUNTER"}, {"VETERAN", "GNT_VETERAN"}, {"CASUAL", "GNT_CASUAL"}};
    // Starts at the given difficulty and runs to the last row, so 0 takes all three rows, 2 only
    // CASUAL's, and 3 or more none.
    for (uint32_t d = difficulty; d < std::size(kDifficultyLayers); ++d) {
        out.push_back({kDifficultyLayers[d][0], kNearRange, 0.0f});
        out.push_back({kDifficultyLayers[d][1], kCommonRange, kCommonRange});
    }
    return out;
}

// Moves the entry to its next stage and returns true when the route is finished, in which case the
// stage number stays as it is. The order depends on the slot and the episode; a stage number that
// has no place in the order changes nothing.
bool cSceneMainGame::advanceStage(cGameData* e, bool stageEventDone) {
    if (e == nullptr) return false;
    cGameData::LocalParams& p = e->params();
    const uint32_t s = p.stage;
    bool cleared = false;
    bool changed = false;
    auto goTo = [&](uint32_t next) {
        p.stage = next;
        changed = true;
    };
    // Adds the cleared bit without touching the visited one. The range test keeps a number without
    // a status word from writing past the array.
    auto clear = [&](uint32_t stage) {
        if (stage < GameData::kStageCount) p.stageStatus[stage] |= kCleared;
        changed = true;
    };

    if (e->getSlotIndex() == kBossRushSlot) {
        // The counter is a byte: stepping back from 0 or 1 wraps, which reads as odd (stage 13).
        const uint8_t g = p.bossRushCounter;
        gPlayerInputBlock = 0;
        // Step 19 comes after the last boss. It returns before the counter or the stage is
        // touched.
        if (g == 19) return true;
        uint32_t next = 13;
        // Even counters lead to bosses: 0 gives stage 1, 6 gives 6 / 2 + 1 = 4, and 16 gives 9.
        // Counter 18 gives stage 11. Odd counters keep the 13 set above, so a rest stage lies
        // between each two bosses.
        if (g % 2 == 0 && g <= 16) {
            next = g / 2u + 1u;
        } else if (g == 18) {
            next = 11;
        }
        p.stage = next;
        p.bossRushCounter = static_cast<uint8_t>(g + 1);
        changed = true;
    } else {
        const uint32_t episode = p.episode;
        if (episode == 0 || episode == 4) {
            // Episodes 0 and 4 run straight through stages 1 to 8.
            if (s >= 1 && s <= 7) {
                clear(s);
                goTo(s + 1);
            } else if (s == 8) {
                cleared = true;
            }
        } else if (episode == 1 || episode == 2) {
            // Episodes 1 and 2 go from 1 to 7 and then to 9, leaving stage 8 out.
            if (s >= 1 && s <= 6) {
                clear(s);
                goTo(s + 1);
            } else if (s == 7) {
                clear(s);
                goTo(9);
            } else if (s == 9) {
                cleared = true;
            }
        } else if (episode == 3) {
            // In episode 3 each of the stages 1 to 7 leads to the hub, stage 12. The hub leads to
            // the shooting stage 10, then 11, the last one. If the hub's event reports itself
            // done, the stage becomes kNoStage instead, and sceneMain then opens the stage select.
            if (s >= 1 && s <= 7) {
                clear(s);
                goTo(12);
            } else if (s == 10) {
                goTo(11);
            } else if (s == 11) {
                cleared = true;
            } else if (s == 12) {
                goTo(stageEventDone ? kNoStage : 10);
            }
        }
    }
    if (changed) e->markChanged();
    // Only the fourteen stages have a status word: the hub's "no stage" has none.
    if (p.stage < GameData::kStageCount) p.stageStatus[p.stage] |= kVisited;
    return cleared;
}

// ---------------------------------------------------------------------------------------------
// Set-up

cSceneMainGame::cSceneMainGame() { installStandIns(); }

cSceneMainGame::~cSceneMainGame() = default;

// Fills the functions through which every scene opened or handed over to from here is made, so
// replacing one changes what is run without touching the stage loop.
void cSceneMainGame::installStandIns() {
    makers.roadMap = [] { return new SceneRoadMap::cSceneRoadMap(); };
    makers.stageSelect = [](std::shared_ptr<SceneStageSelect::Params> params) {
        return new SceneStageSelect::cSceneStageSelect(std::move(params));
    };
    makers.pauseMenu = [](std::shared_ptr<ScenePauseMenu::Params> params) {
        return new ScenePauseMenu::cScenePauseMenu(std::move(params));
    };
    makers.resurrection = [] { return new SceneResurrection::cSceneResurrection(); };
    makers.gameOver = [](std::shared_ptr<SceneGameOver::Params> params) {
        return new SceneGameOver::cSceneGameOver(std::move(params));
    };
    // Without the shooting mode its stage counts as won.
    makers.shooting = [] {
        const cGameData* e = entry();
        const uint32_t slot = e != nullptr ? e->getSlotIndex() : GameData::kEntryCount;
        if (auto* scene = dynamic_cast<cScene*>(cWorkLinks::shooting().createShootingScene(slot))) return scene;
        return static_cast<cScene*>(new cSceneStandIn("cSceneShootingPart", 0, [] { cWorkLinks::shooting().setShootingPlayState(kShootingCleared); }));
    };
    // The story state is handed on as the ending kind, which selects the ending's table row.
    makers.endingDemo = [](uint32_t storyState) { return new cSceneEndingDemo(int32_t(storyState)); };
    makers.bossRushClear = [] { return SceneBossRushClear::createSceneBossRushClear(); };
}

void cSceneMainGame::setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) {
    cScene::setupScene(manager, view, previousTop);
    if (inBossRush()) {
        // Resets every entry of the table, not just the boss rush's own, so each rush begins
        // afresh.
        for (cGameData& each : GameData::gameDataTable().entries) each.resetForVisit();
        // Needs no null test: inBossRush is true only when there is a current entry.
        cGameData* e = entry();
        e->params().stage = 13;
        e->markChanged();
    }
    scroll = nullptr;
    startCo<&cSceneMainGame::sceneMain>(this, kSceneCoroutines);
}

// ---------------------------------------------------------------------------------------------
// The stage loop

QorCo cSceneMainGame::sceneMain(QorTask::QorCoArgs&) {
    // However the scene ends, the slot stops counting play time.
    auto cleanup = co_await qorCleanup([] { setPlayTimeCounting(false); });
    const cGameData* atStart = entry();
    // Read once for the whole visit: it decides between stage select and road map on each pass.
    // Without an entry it is 5, which matches no episode.
    const uint32_t episodeAtStart = atStart != nullptr ? atStart->getEpisode() : 5;
    setPlayTimeCounting(true);
    // Done before loading, so nothing from an earlier visit's play is left when the first stage is
    // set up.
    if (sGameManager* game = sGameManager::instance()) game->resetPlayState();

    co_await qorCall<&cSceneMainGame::coLoad>(this);
    co_await qorCall<&cSceneMainGame::coSetup>(this);
    startCo<&cSceneMainGame::coFollowHudBand>(this, kHudBandGroup);
    while (currentEvents() == nullptr) co_await qorNextFrame();
    exitCode = kExitNone;
    bool keepPlaying = true;

    while (keepPlaying) {
        // The shooting stage is a scene of its own and skips loading, play and release. A win
        // moves the entry to stage 11, which the next pass plays without asking for a stage.
        if (currentStage() == 10) {
            co_await qorCall<&cSceneMainGame::coActionShooting>(this);
            if (exitCode == kExitCleared || exitCode == kExitQuit) keepPlaying = false;
            continue;
        }
        // These episodes have no stage 8, so an entry that stands there is moved on to 9 before
        // anything is loaded.
        if (cGameData* e = entry(); e != nullptr && (e->getEpisode() == 1 || e->getEpisode() == 2) &&
                                    e->params().stage == 8) {
            e->params().stage = 9;
            e->markChanged();
        }
        if (episodeAtStart == 3) {
            const uint32_t stage = currentStage();
            // Stages 11 and 12 are entered directly; for any other stage of the final episode the
            // player chooses first.
            if (stage != 11 && stage != 12) co_await qorCall<&cSceneMainGame::coActionSelectMap>(this);
        } else {
            const cGameData* e = entry();
            const bool bossRush = e != nullptr && e->getSlotIndex() == kBossRushSlot;
            // The road map is left out after a rewind or a return to the map, both of which set
            // kExitChosen, and in the boss rush. The first pass shows it, as exitCode is then
            // kExitNone.
            if (exitCode != kExitChosen && !bossRush) co_await qorCall<&cSceneMainGame::coActionWorldMap>(this);
        }
        // Cleared only now, because the choice above still had to read how the last stage ended.
        exitCode = kExitNone;
        co_await qorCall<&cSceneMainGame::coActionLoadRes>(this);
        co_await qorCall<&cSceneMainGame::coActionMainGame>(this);
        co_await qorCall<&cSceneMainGame::coActionDisposeRes>(this);
        if (exitCode == kExitCleared || exitCode == kExitQuit) keepPlaying = false;
    }

    // The players' bodies, events and HUD end before the scene is replaced or popped.
    co_await qorCall<&cSceneMainGame::coTeardown>(this);
    setPlayTimeCounting(false);
    if (exitCode == kExitCleared) {
        // The boss rush test still reads the entry here, after the last stage has been played, so
        // the entry has to stay current until this point.
        replaceScene(inBossRush() ? makers.bossRushClear() : makers.endingDemo(getStoryState()));
    } else {
        stopBGM(kMusicFade, 0.0f);
        popScene(false);
    }
    co_return;
}

QorCo cSceneMainGame::coLoad(QorTask::QorCoArgs&) {
    // Loaded into list 0, which stays for the whole visit. Each stage's own files go into list 1,
    // and coActionDisposeRes releases that list alone.
    co_await qorCall<&cScene::coLoadSoundList>(
        this, 0,
        nameList("GROUP_PL_KESSRIN", "GROUP_PL_ORVICK", "GROUP_PL_PUMBLE", "GROUP_PL_LUVIRA", "GROUP_PL_TEMRICK",
                 "GROUP_PL_DREVAN", "GROUP_PL_PALVENA"));
    std::vector<QorKEMString> sprites;
    cWorkLinks::playerBodies().addPlayerOsbNames(sprites);
    for (const char* file : {"Set40_01.osb", "Sub.osb/WallPaper.osb", "EffCmm.osb/Item01.osb"}) sprites.emplace_back(file);
    co_await qorCall<&cScene::coLoadOSBList>(this, 0, std::move(sprites));
    co_await qorCall<&cScene::coLoadTTBList>(this, 0, nameList("MainGame.ttb/GameOver.ttb", "Demo.ttb", "Board.ttb"));
    co_return;
}

// Builds the works that outlive a single stage. Bodies, stairs controller and backdrop begin
// asleep; coActionSetupWork wakes them once they have been placed.
QorCo cSceneMainGame::coSetup(QorTask::QorCoArgs&) {
    for (uint32_t player : {1u, 0u}) {
        playerBodies[player] = cWorkLinks::playerBodies().createPlayerBody(player);
        if (cPlWork* body = playerBodies[player].get()) {
            addToRoot(*this, kPlayerRoot, body);
            body->sleeping = 1;
        }
    }
    const uint32_t typeWord = hashName("SCENE_MAIN_GAME");
    stairsController = cWorkLinks::gimmicks().createStairsController(typeWord);
    addToRoot(*this, kGimmickRoot, stairsController.get());
    setSleeping(stairsController.get(), true);
    backdrop = cWorkLinks::gimmicks().createBackdrop(typeWord);
    if (auto* params = dynamic_cast<QorObjParams*>(backdrop.get())) {
        // Set before addToRoot, which would otherwise make the gimmick root its parent.
        params->parent = cameraParams();
    }
    addToRoot(*this, kGimmickRoot, backdrop.get());
    setSleeping(backdrop.get(), true);

    if (cStageEventLink* events = cWorkLinks::events().createStageEvents()) {
        // The plain pointer is for calls and eventManagerTask holds the task; both stand for the
        // same object and are cleared together in coTeardown.
        eventManager = events;
        eventManagerTask = &events->task();
        addToRoot(*this, kEventRoot, eventManagerTask.get());
    }
    if (cTaskCamera* camera = params().camera) {
        // The follow targets are registered once, here. Each set-up of the works then only
        // switches them on or off by who is present.
        for (uint32_t player : {0u, 1u}) {
            if (cPlWork* body = playerBodies[player].get()) {
                camera->setFollowTarget(hashName(player == 0 ? "player0" : "player1"), body, kFollowOffset);
            }
        }
        camera->clearFixedPoint();
    }
    subMainGame = cWorkLinks::mainHud().createSubMainGame();
    addToRoot(*this, kSubScreenRoot, subMainGame.get());
    // Has to come last, since it hands over the HUD and the backdrop made above.
    if (eventManager != nullptr) eventManager->setSceneWorks(subMainGame.get(), backdrop.get());
    co_return;
}

QorCo cSceneMainGame::coTeardown(QorTask::QorCoArgs&) {
    for (cPlWork::SPtr& body : playerBodies) {
        if (body) body->requestEnd();
        body = nullptr;
    }
    for (QorTask::SPtr* task : {&eventManagerTask, &subMainGame}) {
        if (*task) (*task)->requestEnd();
        *task = nullptr;
    }
    // Cleared with its task, so that later tests of eventManager do not reach an object that has
    // ended.
    eventManager = nullptr;
    co_return;
}

// Runs beside the main coroutine for as long as the scene does, widening or narrowing the drawing
// area as the HUD comes and goes.
QorCo cSceneMainGame::coFollowHudBand(QorTask::QorCoArgs&) {
    for (;;) {
        // Without a HUD (a scene set up without its sub-screen) the band's rows stay the HUD's.
        // A HUD faded out draws nothing there, whatever its visible byte says.
        const cMainHudLinks& links = cWorkLinks::mainHud();
        const bool shown = links.mainHudOf(subMainGame.get()) == nullptr || links.isMainHudShown(subMainGame.get());
        const std::array<float, 4> clip = HudBand::clipValues(shown);
        // Works made earlier carry the old clip, so they are moved from the old values to the new
        // ones just when the state changes.
        if (shown != hudBandShown) HudBand::reclipWorks(context(), HudBand::clipValues(hudBandShown), clip);
        // A work made while the band is gone takes the play area's clip as every work does.
        else if (!shown) HudBand::reclipWorks(context(), HudBand::clipValues(true), clip);
        hudBandShown = shown;
        // Set every frame and not just on a change, because each restart builds a new scroll with
        // the play area's clip.
        if (QorScroll* map = scroll.get()) map->setLayerClipRect(clip[0], clip[1], clip[2], clip[3]);
        co_await qorNextFrame();
    }
}

// Pushes a scene and returns once that scene has asked to end. Callers then read its answer from
// the parameter record they share with it, so the record must be complete by then.
QorCo cSceneMainGame::coRunOnTop(QorCoArgscoRunOnTop& args) {
    if (!args.scene) co_return;
    pushScene(args.scene.get(), args.withWipe);
    // The main game sleeps while the scene is on top; a wiped push covers it a few frames later.
    do {
        co_await qorNextFrame();
    } while (args.scene->endRequested == 0);
    co_return;
}

QorCo cSceneMainGame::coActionWorldMap(QorTask::QorCoArgs&) {
    co_await qorCall<&cSceneMainGame::coRunOnTop>(this, makers.roadMap(), false);
    co_return;
}

QorCo cSceneMainGame::coActionSelectMap(QorTask::QorCoArgs&) {
    // The record is shared with the stage select and read after it ends. A stage still at kNoStage
    // leaves the entry as it was.
    auto params = std::make_shared<SceneStageSelect::Params>();
    co_await qorCall<&cSceneMainGame::coRunOnTop>(this, makers.stageSelect(params), false);
    cGameData* e = entry();
    if (params->stage == kNoStage || e == nullptr) co_return;
    e->params().stage = params->stage;
    e->markChanged();
    // Except for the hub, choosing a stage also marks the character that the map assigns to that
    // stage as joined.
    if (params->stage != 12) {
        GameData::StageCharacterMap map;
        e->getStageCharacterMap(map);
        auto it = map.find(params->stage);
        if (it != map.end()) e->setFlag(kFirstCharacterFlag + it->second);
    }
    co_return;
}

// Loads in a fixed order: the event is set up for the stage first because it adds its own names to
// the lists, and the scroll map follows the set file that names it. Layer controls and start
// points come last.
QorCo cSceneMainGame::coActionLoadRes(QorTask::QorCoArgs&) {
    const uint32_t stage = currentStage();
    const StageFiles files = stageFiles(stage);
    // A stage's bosses begin at their full life: what a boss-event slot kept of an earlier
    // stage's fight (a first form's life, a lost fight's) belongs to another boss. The boss rush
    // keeps a lost fight's: a boss that beat the players waits behind the hub with the damage it
    // took (a cleared stage has already forgotten its beaten bosses' lives).
    if (!inBossRush()) {
        if (sGameManager* game = sGameManager::instance()) game->clearBossLives();
    }
    if (eventManager != nullptr) eventManager->setupStage(stage);
    // The last stage's scroll data goes, so that a stage without data of its own gets no scroll.
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    if (scrolls != nullptr && scrolls->getStageRecord() != nullptr) {
        scrolls->getStageRecord()[QorSScrollEng::kLoaderSlot].reset();
    }

    std::vector<QorKEMString> sounds;
    if (files.soundGroup != nullptr) sounds.emplace_back(files.soundGroup);
    std::vector<QorKEMString> sprites;
    std::vector<QorKEMString> texts;
    if (eventManager != nullptr) {
        eventManager->collectSoundList(sounds);
        eventManager->collectOSBList(sprites);
        eventManager->collectTTBList(texts);
    }
    co_await qorCall<&cScene::coLoadSoundList>(this, 1, std::move(sounds));
    co_await qorCall<&cScene::coLoadOSBList>(this, 1, std::move(sprites));
    co_await qorCall<&cScene::coLoadTTBList>(this, 1, std::move(texts));
    // A stage without a set file stops here, with its sounds, sprites and texts loaded but no
    // scroll, layers or new start points.
    if (files.setFile == nullptr) co_return;

    if (eventManager != nullptr) eventManager->clearStairsPairs();
    QorSSetEng* sets = QorSSetEng::instance();
    QorResUpdaterLoadSTB::SPtr setLoader(sets != nullptr ? sets->loadSet(files.setFile) : nullptr);
    while (setLoader && setLoader->resource && setLoader->resource->ready == 0) co_await qorNextFrame();
    // A set file that failed, or names no scroll, gives the stage no data: no scroll, no layers.
    const char* scrollName = setLoader && setLoader->failed == 0 && setLoader->resource
                                 ? setLoader->resource->getScrollFileName()
                                 : nullptr;
    if (scrollName == nullptr) co_return;
    if (scrolls != nullptr && scrolls->getStageRecord() != nullptr) {
        // The record's loader slot was emptied above; loadScrollData fills it again, so it is read
        // only after that call.
        QorObject::SPtr* record = scrolls->getStageRecord();
        scrolls->loadScrollData(scrollName);
        QorTSharedPointer<QorResUpdaterLoadSCB> scrollLoader(
            dynamic_cast<QorResUpdaterLoadSCB*>(record[QorSScrollEng::kLoaderSlot].get()));
        while (scrollLoader && scrollLoader->resource && scrollLoader->resource->ready == 0) co_await qorNextFrame();
    }

    const cGameData* e = entry();
    const bool bossRush = e != nullptr && e->getSlotIndex() == kBossRushSlot;
    // Without an entry the episode is 5 and the difficulty 3, both past their tables, so only the
    // COMMON layer is made.
    for (const LayerRequest& layer : stageLayers(bossRush, e != nullptr ? e->getEpisode() : 5,
                                                 e != nullptr ? e->getDifficulty() : 3)) {
        // The controls last until coActionDisposeRes. A restart of play only clears them, and
        // coPlay wakes their layers.
        setLayerControls.emplace_back(new cSetLayerControl(layer.spawnRange, layer.releaseRange, layer.name));
    }
    if (eventManager != nullptr) eventManager->setupStartPoints();
    co_return;
}

// Called at the start of a stage and after every stretch of play that restarts. It works from the
// scroll data already loaded, which is why a restart needs no reload.
QorCo cSceneMainGame::coActionSetupScroll(QorTask::QorCoArgs&) {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    if (entry() == nullptr || currentStage() >= GameData::kStageCount || scrolls == nullptr) co_return;
    // Without scroll data there is no scroll to set up.
    QorScroll* created = scrolls->createScroll(kMainGameScrollDepthScale, kMainGameScrollDepthBase);
    scroll = created;
    if (created == nullptr) co_return;
    created->sceneGraph = params().sceneGraph.get();
    created->QorObjParams::parent = cameraParams();
    created->usePointMinFilter();
    created->usePointMagFilter();
    const cPlayAreaRect area = getPlayAreaClip();
    created->setLayerClipRect(area.x, area.y, area.width, area.height);
    addToRoot(*this, kScrollRoot, created);
    co_return;
}

// Without a camera the gimmick root takes its place as parent, so the backdrop and the scroll
// still get a transform.
QorObjParams* cSceneMainGame::cameraParams() {
    if (params().camera != nullptr) return params().camera;
    return root(kGimmickRoot);
}

// A player counts as present only with a character whose life is above 0. A joined player whose
// character has fallen is therefore not placed as an active one.
bool cSceneMainGame::isPresent(uint32_t player) const {
    const cGameData* e = entry();
    const uint32_t c = characterOf(player);
    return e != nullptr && c != GameData::kNoCharacter && e->getCharacterLife(c) > 0.0f;
}

// Puts both bodies at their start, wakes those whose player is present and points the camera at
// them. Used for the first start and for every restart, so it must not rely on where the bodies
// were.
QorCo cSceneMainGame::coActionSetupWork(QorTask::QorCoArgs&) {
    QorVec3 sum;
    uint32_t present = 0;
    QorVec3 firstStart;
    const uint32_t direction = eventManager != nullptr ? eventManager->getStartDirection() : 0;
    for (uint32_t player : {0u, 1u}) {
        const bool here = isPresent(player);
        const QorVec3 start = eventManager != nullptr ? eventManager->getPlayerStartPosition(player) : QorVec3();
        if (player == 0) firstStart = start;
        if (cPlWork* body = playerBodies[player].get()) {
            // Moves still under way are stopped before the new position is set, or they could
            // carry the body off its start.
            body->motion.stopPositionMoves();
            body->setPosition(start);
            body->movement().directionFlags = direction;
            body->movement().flags |= cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes;
            cWorkLinks::playerBodies().startPlayerBody(*body, start, direction, here);
            body->sleeping = here ? 0 : 1;
        }
        if (here) {
            // Only present players count towards the focus. Starts at x 100 and 132 add up to 232,
            // and half of that puts the camera at 116; a single player gets the camera to himself.
            sum = sum + start;
            ++present;
        }
    }
    // Nobody present: the camera looks at where player 0 would start.
    const QorVec3 focus = present > 0 ? sum * (1.0f / static_cast<float>(present)) : firstStart;
    if (cTaskCamera* camera = params().camera) {
        for (uint32_t player : {0u, 1u}) {
            // An absent player is no longer followed, so a sleeping body cannot pull the view
            // towards itself.
            camera->setFollowEnabled(hashName(player == 0 ? "player0" : "player1"), isPresent(player));
        }
        camera->params().focusMode = cTaskCamera::kFocusFollow;
        camera->params().focusPoint = focus;
        // The snap of a following camera only takes one smoothing step from where it stands, and
        // the bodies are kept within its view: the view is put on the start first, so that a
        // start away from where the camera last looked keeps its players where they stand.
        camera->params().position = focus;
        camera->snapToTarget();
    }
    setSleeping(stairsController.get(), false);
    setSleeping(backdrop.get(), false);
    co_await qorNextFrame();
    co_return;
}

// Gives each player the next available character and returns true if at least one player got one.
// On difficulty 0 there is no switching, so a fall there costs a life or the game.
bool cSceneMainGame::tryAutoSwitchCharacters() {
    cGameData* e = entry();
    if (e == nullptr || e->getDifficulty() == 0) return false;
    bool switched = false;
    for (uint32_t player : {0u, 1u}) {
        if (e->getPlayerCharacter(player) == GameData::kNoCharacter) continue;
        const uint32_t next = e->getNextCharacter(player, 1);
        // This player keeps the fallen character and is then not present after the restart, while
        // the other may still play on.
        if (next == GameData::kNoCharacter) continue;
        e->setPlayerCharacter(player, next);
        switched = true;
    }
    return switched;
}

// Looks at life alone, so it turns true the moment the last character falls. A player without a
// character counts as down, and so does everyone when there is no entry.
bool cSceneMainGame::areAllPlayersDown() {
    const cGameData* e = entry();
    for (uint32_t player : {0u, 1u}) {
        const uint32_t c = characterOf(player);
        if (c != GameData::kNoCharacter && e != nullptr && e->getCharacterLife(c) != 0.0f) return false;
    }
    return true;
}

// Looks at the bodies instead of life: it waits until the bodies report themselves out, so play
// goes on for a while after areAllPlayersDown is already true.
bool cSceneMainGame::areAllPlayersOut() {
    const bool noSlot = entry() == nullptr;
    for (uint32_t player : {0u, 1u}) {
        if (noSlot || characterOf(player) == GameData::kNoCharacter) continue;
        cPlWork* body = playerBodies[player].get();
        if (body == nullptr || !cWorkLinks::playerBodies().isPlayerBodyOut(*body)) return false;
    }
    return true;
}

// Plays one stage, possibly several times over. Each round goes from restart through play to
// endPlay; a result that ends the stage leaves at once, and the others pass through coPlayEnd,
// which may clear keepPlaying. The results are turned into an exit code only after the loop.
QorCo cSceneMainGame::coActionMainGame(QorTask::QorCoArgs&) {
    // A fresh state for each stage, so the last stage's result and its used-up firstStart do not
    // carry over.
    mainGameState = MainGameState();
    co_await qorCall<&cSceneMainGame::coPlayStart>(this);
    for (;;) {
        if (!mainGameState.keepPlaying) break;
        co_await qorCall<&cSceneMainGame::coPlayRestart>(this);
        co_await qorCall<&cSceneMainGame::coPlay>(this);
        endPlay();
        // These results skip coPlayEnd and the rebuilding below, because coStageEnd deals with
        // them.
        if (playEndsStage()) break;
        co_await qorCall<&cSceneMainGame::coPlayEnd>(this);
        // The stage's objects go, the scroll is rebuilt, and play restarts without a reload.
        removeStageTasks();
        // The stairs controller and the backdrop carry the gimmicks' label but are the scene's,
        // made once a visit: left off the tree they would no longer run, and the backdrop would
        // keep drawing with the clip it last took.
        for (QorTask::SPtr* work : {&stairsController, &backdrop}) {
            if (*work && (*work)->parentNode() == nullptr) addToRoot(*this, kGimmickRoot, work->get());
        }
        co_await qorCall<&cSceneMainGame::coActionRemoveScroll>(this);
        co_await qorCall<&cSceneMainGame::coActionSetupScroll>(this);
    }
    co_await qorCall<&cSceneMainGame::coStageEnd>(this);
    co_await qorCall<&cSceneMainGame::coStageLeave>(this);
    co_return;
}

QorCo cSceneMainGame::coPlayStart(QorTask::QorCoArgs&) {
    // The players cannot act during the intro; the bit is cleared once the stage's current event
    // has stopped running.
    gPlayerInputBlock |= kInputBlockScene;
    // A stage entered after a rewind or a stage choice finds the work roots asleep, and its intro
    // would wait for ever for the players.
    setWorkRootsPaused(false);
    co_await qorCall<&cSceneMainGame::coActionSetupScroll>(this);
    co_await qorCall<&cSceneMainGame::coActionSetupWork>(this);
    // Every set-up of the stage's works starts without a boss fight's gauge.
    cWorkLinks::mainHud().initMainBossGauge(subMainGame.get());
    cWorkLinks::mainHud().showMainHud(subMainGame.get());
    if (sGameManager* game = sGameManager::instance()) game->onPlayStart();
    if (eventManager != nullptr) {
        // Starts the intro, for which the scroll and the bodies must already be in place.
        eventManager->onPlayStart();
        while (eventManager->isCurrentEventRunning()) co_await qorNextFrame();
    }
    gPlayerInputBlock &= ~kInputBlockScene;
    co_return;
}

QorCo cSceneMainGame::coPlayRestart(QorTask::QorCoArgs&) {
    setWorkRootsPaused(false);
    cWorkLinks::mainHud().showMainHud(subMainGame.get());
    // On the first round coPlayStart has already set up the works and played the intro, so only
    // the roots and the HUD need attention.
    if (mainGameState.firstStart) co_return;
    gPlayerInputBlock |= kInputBlockScene;
    co_await qorCall<&cSceneMainGame::coActionSetupWork>(this);
    cWorkLinks::mainHud().initMainBossGauge(subMainGame.get());
    if (eventManager != nullptr) {
        eventManager->onPlayRestart();
        while (eventManager->isAnyEventRunning()) co_await qorNextFrame();
    }
    gPlayerInputBlock &= ~kInputBlockScene;
    // playResult still holds the result of the round before, since coPlay resets it only later.
    // Only a character switch earns this short protection, and only for players who are present.
    if (mainGameState.playResult == kNextCharacter) {
        for (uint32_t player : {0u, 1u}) {
            if (!isPresent(player)) continue;
            cWorkLinks::playerBodies().setPlayerInvincibleTime(player, kSwitchInvincibility);
        }
    }
    co_return;
}

// Runs play frame by frame until something other than kPlaying comes out. A frame is updated and
// judged first, and only an undecided frame may open the pause menu.
QorCo cSceneMainGame::coPlay(QorTask::QorCoArgs&) {
    mainGameState.firstStart = false;
    // Hits and vibrations are updated only while play runs; endPlay clears both bits again.
    context().updateFlags |= cSceneContext::kUpdateHit | cSceneContext::kUpdateVibration;
    sGameManager* game = sGameManager::instance();
    // Every round gets the full time, after a lost life or a switch as well.
    if (game != nullptr) game->localParams->stageTimer = kStageTime;
    for (const cSetLayerControl::SPtr& control : setLayerControls) setSleeping(control->getLayer(), false);
    int32_t& playResult = mainGameState.playResult;
    playResult = kPlaying;
    inPlay = true;
    while (playResult == kPlaying) {
        updatePlayFrame(game);
        playResult = playResultOfFrame();
        if (playResult != kPlaying) break;
        const int32_t pausing = findPausingPlayer();
        if (pausing >= 0) {
            // Reset first, so a menu that gives no choice counts as a resume and not as the choice
            // made last time.
            mainGameState.pauseResult = ScenePauseMenu::kResultNone;
            co_await qorCall<&cSceneMainGame::coActionPauseMenu>(this, &mainGameState.pauseResult,
                                                                 static_cast<uint32_t>(pausing));
            playResult = playResultOfPause(mainGameState.pauseResult);
        }
        // After a resume one frame passes before play is updated again. Any other choice ends the
        // loop without waiting.
        if (playResult == kPlaying) co_await qorNextFrame();
    }
    co_return;
}

// The timer is tested before it is counted down: a timer at 1 drops to 0 in this frame, and the
// characters fall in the next one.
void cSceneMainGame::updatePlayFrame(sGameManager* game) {
    cGameData* e = entry();
    // Out of time on the hardest difficulty, every character still standing falls.
    if (game != nullptr && game->localParams->stageTimer == 0 && e != nullptr && e->getSlotIndex() != kBossRushSlot &&
        e->getDifficulty() == 0) {
        for (uint32_t player : {0u, 1u}) {
            const uint32_t c = characterOf(player);
            // Characters already at 0 are passed over, so the fall command is sent to each body
            // once although this runs every frame.
            if (c == GameData::kNoCharacter || e->getCharacterLife(c) <= 0.0f) continue;
            e->setCharacterLife(0.0f, c);
            if (cPlWork* body = playerBodies[player].get()) {
                // The body is put in demo mode before the command is pushed, so from then on the
                // command moves it rather than the player.
                body->setDemoMode(true);
                cPlWork::DemoCommand command;
                command.kind = kTimeOutDemoCommand;
                body->pushDemoCommand(command);
            }
        }
    }
    // Counts on every difficulty and stops at 0; running out has an effect only under the
    // conditions above.
    if (game != nullptr && game->localParams->stageTimer > 0) --game->localParams->stageTimer;
    // The music is cut when the last character falls, before the bodies are out. The test for
    // playing music keeps the stop from being repeated each frame.
    if (applicationLinks().isBGMPlaying() && areAllPlayersDown()) {
        stopBGM(0.0f, 0.0f);
    }
    for (const cSetLayerControl::SPtr& control : setLayerControls) control->updateWarpReset();
}

// The order decides. A finished stage wins even if everyone fell in the same frame, a switch of
// character is tried before a life is spent, and the boss rush spends no lives, so there the game
// is over at once.
cSceneMainGame::PlayResult cSceneMainGame::playResultOfFrame() {
    if (eventManager != nullptr && eventManager->isEventPending()) return kStageFinished;
    if (!areAllPlayersOut()) return kPlaying;
    if (tryAutoSwitchCharacters()) return kNextCharacter;
    // On difficulty 2 outside the boss rush currentLives returns 100, so play never gets past this
    // line to a game over.
    if (currentLives() > 0 && !inBossRush()) return kLifeLost;
    return kGameOver;
}

// Returns the lower player number if both press in one frame, and -1 for nobody. A press made
// while the vertical axis reads below 0 does not pause.
int32_t cSceneMainGame::findPausingPlayer() const {
    const Input::cManager* input = Input::cManager::instance();
    const bool allowed = eventManager == nullptr || eventManager->isPauseAllowed();
    for (int32_t player = 0; player < 2 && input != nullptr && allowed; ++player) {
        if (cWorkLinks::players().isPlayerAlive(static_cast<uint32_t>(player)) &&
            input->isActionTriggered(kPauseAction, player) && !(input->getAxisDirection(kVerticalAxis, player) < 0.0f)) {
            return player;
        }
    }
    return -1;
}

void cSceneMainGame::endPlay() {
    const int32_t playResult = mainGameState.playResult;
    inPlay = false;
    // A copy that outlives the state, which is made anew for each stage.
    lastPlayResult = playResult;
    context().updateFlags &= ~(cSceneContext::kUpdateHit | cSceneContext::kUpdateVibration);
    clearVibrations();
    // A character switch, and the boss rush's rest stage, keep the bosses' damage.
    const bool keep = playResult == kNextCharacter || (inBossRush() && currentStage() == kBossRushRestStage);
    // keep goes to the events and the game manager alike, so both hold on to or drop the same
    // fight.
    if (eventManager != nullptr) eventManager->onPlayEnd(keep);
    if (sGameManager* game = sGameManager::instance()) game->onPlayEnd(keep);
}

// A switch of character ends the stage in the boss rush, where the boss is met again by way of the
// rest stage; elsewhere it only restarts play.
bool cSceneMainGame::playEndsStage() const {
    const int32_t playResult = mainGameState.playResult;
    return playResult == kStageFinished || playResult == kQuit || (playResult == kNextCharacter && inBossRush());
}

// Prepares the next round or decides that there is none. It sees only results for which
// playEndsStage was false.
QorCo cSceneMainGame::coPlayEnd(QorTask::QorCoArgs&) {
    MainGameState& state = mainGameState;
    // The works stand still through the fades and the scenes that follow; coPlayRestart sets them
    // going again.
    setWorkRootsPaused(true);
    cGameData* e = entry();
    if (state.playResult == kStageRewind) {
        // Just leaves the loop: the move to the chosen stage happens in coStageEnd.
        state.keepPlaying = false;
    } else if (state.playResult == kLifeLost) {
        stopBGM(kMusicFade, 0.0f);
        co_await qorCall<&cSceneMainGame::coActionLifeLost>(this);
        if (eventManager != nullptr) eventManager->clearReturnPoint();
    } else if (state.playResult == kNextCharacter) {
        cWorkLinks::mainHud().fadeOutMainHud(subMainGame.get());
        fadeOutCenter();
        while (isFading()) co_await qorNextFrame();
        setFadeColorNow(kOpaqueBlack);
        if (e != nullptr) {
            const uint32_t start = getStartWeaponPoints(e->getDifficulty());
            // Raises the points to the starting amount but never lowers them: with a start of 5, a
            // party holding 3 gets 5 and one holding 8 keeps its 8.
            if (e->params().player.weaponPoints < start) e->setWeaponPoints(start);
        }
    } else if (state.playResult == kBackToMap) {
        setFadeColorNow(kOpaqueBlack);
        state.keepPlaying = false;
    } else if (state.playResult == kGameOver) {
        // The argument object is kept here so that the answer can be read from it after the call
        // has ended.
        auto over = makeCoArgs<QorCoArgscoActionGameOver>();
        co_await qorCallWith<&cSceneMainGame::coActionGameOver>(this, over);
        // Looked up again, because another scene has run since the entry was first read.
        e = entry();
        if (over->continueGame != 0 && e != nullptr) {
            continueAfterGameOver(*e);
        } else {
            state.keepPlaying = false;
            // Giving up is turned into kQuit, which coStageEnd knows how to leave on.
            // lastPlayResult is changed too, since endPlay had already stored the game over there.
            state.playResult = kQuit;
            lastPlayResult = kQuit;
        }
    }
    co_return;
}

// Puts the party back on its feet for another round on the same stage; the stage number and
// progress stay as they are.
void cSceneMainGame::continueAfterGameOver(cGameData& e) {
    if (eventManager != nullptr) eventManager->setupStartPoints();
    e.setLives(getStartLives(e.getDifficulty()));
    for (uint32_t c = 0; c < kPartyCharacters; ++c) {
        // Characters who have not joined keep their life and level untouched.
        if (!e.isFlagSet(kFirstCharacterFlag + c)) continue;
        e.setCharacterLife(e.getCharacterMaxLife(c), c);
        e.setCharacterLevel(c, c == kLevelTwoCharacter ? 2 : 1);
    }
    // The starting amount is capped by what the party can carry.
    e.setWeaponPoints(std::min(getStartWeaponPoints(e.getDifficulty()), e.params().player.maxWeaponPoints));
}

// Turns the final play result into an exit code or a new stage. It runs after the play loop, so
// play is already switched off here.
QorCo cSceneMainGame::coStageEnd(QorTask::QorCoArgs&) {
    const int32_t playResult = mainGameState.playResult;
    cGameData* e = entry();
    if (playResult == kStageFinished) {
        if (eventManager != nullptr) {
            while (eventManager->isAnyEventRunning()) co_await qorNextFrame();
        }
        co_await qorCall<&cSceneMainGame::coActionOutro>(this);
        // endPlay had switched these off; the closing event needs them again, and they are cleared
        // once it has run.
        context().updateFlags |= cSceneContext::kUpdateHit | cSceneContext::kUpdateVibration;
        if (eventManager != nullptr) {
            eventManager->onStageEnd();
            while (eventManager->isAnyEventRunning()) co_await qorNextFrame();
        }
        context().updateFlags &= ~(cSceneContext::kUpdateHit | cSceneContext::kUpdateVibration);
        clearVibrations();
        // The stage's bosses are beaten: what their slots kept of their life belongs to them, not
        // to the next stage's, which the boss rush brings in through the same slot. The rush's
        // hub beats no boss: a boss that beat the players waits behind it with the damage it took.
        const bool hub = inBossRush() && currentStage() == kBossRushRestStage;
        if (sGameManager* game = sGameManager::instance(); game != nullptr && !hub) game->clearBossLives();
        // Must come after the hub test above, because it changes the stage number that the test
        // reads.
        co_await qorCall<&cSceneMainGame::coActionNextStage>(this);
    } else if (playResult == kNextCharacter) {
        // Only the boss rush gets here with this result. Suppose counter 7 belongs to the boss on
        // stage 4: two steps back make it 5, which leads to the rest stage and leaves 6, and 6
        // leads to stage 4 again. For the first boss, 1 goes back to 255, which is odd and wraps
        // to 0.
        co_await qorCall<&cSceneMainGame::coActionOutro>(this);
        clearVibrations();
        // The same boss again after the rest stage: the counter goes back two steps, wrapping as a
        // byte.
        if (e != nullptr) e->params().bossRushCounter = static_cast<uint8_t>(e->params().bossRushCounter - 2);
        co_await qorCall<&cSceneMainGame::coActionNextStage>(this);
    } else if (playResult == kStageRewind) {
        exitCode = kExitChosen;
        // rewindStage was filled in by coActionPauseMenu when the player made the choice.
        if (e != nullptr) e->rewindToStage(static_cast<uint32_t>(rewindStage));
    } else if (playResult == kBackToMap) {
        exitCode = kExitChosen;
        for (uint32_t player : {0u, 1u}) {
            const uint32_t c = characterOf(player);
            if (e != nullptr && c != GameData::kNoCharacter && !cWorkLinks::players().isPlayerAbsent(player)) {
                // Going back to the map restores the character of each player who is taking part
                // to full life.
                e->setCharacterLife(e->getCharacterMaxLife(c), c);
            }
        }
        if (e != nullptr) e->leaveFinalRoute();
    } else if (playResult == kQuit) {
        exitCode = kExitQuit;
    }
    co_return;
}

QorCo cSceneMainGame::coStageLeave(QorTask::QorCoArgs&) {
    // The party, the auto-save, and the stage's works and scroll go.
    if (cGameData* e = entry()) {
        e->updateParty();
        const bool stageDone = eventManager != nullptr && eventManager->isStageEventDone();
        // The boss rush is not saved, nor is a stage whose event reports itself done or a route
        // that has just been cleared.
        if (e->getSlotIndex() != kBossRushSlot && !stageDone && exitCode != kExitCleared) {
            // Stamped before the request, so that the save carries the new time.
            stampSaveTime();
            requestSaveGame(static_cast<int32_t>(e->getSlotIndex()));
        }
    }
    co_await qorCall<&cSceneMainGame::coActionPauseWork>(this);
    co_await qorCall<&cSceneMainGame::coActionRemoveScroll>(this);
    co_return;
}

// Leaves the screen solid black before the next stage is prepared, except after the last battle.
QorCo cSceneMainGame::coActionOutro(QorTask::QorCoArgs&) {
    const cGameData* e = entry();
    // The last battle goes on into the ending without a wipe of its own.
    if (e != nullptr && e->getEpisode() == kFinalEpisode && getStoryState() == kLastBattleStoryState &&
        e->params().stage == kLastBattleStage) {
        co_return;
    }
    if (inBossRush()) {
        // The boss rush cuts to black without a wipe or a fade of the HUD.
        setFadeColorNow(kOpaqueBlack);
        co_return;
    }
    cWorkLinks::mainHud().fadeOutMainHud(subMainGame.get());
    fadeOutCenter();
    while (isFading()) co_await qorNextFrame();
    setFadeColorNow(kOpaqueBlack);
    co_return;
}

// Puts the lasting works to sleep between stages; coActionSetupWork wakes them for the next one.
QorCo cSceneMainGame::coActionPauseWork(QorTask::QorCoArgs&) {
    for (const cPlWork::SPtr& body : playerBodies) setSleeping(body.get(), true);
    setSleeping(stairsController.get(), true);
    setSleeping(backdrop.get(), true);
    co_await qorNextFrame();
    co_return;
}

QorCo cSceneMainGame::coActionRemoveScroll(QorTask::QorCoArgs&) {
    // The controls themselves stay, because a restart of play uses them again; only
    // coActionDisposeRes ends them.
    for (const cSetLayerControl::SPtr& control : setLayerControls) control->clearForRestart();
    if (eventManager != nullptr) eventManager->clearStairsPairs();
    if (scroll) {
        scroll->endAndDetach();
        scroll = nullptr;
    }
    co_await qorNextFrame();
    co_return;
}

QorCo cSceneMainGame::coActionDisposeRes(QorTask::QorCoArgs&) {
    // Events end before the stage's resources are released, so that none is still running on files
    // that have gone.
    if (eventManager != nullptr) {
        eventManager->endStageEvent();
        eventManager->endBossEvents();
    }
    releaseResourceList(1);
    endAllGeneratorSpawns();
    endAllGenerators();
    // Each control is asked to end before the list drops it. The list must be empty for the next
    // stage, as coActionLoadRes only appends to it.
    for (const cSetLayerControl::SPtr& control : setLayerControls) control->requestEnd();
    setLayerControls.clear();
    co_return;
}

QorCo cSceneMainGame::coActionNextStage(QorTask::QorCoArgs&) {
    // Read before the stage changes and passed on, since it decides where the final episode's hub
    // leads.
    const bool stageEventDone = eventManager != nullptr && eventManager->isStageEventDone();
    if (advanceStage(entry(), stageEventDone)) exitCode = kExitCleared;
    co_return;
}

// Hands the party to the shooting scene, runs it on top and turns its final state into a stage or
// an exit code. A state that is none of those tested leaves the stage at 10, and the main loop
// opens the scene again.
QorCo cSceneMainGame::coActionShooting(QorTask::QorCoArgs&) {
    const cGameData* e = entry();
    // One write of everything but the state, which the stage itself keeps.
    ShootingPlayInfo params;
    params.state = cWorkLinks::shooting().shootingPlayState();
    if (e != nullptr) {
        // The shooting mode numbers the characters differently: its place 1 is character 4 here,
        // and its place 4 is character 1.
        const uint32_t order[7] = {0, 4, 5, 6, 1, 2, 3};
        for (uint32_t i = 0; i < 7; ++i) params.characterJoined[i] = e->isFlagSet(kFirstCharacterFlag + order[i]) ? 1 : 0;
        params.allCharacters = e->getModeWord() == 2 ? 1 : 0;
    }
    params.playerCount = static_cast<int32_t>(cWorkLinks::gameManager().playerCount());
    params.stageIndex = 1;
    cWorkLinks::shooting().setShootingPlayInfo(params);
    co_await qorCall<&cSceneMainGame::coRunOnTop>(this, makers.shooting(), false);
    const int32_t state = cWorkLinks::shooting().shootingPlayState();
    if (state == kShootingCleared) {
        if (cGameData* now = entry()) {
            now->params().stage = 11;
            now->markChanged();
        }
    } else if (state == kShootingQuit || state == kShootingGameOver) {
        // Losing the shooting stage leaves the game just as quitting it does; there is no question
        // about going on.
        exitCode = kExitQuit;
    }
    co_return;
}

QorCo cSceneMainGame::coActionLifeLost(QorTask::QorCoArgs&) {
    // The screen is covered by this fade first, which is why the resurrection scene is pushed
    // without a wipe.
    fadeOutCenter();
    while (isFading()) co_await qorNextFrame();
    co_await qorCall<&cSceneMainGame::coRunOnTop>(this, makers.resurrection(), false);
    co_return;
}

QorCo cSceneMainGame::coActionGameOver(QorCoArgscoActionGameOver& args) {
    auto params = std::make_shared<SceneGameOver::Params>();
    co_await qorCall<&cSceneMainGame::coRunOnTop>(this, makers.gameOver(params), false);
    // Zero is the record's kContinue. Giving up, or a record still at kAsking, counts as not going
    // on.
    args.continueGame = params->answer == 0 ? 1 : 0;
    co_return;
}

// Takes a pointer into mainGameState for the result, which is valid because coPlay waits for this
// call.
QorCo cSceneMainGame::coActionPauseMenu(QorCoArgscoActionPauseMenu& args) {
    auto params = std::make_shared<ScenePauseMenu::Params>();
    params->player = args.player;
    ScenePauseMenu::cScenePauseMenu::playPauseSounds();
    co_await qorCall<&cSceneMainGame::coRunOnTop>(this, makers.pauseMenu(params), true);
    // Copied whatever the choice was, but read only when that choice turns out to be a rewind.
    rewindStage = static_cast<int32_t>(params->stage);
    if (args.result != nullptr) *args.result = params->choice;
    co_return;
}

cScene* createSceneMainGame() { return new cSceneMainGame(); }

}  // namespace SceneMainGame
