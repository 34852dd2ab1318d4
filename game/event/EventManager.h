#pragma once
// The stage event manager. For now it holds what the stage loop needs of it: the start points
// taken from the current set data's labels, the hooks of a play's start, restart and end (kept
// in order, so that they can be followed), and the questions the loop asks every frame. A stage
// ends when a registered player comes to the stage's goal label, or when the pending flag is
// raised; the stairs-warp event runs while its flag is set. The stage and boss events come with
// their own subsystem.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorTask.h"
#include "game/framework/cStageEventLink.h"

namespace Event {

class cManager : public QorTask, public cStageEventLink {
public:
    using SPtr = QorTSharedPointer<cManager>;

    // Label names of the set data: the start point of a stage, the boss rush's two, the goal.
    static constexpr const char* kStartLabel = "Start0";
    static constexpr const char* kBossRushStartLabels[2] = {"BossRushStart0", "BossRushStart1"};
    static constexpr const char* kGoalLabel = "Goal";
    // Players stand this far apart at a start, the second behind the first.
    static constexpr float kPlayerSpacing = 32.0f;
    // A player within this distance of the goal (on both axes) has reached it.
    static constexpr float kGoalReach = 24.0f;

    cManager();
    ~cManager() override;

    bool main(QorContext& context, Stack& entry) override;

    // The manager whose main coroutine ran last, or null.
    static cManager* getInstance();

    QorTask& task() override { return *this; }
    void setupStage(uint32_t stage) override;
    void collectSoundList(std::vector<QorKEMString>&) override {}
    void collectOSBList(std::vector<QorKEMString>&) override {}
    void collectTTBList(std::vector<QorKEMString>&) override {}
    void setupStartPoints() override;
    void clearStairsPairs() override { log("clearStairsPairs"); }
    QorVec3 getPlayerStartPosition(uint32_t player) override;
    uint32_t getStartDirection() override { return startDirection; }
    void clearReturnPoint() override { log("clearReturnPoint"); }
    void setSceneWorks(QorTask* subScreen, QorTask* backdrop) override;

    void onPlayStart() override;
    void onPlayRestart() override { log("onPlayRestart"); }
    void onPlayEnd(bool keep) override { log(keep ? "onPlayEnd:keep" : "onPlayEnd"); }
    void onStageEnd() override { log("onStageEnd"); }
    void endBossEvents() override { log("endBossEvents"); }
    void endStageEvent() override;

    bool isAnyEventRunning() override { return eventRunning || stairsWarpRunning; }
    bool isCurrentEventRunning() override { return eventRunning; }
    bool isEventPending() override { return pending; }
    bool isPauseAllowed() override { return true; }
    bool isStageEventDone() override { return stageEventState == 2; }
    bool isStairsWarpRunning() override { return stairsWarpRunning; }

    // What tests and the stage's data drive.
    bool pending = false;
    bool eventRunning = false;
    bool stairsWarpRunning = false;
    uint32_t stageEventState = 0;
    int32_t stage = -1;
    QorVec3 startPoints[2];
    uint32_t startDirection = 0;
    bool hasGoal = false;
    QorVec3 goal;
    QorTask* subScreen = nullptr;
    QorTask* backdrop = nullptr;
    std::vector<std::string> hooks;

private:
    QorCo coMain(QorCoArgs& args);
    void log(const char* hook) { hooks.emplace_back(hook); }
    void checkGoal();
};

// Installs the manager's factory and getInstance in the framework's links.
void installEventLinks();

}  // namespace Event
