// The fly boss's second fight from the event's side: its place in stage 8's second slot, the
// players' figures dropping into the room, the states handed to the boss with the music between
// them, and the death demo's hold before the stage is won.
#include "game/event/cEvBoss09.h"

#include <gtest/gtest.h>

#include "engine/core/QorSSceneContext.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs09/cBs09.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "game/gimmick/bossroom/bs09/cGmkBs09AppearPl.h"
#include "tests/game/event/BossEventFixture.h"

namespace {

using EventBoss::cEvBoss09;
using eventtest::cTestBody;


// Stage number 8 is shared with the first fight's fixture; the trailing 1 picks the second slot,
// which the first test checks as fight->slot.
class cEvBoss09Test : public eventtest::cBossEventFixture<cEvBoss09, BS09::cBs09> {
protected:
    cEvBoss09Test() : cBossEventFixture(8, QorVec3(0, 0, 0), 1) {}
    // Gathers the live figures by scanning the children of scene layer 4 by type, skipping those
    // already asked to end. The list is empty without a scene or that layer, so callers assert its
    // size before indexing. The pointers are raw and keep nothing alive.
    std::vector<GmkBs09::cGmkBs09AppearPl*> figures() const {
        std::vector<GmkBs09::cGmkBs09AppearPl*> out;
        const QorSSceneContext* contexts = QorSSceneContext::instance();
        if (contexts == nullptr || contexts->getLayerRoot(4) == nullptr) return out;
        for (const auto& child : contexts->getLayerRoot(4)->childList())
            if (auto* f = dynamic_cast<GmkBs09::cGmkBs09AppearPl*>(child.get()); f != nullptr && !f->endRequested)
                out.push_back(f);
        return out;
    }
};

TEST_F(cEvBoss09Test, StageEightSecondSlotHasTheSecondForm) {
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->slot, 1);
    std::vector<QorKEMString> names;
    fight->collectOSBList(names);
    ASSERT_EQ(names.size(), 1u);
    // One entry names three files joined by slashes, which is why the list's size is 1.
    EXPECT_STREQ(names[0].getCStr(), "Bs_19.osb/Set57_01.osb/Set02_01.osb");
}

TEST_F(cEvBoss09Test, FiguresDropInBeforeTheBossTakesOver) {
    cTestBody& p1 = addPlayer(0, QorVec3(29160, 1128, 0));
    p1.movement().flags |= cHitWork::kMoveOnGround;
    start();
    step();
    EXPECT_EQ(fight->battleState, cBsWork::kStateAppear);
    EXPECT_EQ(music(), cEvBoss09::kEntranceMusic);
    EXPECT_TRUE(p1.isDemoMode());
    EXPECT_EQ(camera().getFocus().y, 1116.0f);
    // One present player, one figure; the player walks left, then turns right.
    auto made = figures();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->createWord2, 0);
    // Only the first and last recorded walks are compared, by the sign of their speed, so further
    // walk commands in between would not matter.
    step(15);
    ASSERT_GE(p1.walks.size(), 2u);
    EXPECT_LT(p1.walks.front().first, 0.0f);
    EXPECT_GT(p1.walks.back().first, 0.0f);
    // With no figure landed the event must keep waiting: 116 frames in, the state is still the
    // appearance. Setting landed by hand then brings state 2 within three frames.
    step(100);
    EXPECT_EQ(fight->battleState, cBsWork::kStateAppear);
    made[0]->landed = true;
    ASSERT_GT(stepUntilState(2, 3), 0);
    fight->battleState = cBsWork::kStateAppeared;
    step(2);
    EXPECT_EQ(music(), -1);
    EXPECT_NE(gPlayerInputBlock & 2u, 0u);
    // The input block has to be gone by the frame the battle music starts, while the battle state
    // may follow up to 30 frames later. The bound of 300 turns music that never starts into a
    // failed check instead of an endless loop.
    for (int i = 0; i < 300 && music() != cEvBoss09::kBattleMusic; ++i) step();
    EXPECT_EQ(music(), cEvBoss09::kBattleMusic);
    EXPECT_EQ(gPlayerInputBlock & 2u, 0u);
    ASSERT_GT(stepUntilState(cBsWork::kStateBattle, 30), 0);
    EXPECT_FALSE(fight->started);
}

