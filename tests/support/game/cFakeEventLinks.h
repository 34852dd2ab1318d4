#pragma once
// The stage event manager in plain fields, answering the framework's links while it lives: its
// boss events by key, whether its events run, and what the HUD is told.
#include <cstdint>
#include <functional>
#include <map>

#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeEventLinks : public cEventLinks {
public:
    struct BossEvent : cBossEventLink {
        uint32_t state = 0;
        uint8_t firstFlag = 0xff;
        bool allyAssist = false;
        uint32_t getState() const override { return state; }
        void setState(uint32_t value) override { state = value; }
        void setFirstFlag(uint8_t value) override { firstFlag = value; }
        bool useAllyAssist() const override { return allyAssist; }
    };

    // No manager from the start; boss events count only while hasEventManager.
    bool hasEventManager = false;
    std::map<uint32_t, BossEvent> bossEvents;
    bool registeredEventRunning = false;
    bool doorEventRunning = false;
    int lastAttackMarks = 0;
    // The manager that ran last, as the main game and the players see it; none while null.
    cStageEventLink* events = nullptr;
    // Told when the HUD is shown or hidden for a reason; nothing while empty.
    std::function<void(uint32_t reason, bool visible)> hudVisibility;

    cStageEventLink* stageEvents() const override { return events; }
    cStageEventLink* createStageEvents() override { return nullptr; }
    cBossEventLink* bossEvent(uint32_t id) override {
        if (!hasEventManager) return nullptr;
        auto it = bossEvents.find(id);
        return it != bossEvents.end() ? &it->second : nullptr;
    }
    bool isRegisteredEventRunning() const override { return registeredEventRunning; }
    bool isDoorEventRunning() const override { return doorEventRunning; }
    void markLastAttackEvents() override { ++lastAttackMarks; }
    void setStageHudVisible(uint32_t reason, bool visible) override {
        if (hudVisibility) hudVisibility(reason, visible);
    }

private:
    cLinkInstall<cEventLinks> install_{*this};
};
