#pragma once
// The third scene of the ending sequence: for the second episode's good ending and episode EX
// it loads the small epilogue stage ("map12.stb" and its scroll map), builds the scroll and runs
// the epilogue event to its end; every other kind plays nothing. Either way it hands the ending
// kind on to the announce scene.
#include "game/app/cScene.h"

#include <cstdint>

class QorScroll;
class cEpilogueEventLink;

class cSceneEpilogue : public cScene {
public:
    static constexpr const char* kSetFile = "map12.stb";
    static constexpr int32_t kEventRoot = 2;
    static constexpr int32_t kScrollRoot = 28;

    explicit cSceneEpilogue(int32_t kind);
    // Asks the scroll and the event to end.
    ~cSceneEpilogue() override;
    const char* getSceneName() const override { return "cSceneEpilogue"; }
    void onStart() override;

    // Kinds 2 and 3: a new epilogue event in root 2; false, with nothing made, for the others.
    bool createEvent();
    // The scroll of the loaded scroll data in root 28; nothing without scroll data.
    void createScroll();

    int32_t kind;
    QorTSharedPointer<QorScroll> scroll;
    QorTask::SPtr eventTask;
    cEpilogueEventLink* event = nullptr;  // the same object as eventTask

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coLoading(QorTask::QorCoArgs& args);
    QorCo coRun(QorTask::QorCoArgs& args);
    QorCo coDemo(QorTask::QorCoArgs& args);

    bool started_ = false;
};
