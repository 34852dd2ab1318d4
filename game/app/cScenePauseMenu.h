#pragma once
// The pause: pushed over the running stage for the player who paused, it shows the pause menu,
// runs the chosen item (the options, a retry, a stage rewind, the stage select, leaving the game)
// and pops itself, leaving its answer in a record that the scene below reads when it runs again.
// While the menu is open the players' input block is lifted; afterwards it is what it was.
#include "engine/core/QorSharedPointer.h"
#include "game/app/cScene.h"

#include <cstdint>
#include <memory>

class cSubWork;

namespace ScenePauseMenu {

// The result word.
enum Result : int32_t {
    kResultResume = 0,
    kResultRetry = 1,
    kResultStageRewind = 2,  // the stage word holds the stage chosen
    kResultStageSelect = 3,
    kResultExitGame = 4,
    kResultNone = 5,
};

// The menu's selection codes.
enum Selection : int32_t {
    kSelectNone = 0,
    kSelectOptions = 1,
    kSelectRetry = 2,
    kSelectStageRewind = 3,
    kSelectStageSelect = 4,
    kSelectExitGame = 5,
};

struct Params {
    int32_t choice = kResultNone;  // the result word
    uint32_t stage = 15;           // 15: none
    uint32_t player = 0;           // the player who paused
};

class cScenePauseMenu : public cScene {
public:
    using SPtr = QorTSharedPointer<cScenePauseMenu>;

    // The pause sounds, played when the pause opens and when it closes.
    static constexpr uint32_t kSoundInCue = 0x10F65412u;
    static constexpr uint16_t kSoundInBank = 0x8002;
    static constexpr uint32_t kSoundOutCue = 0x10F6549Fu;
    static constexpr uint16_t kSoundOutBank = 0x8003;
    static void playPauseSounds();

    explicit cScenePauseMenu(std::shared_ptr<Params> params);
    ~cScenePauseMenu() override;
    const char* getSceneName() const override { return "cScenePauseMenu"; }
    void setupScene(cSceneManager* manager, QorWndView* view, cScene* previousTop) override;
    void onRemove() override;

    cSubWork* subScreen() const { return subScreen_.get(); }

    class QorCoArgscoActionStageRewind : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscoActionStageRewind(uint8_t* decided) : decided(decided) {}
        uint8_t* decided;
    };

private:
    QorCo sceneMain(QorTask::QorCoArgs& args);
    QorCo coLoad(QorTask::QorCoArgs& args);
    QorCo coActionOption(QorTask::QorCoArgs& args);
    QorCo coActionRetry(QorTask::QorCoArgs& args);
    QorCo coActionStageRewind(QorCoArgscoActionStageRewind& args);

    std::shared_ptr<Params> params_;
    QorTSharedPointer<cSubWork> subScreen_;
};

} // namespace ScenePauseMenu
