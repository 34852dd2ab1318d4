// The wyvern room: the trigger's reach, the exorcist's leap, release and lance strike with the
// states she writes for the fight, and a request sent while she is busy.
#include "game/event/EventLinks.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/QorHashName.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventManager.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01Ally.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01Lance.h"
#include "tests/game/gimmick/GimmickFixture.h"
#include "tests/game/gimmick/LiftsHarness.h"

namespace {

using GmkBs01::cGmkBs01;
using GmkBs01::cGmkBs01Ally;
using GmkBs01::cGmkBs01Lance;

// Runs the room's works frame by frame and checks what they leave behind. One fixture has no map:
// it sets up stage 1 and follows the fight through boss event state 0. The other adds a floor and
// follows sequence labels, positions and the lance's own fields. The exorcist is driven by writing
// her request field and then stepping, since she acts on it only while frames run. The label
// lengths given to the harness set the timing that the frame counts below rely on.
class cGmkBs01Test : public testing::Test, public gimmicktest::cGimmickFixture {
protected:
    cGmkBs01Test() {
        eventLinks.emplace();
        manager->setupStage(1);
        h.loadSequence("PlPalvena.osb", cSceneHarness::describeLabels({{"demo_Bs01_end1", 20},
                                                                        {"demo_Bs01_end2", 20},
                                                                        {"stay0", 10},
                                                                        {"weapon_stand0", 10},
                                                                        {"weapon_stand1", 10},
                                                                        {"pose3", 40},
                                                                        {"demo_Bs01_lance1", 30},
                                                                        {"demo_Bs01_lance2", 60},
                                                                        {"demo_Bs01_lance3", 20}}));
        h.loadSequence("Bs_11.osb", cSceneHarness::describeLabels({{"thunder", 60}, {"thunder_end", 25}}));
    }
    int32_t state() const { return manager->getBossEventState(0); }
    // Steps before it looks, so the result is the 1-based frame on which the state was first seen,
    // and a state held already still costs one frame. Running out of frames gives -1, which is why
    // callers test for more than 0.
    int stepUntilState(int32_t value, int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (state() == value) return i;
        }
        return -1;
    }
    std::optional<Event::cLinks> eventLinks;
};

// The room with a floor whose top is y 64, in the object harness with its map.
class cGmkBs01FloorTest : public testing::Test, public gimmicktest::cLiftsHarness {
protected:
    static constexpr float kFloorTop = 64.0f;