TEST_F(cEvBoss09Test, AFigureThatEndsCountsAsLanded) {
    addPlayer(0, QorVec3(29160, 1128, 0)).movement().flags |= cHitWork::kMoveOnGround;
    addPlayer(1, QorVec3(29180, 1128, 0)).movement().flags |= cHitWork::kMoveOnGround;
    start();
    step();
    auto made = figures();
    ASSERT_EQ(made.size(), 2u);
    made[0]->landed = true;
    // One landed figure out of two is not enough to move the state on.
    step(20);
    EXPECT_EQ(fight->battleState, cBsWork::kStateAppear);
    // This figure ends without ever setting landed; a wait that looked at that flag alone would
    // never finish.
    made[1]->requestEnd();
    ASSERT_GT(stepUntilState(2, 3), 0);
}

TEST_F(cEvBoss09Test, DeathDemoHoldsThenWinsTheStage) {
    cTestBody& p1 = addPlayer(0, QorVec3(29160, 1128, 0));
    p1.movement().flags |= cHitWork::kMoveOnGround;
    // The bit is set beforehand so that finding it clear at the end shows the demo cleared it.
    // Without a flags pointer both the setting and the check are skipped.
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags |= 4u;
    fight->startCo<&cEvBoss09::coDeadDemo>(fight, 5);
    step(10);
    EXPECT_TRUE(p1.isDemoMode());
    EXPECT_FALSE(fight->concluded);
    // Together with the 10 frames above, the demo holds for at least 570 frames; the loop below
    // allows 100 more, so the win must come by frame 670.
    step(560);
    EXPECT_FALSE(fight->concluded);
    for (int i = 0; i < 100 && !fight->concluded; ++i) step();
    EXPECT_TRUE(fight->concluded);
    EXPECT_FALSE(p1.isDemoMode());
    if (const uint32_t* flags = cWorkLinks::gameManager().playFlags()) { EXPECT_EQ(*flags & 4u, 0u); }
}

}  // namespace

namespace {

TEST_F(cEvBoss09Test, TheBossSwaysTheCameraFromItsPlace) {
    registerBossParamSheets();
    addPlayer(0, QorVec3(29160, 1128, 0)).movement().flags |= cHitWork::kMoveOnGround;
    fight->startBossEvent(1);
    auto* boss = dynamic_cast<BS09::cBs09*>(fight->boss.get());
    ASSERT_NE(boss, nullptr);
    // The priority cloud holds and rises, then the footings rise; the sway starts with the boss's
    // hit parameters.
    int ready = 0;
    // The hit flag may already be on at the start, so the loop first needs to see it off and only
    // then takes its return as the start of the sway. Without cleared it could stop at frame 0.
    // Reaching 600 means the flag never came back.
    for (bool cleared = false; ready < 600; ++ready) {
        cleared = cleared || (boss->hits().flags & cHitWork::kHitActive) == 0;
        if (cleared && (boss->hits().flags & cHitWork::kHitActive) != 0) break;
        step();
    }
    ASSERT_LT(ready, 600);
    EXPECT_GT(ready, 120 + 130);
    const float base = camera().getFocus().y;
    float low = base, high = base;
    int highAt = -1;
    for (int i = 0; i < 400; ++i) {
        step();
        const float y = camera().getFocus().y;
        // The strict comparison keeps the first frame of the peak, so later equal heights do not
        // move highAt. If the view never rises, highAt stays -1 and the last check fails.
        if (y > high) {
            high = y;
            highAt = i;
        }
        low = std::min(low, y);
    }
    EXPECT_NEAR(high - low, 16.0f, 0.1f);
    // A quarter of the 400-frame period after it started.
    EXPECT_NEAR(highAt, 100, 3);
}

}  // namespace
