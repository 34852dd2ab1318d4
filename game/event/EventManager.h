#pragma once
// The stage event manager: the one place where the main game meets the events of a stage. It
// creates the stage event and the stage's boss events (by slot), owns the door and stairs-warp
// events, keeps the stage's start points, return points and stairs pairs, forwards the play
// hooks to its events in a fixed order, answers the loop's questions (may the play go on, may
// the game pause, does an event run), and gives events the main HUD and the stage's backdrop.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorVec3.h"
#include "game/event/cOnewayRectManager.h"
#include "game/framework/links/cEventLinks.h"

class cWork;
namespace HudMainGame { class cHudMainGame; }
namespace EventStage { class cBase; }
namespace EventBoss { class cManager; }
namespace EventDoor { class cManager; }
namespace EventStairsWarp { class cManager; }

namespace Event {

class cManager : public QorTask, public cStageEventLink {
public:
    using SPtr = QorTSharedPointer<cManager>;

    static constexpr uint32_t kFacingLeft = 1u;
    static constexpr uint32_t kPlayEndRequest = 1u;
    static constexpr float kPlayerSpacing = 32.0f;
    static constexpr int32_t kStageCount = 14;

    struct StartPoint {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        uint32_t flags = 0;  // bit 0: the players face left there
    };
    struct StairsEnd {
        QorVec3 position;
        int32_t direction = 0;
    };
    struct StairsPair {
        StairsEnd ends[2];
        uint32_t registered = 0;  // ends filled so far: end A, then end B
    };

    // The stage event and a stage's boss event of a slot; null for none.
    using StageEventFactory = std::function<EventStage::cBase*(int32_t stage)>;
    using BossEventFactory = std::function<EventBoss::cManager*(int32_t stage, int32_t slot)>;

    cManager();
    ~cManager() override;
    bool main(QorContext& context, Stack& entry) override;

    static cManager* getInstance();
    static SPtr& getInstanceRef(SPtr& out);
    static void setInstance(cManager* manager);

    // Set-up.
    QorTask& task() override { return *this; }
    void setupStage(uint32_t stage) override;
    void createStageEvent(int32_t stage);
    void createBossEvents(int32_t stage);
    void endBossEvents() override;
    void endStageEvent() override;
    void setupStartPoints() override;
    void clearStairsPairs() override;
    void collectSoundList(std::vector<QorKEMString>& names) override;
    void collectOSBList(std::vector<QorKEMString>& names) override;
    void collectTTBList(std::vector<QorKEMString>& names) override;

    // Positions.
    QorVec3* getStartPoint(QorVec3* out);
    QorVec3* getPlayerStartPosition(QorVec3* out, int32_t player);
    QorVec3 getPlayerStartPosition(uint32_t player) override;
    uint32_t getStartDirection() override;
    void clearReturnPoint() override;
    // Retry and return points.
    void addStartPoint(int32_t index, const StartPoint& point);
    void addReturnPoint(int32_t id, const StartPoint& point);

    // Play hooks.
    void onPlayStart() override;
    void onPlayRestart() override;
    void onPlayEnd(bool keepBossDamage) override;
    void onStageEnd() override;

    // Queries.
    bool isCurrentEventRunning() override;
    bool isAnyRegisteredEventRunning();
    bool isAnyEventRunning() override;
    bool isEventPending() override;
    bool isStageEventDone() override;
    bool isPauseAllowed() override;
    bool isDoorEventRunning();
    bool isStairsWarpRunning() override;

    // Boss events by slot; reads of a missing slot answer 0, writes do nothing.
    bool hasBossEvent(int32_t slot) const;
    EventBoss::cManager* getBossEvent(int32_t slot) const;
    int32_t getBossEventState(int32_t slot) const;
    void setBossEventState(int32_t state, int32_t slot);
    bool isBossEventState(int32_t state, int32_t slot) const;
    void markLastAttackEvents();

    // HUD and boss gauge.
    void setSceneWorks(QorTask* subScreen, QorTask* backdrop) override;
    void setMainHud(HudMainGame::cHudMainGame* hud);
    void setHudVisible(int32_t reason, bool visible);
    void fadeInMainHud();
    void refreshMainHudParty();
    void flashFallenFaces() override;
    void openBossGauge(bool variant, cWork* boss);
    void closeBossGauge();
    void setUpBossGauge();
    bool isBossGaugeBusy();

    // Backdrop.
    void setBackdrop(cWork* backdrop);
    void playGmk40Anim(uint32_t label);
    void setGmk40RenderPass(int32_t pass);
    void placeGmk40InWorld(const QorVec3& position);
    void attachGmk40ToCamera();

    // Stairs.
    void registerStairsEnd(int32_t pairId, const QorVec3* position, int32_t direction);
    void startStairsWarp(int32_t pairId, const QorVec3* from);

    // Requested by the stage exit: the play ends.
    void requestPlayEnd() { eventFlags |= kPlayEndRequest; }

    EventStage::cBase* getStageEvent() const { return stageEvent.get(); }
    EventDoor::cManager* getDoorEvent() const { return doorEvent.get(); }
    EventStairsWarp::cManager* getStairsWarpEvent() const { return stairsWarpEvent.get(); }

    QorTSharedPointer<EventStage::cBase> stageEvent;
    std::map<int32_t, QorTSharedPointer<EventBoss::cManager>> bossEvents;
    QorTSharedPointer<EventStairsWarp::cManager> stairsWarpEvent;
    QorTSharedPointer<EventDoor::cManager> doorEvent;
    int32_t currentStartIndex = 0;
    int32_t currentReturnId = 0;
    std::map<int32_t, StartPoint> startPoints;
    std::map<int32_t, StartPoint> returnPoints;
    uint32_t hudHideMask = 0;
    std::map<int32_t, StairsPair> stairsPairs;
    GmkStairsOneway::cOnewayRectManager onewayRects;
    QorTWeakPointer<HudMainGame::cHudMainGame> mainHud;
    QorTWeakPointer<cWork> backdrop;
    uint32_t eventFlags = 0;
    // The stage set up last, -1 before the first.
    int32_t stage = -1;
    StageEventFactory stageEventFactory;
    BossEventFactory bossEventFactory;
    // Every call the main game made, in order, for following a play.
    std::vector<std::string> hooks;

private:
    QorCo coMain(QorCoArgs& args);
    void note(const char* hook) { hooks.emplace_back(hook); }
    const StartPoint* pointInUse() const;
};

// The current manager's boss gauge; nothing (false) without one.
void closeBossGauge();
void setUpBossGauge();
bool isBossGaugeBusy();

}  // namespace Event
