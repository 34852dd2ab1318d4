#pragma once
// The scene in which the stages are played. It owns what lives for the whole visit (both player
// bodies, the stage event manager, the HUD sub-screen, the stairs controller and the background
// object) and runs the stage loop around them: choose the stage, load its resources, set data
// and scroll, place the players, play until a result is reached, tear the stage down and decide
// the next stage, until the game is cleared, quit or lost. Everything it decides is read from
// and written to the current game-data entry.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "game/app/cScene.h"
#include "game/app/cSceneGameOver.h"
#include "game/app/cScenePauseMenu.h"
#include "game/app/cSceneStageSelect.h"
#include "game/app/cSetLayerControl.h"
#include "game/framework/work/cPlWork.h"

class QorScroll;
class cStageEventLink;
class sGameManager;
namespace GameData { class cGameData; }

namespace SceneMainGame {

class cSceneMainGame : public cScene {
public:
    using SPtr = QorTSharedPointer<cSceneMainGame>;

    static constexpr uint32_t kBossRushSlot = 32;
    static constexpr uint32_t kNoStage = 15;
    static constexpr uint32_t kStageTime = 36000;
    static constexpr uint32_t kTimeOutDemoCommand = 11;
    static constexpr float kSwitchInvincibility = 180.0f;

    enum ExitCode : int32_t { kExitNone = 0, kExitCleared = 1, kExitChosen = 2, kExitQuit = 3 };
    enum PlayResult : int32_t {
        kPlaying = 0,
        kStageFinished = 1,
        kStageRewind = 2,
        kLifeLost = 3,
        kNextCharacter = 4,
        kBackToMap = 5,
        kGameOver = 6,
        kQuit = 7,
    };

    // A stage's sound group and set file; null names above stage 13.
    struct StageFiles {
        const char* soundGroup = nullptr;
        const char* setFile = nullptr;
    };
    static StageFiles stageFiles(uint32_t stage);

    struct LayerRequest {
        const char* name;
        float spawnRange;
        float releaseRange;
    };
    // The set layers of a stage, in creation order.
    static std::vector<LayerRequest> stageLayers(bool bossRush, uint32_t episode, uint32_t difficulty);

    // The stage after a finished one, written into the entry (stage word, statuses, boss-rush
    // counter); true when the game, or the boss rush, is cleared. Null: no slot, nothing changes.
    static bool advanceStage(GameData::cGameData* entry, bool stageEventDone);

    // The scenes the main game opens; those not built yet start as stand-ins that answer at once.
    // The shooting stage comes from the links when a factory is installed.
    struct SceneMakers {
        std::function<cScene*()> roadMap;
        std::function<cScene*(std::shared_ptr<SceneStageSelect::Params>)> stageSelect;
        std::function<cScene*(std::shared_ptr<ScenePauseMenu::Params>)> pauseMenu;
        std::function<cScene*()> resurrection;
        std::function<cScene*(std::shared_ptr<SceneGameOver::Params>)> gameOver;
        std::function<cScene*()> shooting;
        std::function<cScene*(uint32_t storyState)> endingDemo;
        std::function<cScene*()> bossRushClear;
    };

    cSceneMainGame();
    ~cSceneMainGame() override;

    const char* getSceneName() const override { return "cSceneMainGame"; }
    int32_t getSceneKind() const override { return 4; }
    void setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) override;

    SceneMakers makers;

    int32_t exitCode = kExitNone;
    int32_t rewindStage = 0;
    cPlWork::SPtr playerBodies[2];
    QorTask::SPtr stairsController;
    QorTask::SPtr backdrop;
    QorTask::SPtr eventManagerTask;
    cStageEventLink* eventManager = nullptr;  // the interface of eventManagerTask
    QorTask::SPtr subMainGame;
    QorTSharedPointer<QorScroll> scroll;
    std::list<cSetLayerControl::SPtr> setLayerControls;

    // For observers: whether play runs (results are being checked every frame), and the result
    // the last play ended with.
    bool inPlay = false;
    int32_t lastPlayResult = kPlaying;
    // Whether the HUD's band stood over the picture's top rows at the last frame: the map and the
    // works that keep to the play area are clipped below it only while it does.
    bool hudBandShown = true;