    cGmkBs01FloorTest() {
        labels("PlPalvena.osb", {"demo_Bs01_end1", "demo_Bs01_end2", "stay0", "weapon_stand0", "weapon_stand1",
                                 "demo_Bs01_lance1", "demo_Bs01_lance2", "demo_Bs01_lance3"},
               10.0f);
        labels("PlPalvena.osb", {"pose3"}, 40.0f);
        labels("Bs_11.osb", {"thunder", "thunder_end"}, 25.0f);
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.rows.assign(20, std::string(40, ' '));
        // The rows are listed from the top down, so the index is turned round: 64 / 16 - 1 = 3 is
        // the floor's row counted from the bottom, and 20 - 1 - 3 = 16 is its place in the list.
        // That row spans y 48 to 64.
        map.rows[20 - 1 - static_cast<int>(kFloorTop / 16.0f - 1.0f)] = std::string(40, '#');
        h.loadMap(map);
        h.setCamera(QorVec3(300, 150, 0));
    }
    // Gives null once no lance is left in the layer, which the strike test uses to see that it has
    // gone.
    cGmkBs01Lance* findLance() {
        std::vector<cGmkBs01Lance*> all = worksOf<cGmkBs01Lance>(cGmkBs01Ally::kLanceLayer);
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(cGmkBs01Test, TheTriggersReach) {
    struct Case {
        float dx, dy;
        // Both limits are inclusive: 8 across and 120 up or down still fire, while 9 or 121 does
        // not.
        bool fires;
    } cases[] = {{0, 120, true}, {8, -120, true}, {-8, 0, true}, {9, 0, false}, {0, 121, false}};
    addFreePlayer(0, QorVec3(500, 300, 0));
    for (const Case& c : cases) {
        auto* trigger = place(new cGmkBs01(QorVec3(500, 300, 0), 0, 0, 0, 0, 0));
        // The player's centre is written directly, so the offset from the trigger is exact when
        // the next frame tests it.
        h.links.player[0].center = QorVec3(500 + c.dx, 300 + c.dy, 0);
        step(2);
        EXPECT_EQ(trigger->endRequested != 0, c.fires) << c.dx << "," << c.dy;
        // Gone without marking its placement finished.
        EXPECT_EQ(trigger->workFlags & 1u, 0u);
        // Ends a trigger that did not fire as well, so that none is left waiting at this spot when
        // the next case moves the player.
        trigger->requestEnd();
    }
}

TEST_F(cGmkBs01FloorTest, TheExorcistLeapsLandsAndStrikes) {
    auto* exorcist = place(new cGmkBs01Ally(QorVec3(300, kFloorTop, 0)));
    // She starts 16 above the point she is given, and the leap's height below is measured from
    // there.
    EXPECT_EQ(exorcist->getPosition().y, kFloorTop + 16.0f);
    h.step(3);
    exorcist->request = cGmkBs01Ally::kRequestAttack;
    h.step(31);
    cGmkBs01Lance* lance = findLance();
    ASSERT_NE(lance, nullptr);
    EXPECT_EQ(lance->getPosition().x, 300.0f);
    // A request written during her action is lost.
    exorcist->request = cGmkBs01Ally::kRequestLeave;
    // Follows her until she is back in her standing label, keeping the highest point. With the
    // floor at 64 the peak should be 64 + 16 + 48 = 128.
    float top = 0.0f;
    while (exorcist->getObjSeqLabel(0) != hashName("stay0") && top < 1000.0f) {
        top = std::max(top, exorcist->getPosition().y);
        h.step();
    }
    EXPECT_NEAR(top, kFloorTop + 16.0f + 48.0f, 2.0f);
    // After the landing her own y is the floor's top, without the 16 she started with.
    EXPECT_NEAR(exorcist->getPosition().y, kFloorTop, 0.5f);
    EXPECT_LT(exorcist->getPosition().x, 300.0f - 64.0f);
    // Landing alone does not release the lance; that must come from the poses that follow.
    EXPECT_EQ(lance->release, 0);
    // Release after her two weapon poses, the bolt standing on the floor below the lance.
    int released = 0;
    // The two poses are 10 long each, so about 20 frames are expected, and 19 to 22 leaves room
    // for the frames on which labels change. The limit of 40 keeps a release that never comes from
    // hanging the test.
    while (lance->release == 0 && released < 40) {
        h.step();
        ++released;
    }
    EXPECT_GE(released, 19);
    EXPECT_LE(released, 22);
    h.step();
    EXPECT_EQ(lance->getObjSeqLabel(0), hashName("thunder"));
    QorObjSeq* bolt = lance->getObjSeq(0);
    ASSERT_NE(bolt, nullptr);
    // Row 3 of the matrix holds the translation. The bolt's is relative to the lance, so the
    // floor's height has the lance's height taken off and is negative for a floor below it.
    EXPECT_EQ(bolt->localMatrix.m[3][1], lance->findFloorY() - lance->getPosition().y);
    h.step(60);
    EXPECT_EQ(lance->getObjSeqLabel(0), hashName("thunder_end"));
    // The ending label is 25 long, so 30 more frames outlast it however much has already run.
    h.step(30);
    EXPECT_EQ(findLance(), nullptr);
    h.step(2);
    // The leave request written in mid-action was cleared and not kept for later: she stands in
    // stay0 instead of going into pose3.
    EXPECT_EQ(exorcist->request, 0);
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("stay0"));
    // Asked again while she stays, she leaves with her pose.
    exorcist->request = cGmkBs01Ally::kRequestLeave;
    h.step(2);
    EXPECT_EQ(exorcist->getObjSeqLabel(0), hashName("pose3"));
}

TEST_F(cGmkBs01Test, WithoutAFloorSheStopsBelowTheScreenAndStillStrikes) {
    auto* exorcist = place(new cGmkBs01Ally(QorVec3(300, 2448, 0)));
    step();
    exorcist->request = cGmkBs01Ally::kRequestAttack;
    // With no map loaded, nothing can stop her fall but her own limit. The second wait counts
    // afresh from the frame on which the release was seen.
    ASSERT_GT(stepUntilState(cGmkBs01Ally::kStateReleased, 2000), 0);
    ASSERT_GT(stepUntilState(cGmkBs01Ally::kStateLanceOver, 300), 0);
}

}  // namespace
