// The digging machine's entrance in the real program on the sample stage 3: from the corridor
// before its room the player walks right on the keyboard over the rock ledge, drops into the
// room and into the boss line; the machine then drives out of the rock to its arrival, breaking
// the column in front of it, the lake's layers scroll and its sequences play, and the battle
// begins with the pad given back.
#include "tests/game/main/ProgramRun.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/boss/bs03/cBs03.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/cEvBoss03.h"
#include "game/framework/InputFocus.h"
#include "game/framework/cHitWork.h"
#include "game/framework/cWorkLinks.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>


using namespace programrun;
namespace fs = std::filesystem;

namespace {

using EventBoss::cEvBoss03;

struct RoomLabels {
    float corridorX = 0.0f, corridorY = 0.0f, bossX = 0.0f, arriveX = 0.0f, arriveY = 0.0f;
};

// The folder's tree rebuilt from a copy of the sample data whose stage-3 start stands in the
// corridor before the machine's room; the room's labels as the data gives them.
RoomLabels moveStageThreeStartToTheCorridor(const ProgramFolder& folder) {
    RoomLabels room;
    rebuildSampleTreeWith(folder, "stage03/map03.json", [&room](nlohmann::json& description) {
        for (auto& label : description["data"]["labels"]) {
            if (label["name"] == "Boss03Corridor") {
                room.corridorX = label["x"];
                room.corridorY = label["y"];
            }
            if (label["name"] == "Boss0") room.bossX = label["x"];
            if (label["name"] == "Bs03Arrive0") {
                room.arriveX = label["x"];
                room.arriveY = label["y"];
            }
        }
        for (auto& label : description["data"]["labels"]) {
            if (label["name"] != "Start0") continue;
            label["x"] = room.corridorX;
            label["y"] = room.corridorY;
        }
    });
    return room;
}

cEvBoss03* fight() {
    Event::cManager* manager = Event::cManager::getInstance();
    return manager != nullptr ? dynamic_cast<cEvBoss03*>(manager->getBossEvent(0)) : nullptr;
}

Bs03::cBs03* machine() {
    cEvBoss03* f = fight();
    return f != nullptr ? dynamic_cast<Bs03::cBs03*>(f->boss.get()) : nullptr;
}

float playerX() {
    const cWorkLinks& links = cWorkLinks::instance();
    const cHitWork* body = links.answers.playerBody ? links.answers.playerBody(0) : nullptr;
    return body != nullptr ? body->getPosition().x : 0.0f;
}

QorScroll* stageScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

uint16_t rockChip(float x, float y) {
    QorScroll* scroll = stageScroll();
    return scroll != nullptr ? scroll->getChip(0, int32_t(x) / 16, int32_t(y) / 16) : 0xffff;
}

TEST(Boss03FightRun, FromTheCorridorThePlayerWalksIntoTheRoomAndTheMachineDrivesOutOfTheRock) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    const RoomLabels room = moveStageThreeStartToTheCorridor(folder);
    ASSERT_LT(room.corridorX, room.bossX);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 3}, {"lives", 3},
                   {"flags", {0, 2, 0x31, 0}}, {"stageStatus", {0, 3, 3, 3}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 1500))
        << run.topScene();
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, 1500)) << "the intro";
    ASSERT_NE(fight(), nullptr);
    EXPECT_NEAR(playerX(), room.corridorX, 16.0f);
    // Before the drive the column in front of the machine is still rock.
    const float column = room.bossX + 48.0f;
    EXPECT_GE(rockChip(column, room.arriveY + 20.0f), 2848);

    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900)) << "at x " << playerX();
    EXPECT_GT(playerX(), room.arriveX) << "the boss line lies in the room, past the drop";

    bool arrived = false;
    ASSERT_TRUE(run.runUntil(
        [&] {
            cEvBoss03* f = fight();
            if (f == nullptr) return true;
            if (f->battleState == cEvBoss03::kStateArrived && machine() != nullptr) arrived = true;
            return f->battleState == cEvBoss03::kStateBattle;
        },
        2400))
        << "state " << (fight() != nullptr ? fight()->battleState : -1);
    EXPECT_TRUE(arrived);
    ASSERT_NE(machine(), nullptr);
    EXPECT_NEAR(machine()->getPosition().x, room.arriveX - 12.0f, 1.0f);
    EXPECT_EQ(rockChip(column, room.arriveY + 20.0f), 0) << "the machine broke through the rock";
    EXPECT_EQ((gPlayerInputBlock & kGameFlowDemo), 0u) << "the pad is given back for the battle";
    // The lake's two layers scroll and the first episode's moon and the wheel play.
    QorScroll* scroll = stageScroll();
    ASSERT_NE(scroll, nullptr);
    for (uint32_t layer : {3u, 4u}) {
        const QorScroll::QorLayer* l = scroll->layerAt(layer);
        ASSERT_NE(l, nullptr) << layer;
        EXPECT_NE(l->scrollOffset.x, 0.0f) << layer;
    }
    for (const char* name : {"LakeMoonEP01", "wheel"}) {
        EXPECT_EQ(scroll->sequencePlayers.count(hashName(name)), 1u) << name;
    }
}

}  // namespace
