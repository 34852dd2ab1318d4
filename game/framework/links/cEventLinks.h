#pragma once
// The stage event manager as the framework, the main game and the players reach it. The events
// install it; until then there is no manager: no boss event, nothing runs and nothing is asked.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"

// The stage event manager as the main game drives it: stage and start-point set-up, the preload
// lists of the stage's events, the hooks of a play's start, restart and end, and the questions
// the stage loop asks every frame. The events install the manager behind the framework's links;
// the main game holds it by its task.
class QorTask;

class cStageEventLink {
public:
    virtual ~cStageEventLink() = default;

    // The manager's own task, which the main game keeps and adds to its scene.
    virtual QorTask& task() = 0;

    // The stage event and boss events of a stage (none above 13).
    virtual void setupStage(uint32_t stage) = 0;
    virtual void collectSoundList(std::vector<QorKEMString>& names) = 0;
    virtual void collectOSBList(std::vector<QorKEMString>& names) = 0;
    virtual void collectTTBList(std::vector<QorKEMString>& names) = 0;
    // Start points from the current set data's labels; forgets the return point.
    virtual void setupStartPoints() = 0;
    virtual void clearStairsPairs() = 0;
    virtual QorVec3 getPlayerStartPosition(uint32_t player) = 0;
    // The direction flags stored with the return point, or with the start point without one.
    virtual uint32_t getStartDirection() = 0;
    virtual void clearReturnPoint() = 0;
    // The sub-screen of the main HUD and the background object, each set once.
    virtual void setSceneWorks(QorTask* subScreen, QorTask* backdrop) = 0;

    virtual void onPlayStart() = 0;
    virtual void onPlayRestart() = 0;
    virtual void onPlayEnd(bool keep) = 0;
    virtual void onStageEnd() = 0;
    virtual void endBossEvents() = 0;
    // Ends and forgets the current stage event.
    virtual void endStageEvent() = 0;

    virtual bool isAnyEventRunning() = 0;
    virtual bool isCurrentEventRunning() = 0;
    virtual bool isEventPending() = 0;
    virtual bool isPauseAllowed() = 0;
    virtual bool isStageEventDone() = 0;
    virtual bool isStairsWarpRunning() = 0;
    // Has the main HUD mark again the faces of the joined characters without life.
    virtual void flashFallenFaces() {}
};

// The boss event of one boss fight, as the bosses see it: its state word, its first flag byte
// and whether its last attack is fought with the allies' help.
class cBossEventLink {
public:
    virtual ~cBossEventLink() = default;
    virtual uint32_t getState() const = 0;
    virtual void setState(uint32_t state) = 0;
    virtual void setFirstFlag(uint8_t value) = 0;
    virtual bool useAllyAssist() const = 0;
};

class cEventLinks {
public:
    // The current stage event manager (the one that ran last); null while none has run.
    virtual cStageEventLink* stageEvents() const = 0;
    // A new manager, not yet in the task tree.
    virtual cStageEventLink* createStageEvents() = 0;
    // The current manager's boss event under the key; null without an event there.
    virtual cBossEventLink* bossEvent(uint32_t bossId) = 0;
    // Whether a registered event of the current manager runs.
    virtual bool isRegisteredEventRunning() const = 0;
    // Whether the manager's door event runs, and its marking of the boss events in their last
    // attack when a player is hit.
    virtual bool isDoorEventRunning() const = 0;
    virtual void markLastAttackEvents() = 0;
    // Shows or hides the main HUD for a reason (2: a conversation).
    virtual void setStageHudVisible(uint32_t reason, bool visible) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cEventLinks() = default;
};

class cNullEventLinks : public cEventLinks {
public:
    cStageEventLink* stageEvents() const override { return nullptr; }
    cStageEventLink* createStageEvents() override { return nullptr; }
    cBossEventLink* bossEvent(uint32_t) override { return nullptr; }
    bool isRegisteredEventRunning() const override { return false; }
    bool isDoorEventRunning() const override { return false; }
    void markLastAttackEvents() override {}
    void setStageHudVisible(uint32_t, bool) override {}
};
