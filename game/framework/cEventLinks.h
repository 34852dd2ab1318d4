#pragma once
// The stage event manager as the framework, the main game and the players reach it. The events
// install it; until then there is no manager: no boss event, nothing runs and nothing is asked.
#include "game/framework/cBossEventLink.h"
#include <cstdint>

class cBossEventLink;
class cStageEventLink;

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
