// The digging machine's room block: the floor of variant 1, the bare marker of variant 0, and the
// stop that removes either.
#include "game/event/EventLinks.h"
#include "game/gimmick/bossroom/bs03/cGmkBs03.h"

#include <gtest/gtest.h>
#include <optional>

#include <string>

#include "engine/core/QorHashName.h"
#include "game/event/EventManager.h"
#include "game/gimmick/bossroom/bs03/cGmkBs03Pumble.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/gimmick/LiftsHarness.h"

namespace {

using GmkBs03::cGmkBs03;
using GmkBs03::cGmkBs03Pumble;

// Checks the room block in both variants, then takes the mech dog through its entrance twice. With
// stage 3 set up, the dog moves on only when the test writes the next boss event state; with no
// event manager it goes through the same acts unprompted. In both runs it ends up waiting, and
// only an ally request of 2 brings on its closing pose. Progress is read from sequence slots: 0 is
// the dog, 1 its glowing copy and 2 the steam.
class cGmkBs03Test : public testing::Test, public gimmicktest::cGimmickFixture {};

TEST_F(cGmkBs03Test, OnlyTheFloorVariantHoldsASolidBoxAndAStopRemovesTheBlock) {
    for (int32_t variant : {0, 1}) {
        cGmkBs03* block = place(new cGmkBs03(QorVec3(100.0f, 40.0f, 0.0f), variant, 0, 0, 0, 0));
        step();
        // Boxes are looked up by key 0, so the count can only be 1 or 0, and variant 0 must have
        // no entry there.
        EXPECT_EQ(block->solids().boxes.count(0), variant == 1 ? 1u : 0u) << variant;
        EXPECT_EQ(block->hits().flags & cHitWork::kHitActive, 0);
        EXPECT_EQ(block->movement().flags & (cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes), 0u);
        EXPECT_EQ(block->subKind, GmkBs03::kSubKind);
        step(5);
        EXPECT_EQ(block->endRequested, 0) << "it waits for ever";
        // The block never ends by itself in these frames. Stopping its action group is what sets
        // the end request, so whoever stops the group also removes the floor.
        block->stopCoroutines(cWork::kGroupAction);
        EXPECT_NE(block->endRequested, 0) << variant;
    }
}

class cGmkBs03PumbleTest : public testing::Test, public gimmicktest::cGimmickFixture {
protected:
    cGmkBs03PumbleTest() {
        eventLinks.emplace();
        manager->setupStage(3);
        // Both sheets get the same labels because the glowing copy must be able to show whatever
        // label the dog is in.
        for (const char* file : {"PlPumble.osb", "PlPumbleInv.osb"})
            h.loadSequence(file, cSceneHarness::describeLabels({{"stay0", 10},
                                                                 {"jump0", 10},
                                                                 {"jump1", 10},
                                                                 {"landing", 12},
                                                                 {"muteki", 10},
                                                                 {"attack_stand0", 10},
                                                                 {"attack_stand1", 10},
                                                                 {"attack_steam_stand", 10},
                                                                 {"pose3", 20}}));
    }
    int32_t state() const { return manager->getBossEventState(0); }
    // Counts from 1 and gives -1 when the limit is reached, so a caller that asks for more than
    // some number of frames also catches a state that never came.
    int stepUntilState(int32_t value, int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (state() == value) return i;
        }
        return -1;
    }
    std::optional<Event::cLinks> eventLinks;
};

