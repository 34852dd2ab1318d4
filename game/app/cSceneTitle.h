#pragma once
// The title screen: the title menu, and from it the file select, then the scene the player chose
// pushed on top (the opening demo for a new game, the main game for a saved one, the boss-rush
// menu, the options, the pad calibration of either player), or the end of the program. When
// that scene is popped the title starts over, reloading its resources.
#include "engine/core/QorSharedPointer.h"
#include "game/app/cScene.h"

#include <cstdint>

namespace SceneTitle {

// The title menu's choices.
enum Choice : int32_t {
    kChoiceFileSelect = 0,
    kChoiceBossRush = 1,
    kChoiceOptions = 2,
    kChoiceCalibration1 = 3,
    kChoiceCalibration2 = 4,
    kChoiceQuit = 5,
};

// The scenes the title pushes.
enum NextScene : int32_t {
    kNextNone = 0,
    kNextOpeningDemo = 1,
    kNextMainGame = 2,
    kNextOptions = 3,
    kNextBossRushMenu = 4,
    kNextCalibration1 = 5,
    kNextCalibration2 = 6,
};

class cSceneTitle : public cScene {
public:
    class Params : public QorTSharedInstance<Params> {
    public:
        using SPtr = QorTSharedPointer<Params>;
        int32_t titleChoice = 0;
        int32_t fileSelectResult = 0;
        int32_t slot = 0;
        int32_t playerCount = 0;
        int32_t episode = 0;
        int32_t optionWord = 0;
        int32_t difficulty = 0;
        int32_t bossDifficulty = 0;
        int32_t character = 0;
    };

    static constexpr uint32_t kTwoPlayerFlag = 71;
    static constexpr uint32_t kSecondPlayerCharacter = 7;
    static constexpr uint32_t kBossRushSlot = 32;

    cSceneTitle();
    ~cSceneTitle() override;
    const char* getSceneName() const override { return "cSceneTitle"; }
    int32_t getSceneKind() const override { return 3; }
    void onStart() override;
    void onStop() override;

    // Null while the title is not the running top.
    Params* titleParams() const { return titleParams_.get(); }
    // The scene the last run of the flow pushed (kNextNone for none yet).
    int32_t lastNextScene() const { return lastNext_; }

private:
    QorCo sceneMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);
    QorCo coSetup(QorTask::QorCoArgs& args);
    QorCo coActionTitle(QorTask::QorCoArgs& args);
    QorCo coActionFileSelect(QorTask::QorCoArgs& args);
    QorCo coTeardown(QorTask::QorCoArgs& args);

    // Applies a confirmed file-select result; the next scene.
    int32_t applyFileSelect();
    int32_t setUpBossRush();

    Params::SPtr titleParams_;
    int32_t lastNext_ = kNextNone;
};

cScene* createSceneTitle();

} // namespace SceneTitle
