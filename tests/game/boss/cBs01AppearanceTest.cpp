// Boss 01's appearance in step with its event, and the stage debris behind the sliding body.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/boss/BossParamSheets.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "tests/game/boss/Bs01World.h"

namespace {

using Bs01::cBs01;

// Objects of other types may share the layer, so a task is counted by what dynamic_cast finds it
// to be: a single piece when pieces is true, a manager when it is false.
int countOf(cGameHarness& h, int32_t layer, bool pieces) {
    int n = 0;
    for (QorTaskNode* task : h.tasksOf(layer)) {
        if (pieces ? dynamic_cast<EffBrokenPiece::cPiece*>(task) != nullptr
                   : dynamic_cast<EffBrokenPiece::cManager*>(task) != nullptr)
            ++n;
    }
    return n;
}

// The comparison adds 1 for a sound with this cue and 0 for another. Nothing here empties the
// list, so the result covers the whole test so far and not just the last frame.
int soundsOf(cGameHarness& h, uint32_t cue) {
    int n = 0;
    for (const auto& s : h.links.sounds) n += s.cue == cue;
    return n;
}

TEST(cBs01Appearance, FliesDivesBreaksTheFloorLandsHowlsAndFights) {
    Bs01World w;
    // Where the flight passes: the fly-by is heard once.
    w.h.setCamera(QorVec3(12400.0f, 2560.0f, 0.0f));
    cBs01::SPtr boss = w.spawn();
    w.h.step();
    w.state() = 1;
    std::vector<uint32_t> states = {1};
    float diveStartX = 0.0f;
    int diveFrames = -1, landingFrame = -1, fragmentsAtLanding = -1;
    bool diving = false;
    // The test plays the event's side of the handshake: it answers the boss's 2 with 3 and its 6
    // with 7. The limit of 1200 frames turns a boss that stops answering into a failed comparison
    // of states instead of an endless loop.
    for (int frame = 0; frame < 1200 && w.state() != 7; ++frame) {
        // Taken before the step, because the frame that brings the dive label may already have
        // moved the body. The slide is measured from here.
        const float lastX = boss->getPosition().x;
        // Once the body is down the camera stays with it.
        if (diving) w.h.setCamera(boss->getPosition());
        w.h.step();
        // The state is noted before it is answered, so 2 enters the list first and 3 follows a
        // frame later. The 7 is pushed by hand below, since writing it ends the loop before
        // another comparison.
        if (w.state() != states.back()) states.push_back(w.state());
        if (w.state() == 2) w.state() = 3;
        if (w.state() == 6) {
            states.push_back(7);
            w.state() = 7;
        }
        if (!diving && boss->getObjSeqLabel(0) == Bs01Label::kDemoDivingBody.word) {
            diving = true;
            diveStartX = lastX;
            EXPECT_EQ(boss->getPosition().y, 2448.0f);
            EXPECT_EQ(boss->movement().directionFlags, 1u);
            EXPECT_FALSE(boss->isObjSeqVisible(2));
            EXPECT_EQ(soundsOf(w.h, 0xc9fda926u), 1);
        }
        if (diving && diveFrames < 0 && !boss->motion.hasTrack(0)) diveFrames = frame;
        if (landingFrame < 0 && boss->getObjSeqLabel(0) == Bs01Label::kDemoLandingBody.word) {
            landingFrame = frame;
            fragmentsAtLanding = countOf(w.h, 16, false);
            EXPECT_EQ(boss->head->visible, 1u);
            EXPECT_NE(boss->head->hits().flags & cHitWork::kHitActive, 0u);
            EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
        }
    }
    EXPECT_EQ(states, (std::vector<uint32_t>{1, 2, 3, 4, 6, 7}));
    ASSERT_TRUE(diving);
    // The slide runs towards smaller x, which is why its 592 is subtracted.
    EXPECT_NEAR(boss->getPosition().x, diveStartX - 592.0f, 0.01f);
    EXPECT_EQ(soundsOf(w.h, 0xc9fda926u), 1);
    // The floor is broken while the body slides, and no more once it lands.
    EXPECT_GT(fragmentsAtLanding, 0);
    EXPECT_EQ(soundsOf(w.h, 0x602faa3fu), 1);
    // The boss needs a frame to see the 7 written at the loop's end. After it the body takes hits
    // again, which it did not at the landing, and the first action is set.
    w.h.step();
    // Without a floor below, the body keeps its height.
    EXPECT_EQ(boss->getPosition().y, 2448.0f);
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0u);
    ASSERT_NE(boss->tail.get(), nullptr);
    const QorVec3 tailAt = boss->tail->getPosition() - boss->getPosition();
    EXPECT_EQ(tailAt.x, 164.0f);
    EXPECT_EQ(tailAt.y, 174.0f);
    EXPECT_EQ(boss->tail->layerIndex, 12);
    // The first attack starts from the head's rest.
    EXPECT_EQ(boss->headHome.x, -106.0f);
    EXPECT_EQ(boss->headHome.y, 120.0f);
    EXPECT_EQ(boss->currentAction, 1);
    w.h.clearLayers();
}

