/*
 * Exercises the event manager as owner of the stage, boss, door and stairs events: which of them a
 * stage gets, how play hooks are passed on, and how their states decide pausing and pending. The
 * stage and boss factories return events that append to one shared string, so the order of calls
 * across several events can be compared as text. Other tests feed labels, hide reasons and stairs
 * ends to the manager and read its fields back. The manager hangs in a harness layer and is taken
 * down while that log still exists.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/event/EventBossManager.h"
#include "game/event/EventDoor.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventLinks.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/EventStairsWarp.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "tests/support/game/cFakeTalkLinks.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using nlohmann::json;

// A stage event and a boss event that write the hooks they receive into one log.
class cLoggingStage : public EventStage::cBase {
public:
    explicit cLoggingStage(std::string* log) : log_(log) {}
    void onPlayStart() override { *log_ += "stage:start "; }
    void onPlayRestart() override { *log_ += "stage:restart "; }
    void onStageEnd() override { *log_ += "stage:end "; }

private:
    // Not owned: it points at the test's string, which has to outlive the event.
    std::string* log_;
};

class cLoggingBoss : public EventBoss::cManager {
public:
    cLoggingBoss(int32_t slot, std::string* log) : EventBoss::cManager(slot), log_(log) {}
    void onPlayStart() override { note("start"); }
    void onPlayRestart() override { note("restart"); }
    void onPlayEnd() override { note("playEnd"); }
    void collectOSBList(std::vector<QorKEMString>& names) override { names.emplace_back("Boss.osb"); }

private:
    void note(const char* what) { *log_ += "boss" + std::to_string(slot) + ":" + what + " "; }
    std::string* log_;
};

class EventManagerTest : public testing::Test {
protected:
    EventManagerTest() {
        manager = new Event::cManager();
        // Gives null for a stage outside 0 to kStageCount - 1, so the factory itself supports a
        // stage without an event.
        manager->stageEventFactory = [this](int32_t stage) -> EventStage::cBase* {
            return stage >= 0 && stage < Event::cManager::kStageCount ? new cLoggingStage(&log) : nullptr;
        };
        // Ignores the stage number, so which boss slots appear depends on what the manager asks
        // for and not on this factory.
        manager->bossEventFactory = [this](int32_t, int32_t slot) -> EventBoss::cManager* {
            return new cLoggingBoss(slot, &log);
        };
        h.layer(2)->addChild(manager.get());
        h.step();
        // Held in an optional so that the links are made only after the manager exists and has run
        // a frame.
        eventLinks.emplace();
    }
    ~EventManagerTest() override {
        // The manager's reference goes first, then the layers are cleared and a frame runs. All of
        // this happens before the members are destroyed, because the logging events write through
        // a pointer to log.
        manager = nullptr;
        h.clearLayers();
        h.step();
    }
    void loadLabels(const json& labels) {
        // A minimal set with a single empty COMMON layer, so the labels are the only thing that
        // differs between cases.
        h.loadSet({{"labels", labels}, {"layers", json::array({{{"name", "COMMON"}, {"objects", json::array()}}})}});
    }
    static json label(const char* name, float x, float y) { return {{"name", name}, {"x", x}, {"y", y}, {"flags", 0}}; }
    // A null task gives false, so an absent event fails an expectation instead of being
    // dereferenced.
    bool isChild(QorTask* task) const { return task != nullptr && task->parentNode() == manager.get(); }

    cGameHarness h;
    std::string log;
    Event::cManager::SPtr manager;
    std::optional<Event::cLinks> eventLinks;
};

TEST_F(EventManagerTest, TheManagerIsTheInstanceAndItsEventsLiveBelowIt) {
    EXPECT_EQ(Event::cManager::getInstance(), manager.get());
    EXPECT_TRUE(isChild(manager->getDoorEvent()));
    EXPECT_TRUE(isChild(manager->getStairsWarpEvent()));
    Event::cManager::SPtr ref;
    EXPECT_EQ(Event::cManager::getInstanceRef(ref).get(), manager.get());
}

TEST_F(EventManagerTest, AStageMakesItsStageEventAndItsBossSlots) {
    struct Case {
        int32_t stage;
        bool stageEvent;
        std::vector<int32_t> slots;
    };
    // One manager goes through all the cases, so each one also tests the change from the previous
    // stage: going from 3 to 12 must empty the boss slots, and going from 12 to 14 must drop the
    // stage event.
    const Case cases[] = {{8, true, {0, 1}}, {11, true, {0, 1}}, {3, true, {0}}, {12, true, {}}, {14, false, {}}};
    for (const Case& c : cases) {
        // This reference keeps the old stage event alive across setupStage, so its end request can
        // still be read afterwards.
        QorTSharedPointer<EventStage::cBase> before = manager->stageEvent;
        manager->setupStage(static_cast<uint32_t>(c.stage));
        if (before) {
            EXPECT_NE(before->endRequested, 0) << c.stage;
        }
        EXPECT_EQ(manager->getStageEvent() != nullptr, c.stageEvent) << c.stage;
        if (c.stageEvent) {
            EXPECT_TRUE(isChild(manager->getStageEvent())) << c.stage;
        }
        std::vector<int32_t> slots;
        for (auto& [slot, event] : manager->bossEvents) {
            slots.push_back(slot);
            EXPECT_TRUE(isChild(event.get())) << c.stage;
        }
        EXPECT_EQ(slots, c.slots) << c.stage;
    }
}

TEST_F(EventManagerTest, PlayHooksReachTheStageEventThenTheBossesThenTheDoors) {
    manager->setupStage(8);
    std::vector<QorKEMString> sprites;
    manager->collectOSBList(sprites);
    // Stage 8 has boss slots 0 and 1, each adding Boss.osb; with StageFrame.osb in front that
    // makes three names.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_STREQ(sprites[0].getCStr(), "StageFrame.osb");

    // Set beforehand to show that a play start clears an end request left from an earlier play.
    manager->eventFlags = Event::cManager::kPlayEndRequest;
    manager->onPlayStart();
    EXPECT_EQ(manager->eventFlags, 0u);
    EXPECT_TRUE(manager->getDoorEvent()->isEnabled());
    manager->onPlayEnd(false);
    EXPECT_FALSE(manager->getDoorEvent()->isEnabled());
    manager->onPlayRestart();
    EXPECT_TRUE(manager->getDoorEvent()->isEnabled());
    manager->onStageEnd();
    // The doors write nothing to the log and are checked through isEnabled between the calls. The
    // loggers also differ in the hooks they override: only the boss notes a play end and only the
    // stage event notes a stage end.
    EXPECT_EQ(log,
              "stage:start boss0:start boss1:start boss0:playEnd boss1:playEnd stage:restart boss0:restart "
              "boss1:restart stage:end ");
}

TEST_F(EventManagerTest, StartPointsComeFromTheSetsLabels) {
    struct Case {
        const char* what;
        uint32_t slot;
        uint32_t stage;
        json labels;
        QorVec3 player1, player2;
    };
    // Slot 32 selects the boss rush labels. Without a P2 label the second player stands 32 units
    // left of the first, so 100 gives 68, 10 gives -22 and no label at all gives -32. On stage 9 a
    // plain StartBossRush is passed over, since that stage looks for StartBossRush1.
    const Case cases[] = {
        {"a stage", 0, 1, json::array({label("Start0", 100, 20), label("StartBossRush", 5, 5)}), {100, 20, 0},
         {68, 20, 0}},
        {"boss rush", 32, 3, json::array({label("StartBossRush", 50, 60), label("StartBossRushP2", 70, 64)}),
         {50, 60, 0}, {70, 64, 0}},
        {"boss rush on stage 9 falls back on Start0", 32, 9,
         json::array({label("Start0", 10, 20), label("StartBossRush", 50, 60)}), {10, 20, 0}, {-22, 20, 0}},
        {"stage 9's own labels", 32, 9,
         json::array({label("StartBossRush1", 30, 40), label("StartBossRush1P2", 90, 40)}), {30, 40, 0},
         {90, 40, 0}},
        {"no label at all", 0, 1, json::array(), {0, 0, 0}, {-32, 0, 0}},
    };
    for (const Case& c : cases) {
        // Slot, stage and labels have to be in place before setupStartPoints reads them. The
        // manager is reused, so the last case also shows that earlier start points do not linger
        // when the set has no labels.
        h.links.slot.index = c.slot;
        h.links.slot.stage = c.stage;
        loadLabels(c.labels);
        manager->setupStartPoints();
        EXPECT_EQ(manager->getPlayerStartPosition(0u), c.player1) << c.what;
        EXPECT_EQ(manager->getPlayerStartPosition(1u), c.player2) << c.what;
    }
    // A return point facing left puts the second player on its right.
    h.links.slot.index = 0;
    manager->addReturnPoint(3, {200, 10, 0, Event::cManager::kFacingLeft});
    // The usual 32 units are added here instead of subtracted: 200 + 32 = 232.
    EXPECT_EQ(manager->getPlayerStartPosition(1u), QorVec3(232, 10, 0));
    EXPECT_EQ(manager->getStartDirection(), Event::cManager::kFacingLeft);
    manager->clearReturnPoint();
    // Without the return point the start points of the last case apply again, and that case had no
    // labels.
    EXPECT_EQ(manager->getPlayerStartPosition(0u), QorVec3(0, 0, 0));
}

TEST_F(EventManagerTest, TheHudStaysHiddenWhileAnyReasonHidesIt) {
    manager->setHudVisible(3, false);
    manager->setHudVisible(0, false);
    manager->setHudVisible(0, true);
    // Each reason has its own bit. Showing for reason 0 clears bit 0 only, so bit 3 remains and
    // the mask is 8.
    EXPECT_EQ(manager->hudHideMask, 1u << 3);
    manager->setHudVisible(3, true);
    EXPECT_EQ(manager->hudHideMask, 0u);
    EXPECT_FALSE(manager->isBossGaugeBusy());  // no HUD: nothing, and no gauge
}

TEST_F(EventManagerTest, StairsPairsWarpOnlyBetweenTwoRegisteredEnds) {
    const QorVec3 a(10, 20, 0), b(300, 400, 0), c(500, 600, 0);
    manager->registerStairsEnd(1, &a, 0);
    // One end only (the other is absent in this story state): nowhere to go.
    manager->startStairsWarp(1, &a);
    EXPECT_FALSE(manager->isStairsWarpRunning());
    manager->registerStairsEnd(1, &b, 1);
    manager->registerStairsEnd(1, &c, 3);  // overwrites end B
    // The second end is index 1. A further registration replaces its position and direction
    // together and leaves the first end as it was.
    EXPECT_EQ(manager->stairsPairs.at(1).ends[1].position, c);
    EXPECT_EQ(manager->stairsPairs.at(1).ends[1].direction, 3);
    manager->startStairsWarp(1, &c);
    EXPECT_TRUE(manager->isStairsWarpRunning());
    EXPECT_TRUE(manager->isAnyEventRunning());
    // Held by this local reference, so the square outlives clearStairsPairs and must still be
    // found in onewayRects.
    GmkStairsOneway::cOnewayRect::SPtr square(new GmkStairsOneway::cOnewayRect(100.0f, 100.0f, 16.0f, 16.0f));
    manager->onewayRects.add(square.get());
    manager->clearStairsPairs();
    EXPECT_TRUE(manager->stairsPairs.empty());
    EXPECT_TRUE(manager->onewayRects.contains(100.0f, 100.0f)) << "a square lives as long as its stairs";
}

TEST_F(EventManagerTest, PauseAndPendingFollowTheEvents) {
    manager->setupStage(1);
    EventBoss::cManager* boss = manager->getBossEvent(0);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(manager->isPauseAllowed());
    // No frame is stepped before the next two checks: the event counts as running, and blocks the
    // pause, from the call itself.
    boss->startBossEvent(5);
    EXPECT_TRUE(manager->isAnyRegisteredEventRunning());
    EXPECT_FALSE(manager->isPauseAllowed());  // started, its battle not begun
    h.step(2);
    // Only the appeared state is set from outside. The event moves on to the battle state by
    // itself within the two frames that follow, and that allows the pause again.
    manager->setBossEventState(EventBoss::cManager::kStateAppeared, 0);
    h.step(2);
    EXPECT_EQ(manager->getBossEventState(0), EventBoss::cManager::kStateBattle);
    EXPECT_TRUE(manager->isPauseAllowed());
    EXPECT_TRUE(cWorkLinks::events().isRegisteredEventRunning());

    // Damage during the last attack costs the bonus; an unknown slot reads 0.
    boss->lastAttackBonusLost = false;
    // The same call is made twice. In the battle state it leaves the bonus alone; after the state
    // is set to 9 it takes the bonus away.
    manager->markLastAttackEvents();
    EXPECT_FALSE(boss->lastAttackBonusLost);
    manager->setBossEventState(9, 0);
    manager->markLastAttackEvents();
    EXPECT_TRUE(boss->lastAttackBonusLost);
    EXPECT_EQ(manager->getBossEventState(4), 0);
    // Writing a state to a slot without an event must not create one there.
    manager->setBossEventState(3, 4);
    EXPECT_FALSE(manager->hasBossEvent(4));

    {
        // The block limits the fake's life, so its open window does not reach the checks after it.
        cFakeTalkLinks talk;
        talk.windowOpen = [] { return true; };
        EXPECT_FALSE(manager->isPauseAllowed());
    }

    EXPECT_FALSE(manager->isEventPending());
    manager->getStageEvent()->stateWord = 2;
    EXPECT_TRUE(manager->isEventPending());
    EXPECT_TRUE(manager->isStageEventDone());
    // Cleared so that the next pending result can come only from the concluded boss.
    manager->getStageEvent()->stateWord = 0;
    boss->concluded = true;
    EXPECT_TRUE(manager->isEventPending());
}

}  // namespace
