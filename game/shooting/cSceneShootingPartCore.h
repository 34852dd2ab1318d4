#pragma once
// The playing scene of one shooting attempt: it loads the stage's scroll, builds the manager, the
// background and the HUD, starts the scroll and the script, opens the pause menu and the
// game-over scene and ends the attempt by the play state.
#include <cstdint>
#include <memory>

#include "game/app/cScene.h"
#include "game/app/cSceneGameOver.h"
#include "game/app/cScenePauseMenu.h"
#include "game/shooting/cShootingManager.h"

// The play state after a pause-menu result: a retry asks for a new attempt, leaving the game quits,
// and resume, stage rewind and stage select go on (the shooting stage has no other stages).
int32_t shootingStateAfterPause(int32_t result, int32_t state);
// The play state after the game-over scene: continuing asks for a new attempt.
int32_t shootingStateAfterGameOver(uint32_t answer, int32_t state);

class cSceneShootingPartCore : public cScene {
public:
    using SPtr = QorTSharedPointer<cSceneShootingPartCore>;
    static constexpr uint32_t kFlagInitialised = 1u << 1;
    static constexpr uint32_t kFlagMainRunning = 1u << 2;
    static constexpr int32_t kCameraRoot = 2;

    struct Record {
        uint32_t flags = 0;
        cShootingManager::SPtr manager;
        std::shared_ptr<ScenePauseMenu::Params> pauseParams;
        std::shared_ptr<SceneGameOver::Params> gameOverParams;
        // Game-over parameters first, then the pause's, then the manager.
        ~Record() {
            gameOverParams.reset();
            pauseParams.reset();
            manager = cShootingManager::SPtr();
        }
    };

    cSceneShootingPartCore();
    ~cSceneShootingPartCore() override;

    const char* getSceneName() const override { return "cSceneShootingPartCore"; }
    int32_t getSceneKind() const override { return 12; }
    int32_t getCameraRootIndex() const override { return kCameraRoot; }
    void onStart() override;

    Record& record() { return *record_; }

    QorCo co_main(QorTask::QorCoArgs& args);
    QorCo co_initialize(QorTask::QorCoArgs& args);

private:
    QorCo coPause(QorTask::QorCoArgs& args);
    QorCo coGameOver(QorTask::QorCoArgs& args);

    std::unique_ptr<Record> record_;
};