TEST_F(cGmkBs03PumbleTest, WithoutAFloorItStillLandsReportsSteamsAndPoses) {
    // The dog's start and its landing place are both checked against the camera's x, so the
    // position is read once, before anything moves.
    const QorVec3 camera = this->camera().getPosition();
    cGmkBs03Pumble* dog = place(new cGmkBs03Pumble(QorVec3(camera.x + 248.0f, 272.0f, 0.0f)));
    step(20);
    EXPECT_FLOAT_EQ(dog->getPosition().x, camera.x + 248.0f) << "it waits for the fight's word";
    EXPECT_FALSE(dog->isObjSeqVisible(1));
    manager->setBossEventState(cGmkBs03Pumble::kStateJumpIn, 0);
    // No floor lies below it: it gives up the ground below the screen and goes on.
    ASSERT_GT(stepUntilState(cGmkBs03Pumble::kStateReady, 600), 60);
    // From 248 right of the camera to 8 left of it, the jump covers 256 across.
    EXPECT_NEAR(dog->getPosition().x, camera.x - 8.0f, 0.5f);
    step(30);
    EXPECT_EQ(dog->getObjSeqLabel(0), hashName("attack_stand0"));
    manager->setBossEventState(cGmkBs03Pumble::kStateSteam, 0);
    step(2);
    EXPECT_EQ(dog->getObjSeqLabel(2), hashName("attack_steam_stand"));
    EXPECT_EQ(dog->getObjSeqLabel(1), dog->getObjSeqLabel(0)) << "the glowing copy stays in step";
    // Long enough for the steam to be over: the glowing copy is hidden again and the dog itself
    // still shows. It must not have posed yet, since nothing has dismissed it.
    step(260);
    EXPECT_TRUE(dog->isObjSeqVisible(0));
    EXPECT_FALSE(dog->isObjSeqVisible(1));
    EXPECT_NE(dog->getObjSeqLabel(0), hashName("pose3"));
    GmkBs03::setAllyRequest(*dog, 2);
    step(2);
    EXPECT_EQ(dog->getObjSeqLabel(0), hashName("pose3"));
}

// Without a stage event manager no fight gives its words: the mech dog jumps in at once, lands on
// the floor, powers up, blows its steam and then waits only for its dismissal.
TEST(cGmkBs03PumbleAlone, WithoutTheFightItRunsStraightToItsDismissal) {
    gimmicktest::cLiftsHarness r;
    r.labels("PlPumble.osb", {"stay0", "jump0", "jump1", "landing", "muteki", "attack_stand0", "attack_stand1",
                              "attack_steam_stand", "pose3"},
             10.0f);
    // The glowing copy's sheet goes without the steam label here, as steam plays in slot 2 and not
    // in the copy's slot 1.
    r.labels("PlPumbleInv.osb", {"stay0", "jump0", "jump1", "landing", "muteki", "attack_stand0", "attack_stand1",
                                 "pose3"},
             10.0f);
    cTextMap map;
    map.legend = {{'#', {16, 0x10}}};
    map.rows.assign(20, std::string(40, ' '));
    map.rows[20 - 1 - 3] = std::string(40, '#');  // floor top at y 64
    r.h.loadMap(map);
    r.h.setCamera(QorVec3(300, 150, 0));
    // The test means nothing if a manager is still alive from elsewhere, because the dog would
    // then wait for states that nobody writes. Hence this stops the test at once.
    ASSERT_EQ(Event::cManager::getInstance(), nullptr);
    cGmkBs03Pumble* dog = r.place(new cGmkBs03Pumble(QorVec3(300.0f + 248.0f, 64.0f, 0.0f)));
    int frames = 0;
    // There is no event state to read in this run, so the steam label in slot 2 marks the
    // progress. Reaching 600 frames ends the loop, and the check after it turns that into a
    // failure.
    while (dog->getObjSeqLabel(2) != hashName("attack_steam_stand") && frames < 600) {
        r.h.step();
        ++frames;
    }
    ASSERT_LT(frames, 600) << "it never blew its steam";
    // The same 256 across as with the fight: from 548 to 292 with the camera at 300.
    EXPECT_NEAR(dog->getPosition().x, 300.0f - 8.0f, 0.5f);
    // Compared exactly, unlike x: the landing must put the dog on the floor's top and not merely
    // near it.
    EXPECT_EQ(dog->getPosition().y, 64.0f);
    // Waits well past the steam to show that the dog does not dismiss itself.
    r.h.step(300);
    EXPECT_NE(dog->getObjSeqLabel(0), hashName("pose3"));
    GmkBs03::setAllyRequest(*dog, 2);
    r.h.step(2);
    EXPECT_EQ(dog->getObjSeqLabel(0), hashName("pose3"));
}

}  // namespace
