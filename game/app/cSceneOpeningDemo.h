#pragma once
// The opening text of a new episode: after a moment of black the episode's text scrolls up over
// its music; actions 8 and 9 speed it up and a fresh press of action 0 skips it. The music fades
// and falls silent before the scene gives way to the main game. An episode without an opening
// text goes to the main game at once.
#include "engine/core/QorKEMString.h"
#include "game/app/cScene.h"

#include <cstdint>

class cTextScrollPart;

class cSceneOpeningDemo : public cScene {
public:
    static constexpr float kBlackFrames = 60.0f;
    static constexpr int32_t kMusic = 19;
    // The game-data flag a skipped opening leaves.
    static constexpr uint32_t kSkippedFlag = 33;

    cSceneOpeningDemo();
    ~cSceneOpeningDemo() override;
    const char* getSceneName() const override { return "cSceneOpeningDemo"; }
    void onStart() override;

    // The current slot's episode (5 without a slot); for episodes 0-3 the text and music of its
    // opening, and true.
    bool setupOpeningDemoText();
    void createOpeningDemoScroll();

    uint32_t episode = 5;
    QorKEMString textTable;
    QorKEMString textKey;
    int32_t music = -1;
    QorTaskNode::SPtr textScrollTask;
    cTextScrollPart* textScroll = nullptr;  // the same object as textScrollTask

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoading(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);
    QorCo coFadeIn(QorTask::QorCoArgs& args);
    QorCo coFadeOut(QorTask::QorCoArgs& args);
    QorCo coTextScroll(QorTask::QorCoArgs& args);

    bool started_ = false;
};