// This test never writes the answer 3 itself: the flight and the wait before the dive run out by
// their own time.
TEST(cBs01Appearance, TheFlyByIsSilentAwayFromTheCamera) {
    Bs01World w;
    w.h.setCamera(QorVec3(0.0f, 0.0f, 0.0f));
    cBs01::SPtr boss = w.spawn();
    w.state() = 1;
    int frames = w.stepUntilLabel(*boss, 0, "demo_diving_body", 400);
    // 200 frames of flight, 60 of waiting.
    EXPECT_NEAR(frames, 262, 2);
    EXPECT_EQ(soundsOf(w.h, 0xc9fda926u), 0);
    w.h.clearLayers();
}

TEST(cBs01Appearance, BreakStageColumnPiecesByPageAndColumn) {
    struct Case {
        int32_t page;
        int32_t column;
        int pieces;
    };
    const Case cases[] = {{27, 9, 2}, {28, 3, 2}, {28, 8, 3}, {28, 11, 3}, {28, 5, 5},
                          {28, 14, 5}, {28, 9, 17}, {28, 10, 18}};
    Bs01World w;
    cBs01::SPtr boss = w.spawn();
    for (const Case& c : cases) {
        // No frame passes between the cases, so pieces of earlier columns are still in the layer
        // and the difference gives this column's share.
        const int before = countOf(w.h, 16, true);
        // A page is 432 wide, 27 columns of 16, and the 3 puts the point inside the column instead
        // of on its border. Page 28, column 9 gives 12096 + 144 + 3 = 12243.
        boss->breakStageColumn(static_cast<float>(c.page * 432 + c.column * 16 + 3));
        EXPECT_EQ(countOf(w.h, 16, true) - before, c.pieces) << c.page << " " << c.column;
    }
    w.h.clearLayers();
}

TEST(cBs01Appearance, TheSlideBreaksEachNewColumnOnceAndRestartsOnANewPage) {
    Bs01World w;
    cBs01::SPtr boss = w.spawn();
    w.h.step();
    // Column 2 of page 28 under the probe point 40 left of the body.
    float x = 28 * 432 + 2 * 16 + 8 + 40;
    boss->setPosition(QorVec3(x, 2448.0f, 0.0f));
    auto fragments = boss->startCo<&cBs01::coActBootFragment>(boss.get(), cWork::kGroupAction);
    std::vector<int> managers;
    // The body is moved by hand, one column per frame. It starts at 12176 with the probe at 12136,
    // column 2 of page 28; three moves later the probe is at 12088, which is 424 into page 27 and
    // so column 26.
    for (int i = 0; i < 5; ++i) {
        w.h.step();
        managers.push_back(countOf(w.h, 16, false));
        x -= 16.0f;
        boss->setPosition(QorVec3(x, 2448.0f, 0.0f));
    }
    // Columns 2, 1, 0, then page 27's columns 26 and 25: two bursts for each.
    EXPECT_EQ(managers, (std::vector<int>{2, 4, 6, 8, 10}));
    // The landing label is what ends the coroutine, within the next frame. Here it is played by
    // hand, as no appearance is running to reach it.
    boss->playObjSeq(Bs01Label::kDemoLandingBody, 0);
    w.h.step();
    EXPECT_NE(fragments->isEnd, 0u);
    w.h.clearLayers();
}

}  // namespace
