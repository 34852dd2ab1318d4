#pragma once
// A stage event manager that does nothing and answers what a test sets: whether any event runs.
#include "engine/core/QorTask.h"
#include "game/framework/links/cEventLinks.h"

class cStageEventsStub : public cStageEventLink {
public:
    QorTask& task() override { return *task_; }
    void setupStage(uint32_t) override {}
    void collectSoundList(std::vector<QorKEMString>&) override {}
    void collectOSBList(std::vector<QorKEMString>&) override {}
    void collectTTBList(std::vector<QorKEMString>&) override {}
    void setupStartPoints() override {}
    void clearStairsPairs() override {}
    QorVec3 getPlayerStartPosition(uint32_t) override { return {}; }
    uint32_t getStartDirection() override { return 0; }
    void clearReturnPoint() override {}
    void setSceneWorks(QorTask*, QorTask*) override {}
    void onPlayStart() override {}
    void onPlayRestart() override {}
    void onPlayEnd(bool) override {}
    void onStageEnd() override {}
    void endBossEvents() override {}
    void endStageEvent() override {}
    bool isAnyEventRunning() override { return anyEventRunning; }
    bool isCurrentEventRunning() override { return false; }
    bool isEventPending() override { return false; }
    bool isPauseAllowed() override { return true; }
    bool isStageEventDone() override { return false; }
    bool isStairsWarpRunning() override { return false; }

    bool anyEventRunning = false;

private:
    // A task of its own for a caller that attaches the manager's task; it runs nothing.
    QorTask::SPtr task_{new QorTask()};
};