    // The loop state of coActionMainGame, fresh for every stage: whether play restarts, whether the
    // stage's first start of play is still to come, how the last play ended and the pause menu's
    // answer.
    struct MainGameState {
        bool keepPlaying = true;
        bool firstStart = true;
        int32_t playResult = kPlaying;
        int32_t pauseResult = ScenePauseMenu::kResultNone;
    };
    MainGameState mainGameState;

    class QorCoArgscoActionPauseMenu : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActionPauseMenu(int32_t* result, uint32_t player) : result(result), player(player) {}
        int32_t* result;
        uint32_t player;
    };
    class QorCoArgscoActionGameOver : public QorTask::QorCoArgs {
    public:
        uint8_t continueGame = 0;
    };
    class QorCoArgscoRunOnTop : public QorTask::QorCoArgs {
    public:
        QorCoArgscoRunOnTop(cScene* scene, bool withWipe) : scene(scene), withWipe(withWipe) {}
        cScene::SPtr scene;
        bool withWipe;
    };

private:
    QorCo sceneMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);
    QorCo coSetup(QorTask::QorCoArgs& args);
    QorCo coTeardown(QorTask::QorCoArgs& args);
    QorCo coActionWorldMap(QorTask::QorCoArgs& args);
    QorCo coActionSelectMap(QorTask::QorCoArgs& args);
    QorCo coActionLoadRes(QorTask::QorCoArgs& args);
    QorCo coActionSetupScroll(QorTask::QorCoArgs& args);
    QorCo coActionSetupWork(QorTask::QorCoArgs& args);
    QorCo coActionMainGame(QorTask::QorCoArgs& args);
    QorCo coActionOutro(QorTask::QorCoArgs& args);
    QorCo coActionPauseWork(QorTask::QorCoArgs& args);
    QorCo coActionRemoveScroll(QorTask::QorCoArgs& args);
    QorCo coActionDisposeRes(QorTask::QorCoArgs& args);
    QorCo coActionNextStage(QorTask::QorCoArgs& args);
    QorCo coActionShooting(QorTask::QorCoArgs& args);
    QorCo coActionLifeLost(QorTask::QorCoArgs& args);
    QorCo coActionGameOver(QorCoArgscoActionGameOver& args);
    QorCo coActionPauseMenu(QorCoArgscoActionPauseMenu& args);
    // Pushes the scene and returns on the first frame after it has been popped; nothing without
    // a scene.
    QorCo coRunOnTop(QorCoArgscoRunOnTop& args);
    // Every frame of the scene: the map's and the play area's works' clip follows the HUD's band.
    QorCo coFollowHudBand(QorTask::QorCoArgs& args);

    // One stage's play, in the steps of coActionMainGame: the first start of play, each
    // (re)start, play itself frame by frame until a result, the play's end and what its result
    // asks for, then how the stage ended, and the leave (party, auto-save, teardown).
    QorCo coPlayStart(QorTask::QorCoArgs& args);
    QorCo coPlayRestart(QorTask::QorCoArgs& args);
    QorCo coPlay(QorTask::QorCoArgs& args);
    QorCo coPlayEnd(QorTask::QorCoArgs& args);
    QorCo coStageEnd(QorTask::QorCoArgs& args);
    QorCo coStageLeave(QorTask::QorCoArgs& args);
    // One frame of play before its result is read: the stage timer, the music of a fallen party,
    // the set layers' warp resets.
    void updatePlayFrame(sGameManager* game);
    // The frame's result, without the pause: a pending stage event, or how the party is out.
    PlayResult playResultOfFrame();
    // The first of players 0 and 1 that asks for the pause while it is allowed; -1 for none.
    int32_t findPausingPlayer() const;
    // The hits and vibrations stop, and the events and the game manager hear that play ended.
    void endPlay();
    // Whether the play's result ends the stage rather than restarting play.
    bool playEndsStage() const;
    // The party after a continue: lives, the joined characters' life and level, weapon points.
    void continueAfterGameOver(GameData::cGameData& entry);

    bool tryAutoSwitchCharacters();
    bool areAllPlayersDown();
    bool areAllPlayersOut();
    bool isPresent(uint32_t player) const;
    // The camera's transform, or root 4's without a camera.
    QorObjParams* cameraParams();
    void installStandIns();
};

// A new main-game scene, not yet pushed.
cScene* createSceneMainGame();

}  // namespace SceneMainGame
