// Boss 09's body: construction by difficulty, the pose table and the head's frozen labels, the
// freeze blink and thaw, the idle sway with its neck, the appearance against the event's states,
// and the death.
#include "game/boss/bs09/cBs09.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/boss/bs09/Bs09Labels.h"
#include "game/boss/bs09/cEffBs09OneShot.h"
#include "tests/game/boss/Bs09World.h"

namespace {

using BS09::cBs09;
using BS09::cBs09Neck;
using namespace Bs09Label;

TEST(cBs09, ConstructionByDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        Bs09World w(hard);
        cBs09::SPtr boss = w.spawn();
        EXPECT_EQ(boss->subKind, 9u);
        EXPECT_EQ(boss->bossId, 1u);
        EXPECT_EQ(boss->getHitParams()->life, hard != 0 ? 256.0f : 216.0f);
        EXPECT_EQ(boss->getPosition().x, 29160.0f);
        EXPECT_EQ(boss->homePosition.y, 1112.0f);
        EXPECT_EQ(boss->movement().centerOffset.y, 48.0f);
        EXPECT_EQ(boss->getMaxSpeedY(), 8.0f);
        ASSERT_TRUE(boss->parts);
        // The loop starts after the head, which belongs to the boss itself; the parts work owns
        // the other columns, all hidden until a pose is played.
        for (uint32_t c = kCrown; c < kColumnCount; ++c) EXPECT_FALSE(boss->parts->isObjSeqVisible(kPartKeys[c])) << c;
        EXPECT_EQ(w.live<BS09::cBs09Parts>(12).size(), 1u);
        w.h.clearLayers();
    }
}

TEST(cBs09, PlayPoseOverTheTable) {
    Bs09World w;
    cBs09::SPtr boss = w.spawn();
    for (uint32_t p = 0; p < kPoseCount; ++p) {
        // Each pose is played from the same basic pose, so the result can't depend on the row
        // before it in the table. Columns that the basic pose shows and the tested one leaves
        // empty must be hidden again.
        boss->playPose(kPoseBasic);
        boss->playPose(p);
        for (uint32_t c = 0; c < kColumnCount; ++c) {
            cWork& owner = c == kHead ? static_cast<cWork&>(*boss) : *boss->parts;
            const uint32_t label = kPoses[p][c];
            // A 0 in the table means the column is hidden, so the label is compared only where
            // there is one.
            EXPECT_EQ(owner.isObjSeqVisible(kPartKeys[c]), label != 0) << p << " " << c;
            if (label != 0) { EXPECT_EQ(owner.getObjSeqLabel(kPartKeys[c]), label) << p << " " << c; }
        }
    }
    EXPECT_EQ(boss->headLabel, kPoses[19][kHead]);
}

TEST(cBs09, FrozenHeadLabels) {
    Bs09World w;
    cBs09::SPtr boss = w.spawn();
    boss->frozenPose = true;
    const struct {
        uint32_t pose;
        const char* head;
    } cases[] = {{2, "head_flies0"}, {3, "head_flies0"}, {0, "head_basic_f"}, {1, "head_stay_soft0_f"},
                 {7, "head_break_l_f"}, {17, "head_death"}};
    for (const auto& c : cases) {
        boss->playPose(c.pose);
        EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), hashName(c.head)) << c.pose;
        // Only the label on screen changes. The boss goes on remembering the normal one, which it
        // needs to find its way back after the thaw.
        EXPECT_EQ(boss->headLabel, kPoses[c.pose][kHead]);
    }
    EXPECT_FALSE(cBs09::hasFrozenHeadVariant(hashName("head_fry")));
    EXPECT_TRUE(cBs09::hasFrozenHeadVariant(hashName("head_wide")));
    EXPECT_FALSE(cBs09::hasFrozenHeadVariant(hashName("head_death")));
    // A label with no frozen form comes back unchanged even when the frozen one is asked for,
    // which is why pose 17 above still shows "head_death".
    EXPECT_EQ(cBs09::selectHeadLabelVariant(hashName("head_death"), 1), hashName("head_death"));
}

TEST(cBs09, FreezeBlinksAndThawResumesTheLabel) {
    Bs09World w;
    cBs09::SPtr boss = w.spawn();
    boss->playPose(kPoseStay);
    w.h.step(4);
    const float before = boss->getObjSeqPlayer(boss->headKey)->time;
    // The swap to the frozen label must keep the playing time, or the animation would jump to its
    // start at each freeze.
    boss->onFreezeStart();
    EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), hashName("head_stay_soft0_f"));
    EXPECT_FLOAT_EQ(boss->getObjSeqPlayer(boss->headKey)->time, before);
    // The framework holds the ice in the frozen-body link while the freeze lasts.
    cBossTestAttack::SPtr ice(new cBossTestAttack());
    boss->freezing().ice = ice.get();
    boss->onFreezeBlink();
    std::vector<uint32_t> seen;
    for (int i = 0; i < 15; ++i) {
        w.h.step();
        seen.push_back(boss->getObjSeqLabel(boss->headKey));
    }
    const uint32_t normal = hashName("head_stay_soft0"), frozen = hashName("head_stay_soft0_f");
    // The timer counts to 4, swaps on the fifth frame, and again five frames later.
    EXPECT_EQ(seen[3], frozen);
    EXPECT_EQ(seen[4], normal);
    EXPECT_EQ(seen[8], normal);
    EXPECT_EQ(seen[9], frozen);
    EXPECT_EQ(seen[14], normal);
    // Clearing the link ends the blink, as in the framework. The step comes before the time is
    // read, so that the comparison below covers only what onFreezeEnd does.
    boss->freezing().ice = nullptr;
    w.h.step();
    const float at = boss->getObjSeqPlayer(boss->headKey)->time;
    boss->onFreezeEnd();
    EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), normal);
    EXPECT_FLOAT_EQ(boss->getObjSeqPlayer(boss->headKey)->time, at);
    // During a fly beam the thaw goes back to the label and time saved when the freeze began.
    boss->isFlyBeamActive = true;
    // The saved label and time differ from what is now showing, so resuming the current label, as
    // in the ordinary thaw above, would fail.
    boss->savedHeadLabel = hashName("head_fry");
    boss->savedHeadTime = 3.0f;
    boss->onFreezeEnd();
    EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), hashName("head_fry"));
    EXPECT_FLOAT_EQ(boss->getObjSeqPlayer(boss->headKey)->time, 3.0f);
}

TEST(cBs09, IdleSwayTracesTheFigureEight) {
    Bs09World w;
    cBs09::SPtr boss = w.spawn();
    boss->startCo<&cBs09::coActStay>(boss.get(), cBs09::kGroupStay);
    const QorVec3 home = boss->homePosition;
    for (int frame = 1; frame <= 150; ++frame) {
        w.h.step();
        // Each of the 12 offsets lasts 12 frames: frame 30 gives 29 / 12 = 2, the third offset. A
        // round takes 144 frames, so from frame 145 the index is back at 0 and the loop also
        // covers the wrap.
        const QorVec3 expect = home + cBs09::kStaySwayOffsets[((frame - 1) / 12) % 12];
        ASSERT_EQ(boss->getPosition().x, expect.x) << frame;
        ASSERT_EQ(boss->getPosition().y, expect.y) << frame;
        // The parts' clock starts from 0 in the sway's first frame, so it runs one behind the
        // count of steps.
        ASSERT_EQ(boss->parts->syncTime, static_cast<float>(frame - 1));
        const auto necks = w.live<cBs09Neck>(12);
        ASSERT_EQ(necks.size(), 1u) << frame;
        EXPECT_EQ(necks[0]->swayIndex, ((frame - 1) / 12) % 12);
        // The neck's place is compared from its second frame on.
        if (frame > 1) {
            const QorVec3 neck = boss->anchorPosition + cBs09Neck::kSwayOffsets[necks[0]->swayIndex];
            EXPECT_EQ(necks[0]->getPosition().x, neck.x) << frame;
        }
    }
    EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), hashName("head_stay_soft0"));
    // The sway hands over to the cycle's first step.
    w.h.step();
    EXPECT_EQ(boss->actionIndex, 1);
    EXPECT_EQ(boss->attack, cBs09::kAttackRubble);
    EXPECT_EQ(boss->getPosition().x, home.x);
    boss->stopCoroutines(cBs09::kGroupStay);
    boss->startCo<&cBs09::coActStay>(boss.get(), cBs09::kGroupStay);
    // After 30 frames the sway is at its third offset, away from home in x, so the return below
    // has something to undo.
    w.h.step(30);
    EXPECT_NE(boss->getPosition().x, home.x);
    // Stopped from outside: home again, the neck gone.
    boss->stopCoroutines(cBs09::kGroupStay);
    // No step is taken in between: stopping the group must itself put the boss back. The neck is a
    // work of its own and needs one more step to go.
    EXPECT_EQ(boss->getPosition().x, home.x);
    EXPECT_EQ(boss->getPosition().y, home.y);
    w.h.step();
    EXPECT_TRUE(w.live<cBs09Neck>(12).empty());
}

TEST(cBs09, AppearanceFromTheCloudsToTheFight) {
    Bs09World w;
    cBs09::SPtr boss = w.spawn();
    w.event() = cBsWork::kStateAppear;
    w.h.step(2);
    EXPECT_EQ(boss->visible, 0);
    EXPECT_EQ(w.live<EffBs09::cEffBs09BgCloud>(16).size(), 1u);
    EXPECT_EQ(w.live<EffBs09::cEffBs09PrioCloud>(16).size(), 1u);
    // The priority cloud holds 60 frames and rises 60; only then is the boss open to hits.
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0);
    // With the two steps above this makes 127 frames, just past the cloud's 120. The boss can then
    // be touched but not yet damaged.
    w.h.step(125);
    EXPECT_TRUE(w.live<EffBs09::cEffBs09PrioCloud>(16).empty());
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitDamage, 0);
    w.event() = 2;
    w.h.step(2);
    EXPECT_EQ(boss->visible, 1);
    EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), hashName("op_demo_s0"));
    EXPECT_EQ(w.live<EffBs09::cEffBs09Chase>(16).size(), 9u);
    // The entry: the silhouette, then the drop with its beats.
    int toEntry = 0;
    // The entry raises the vertical limit from 8 to 64, and the test uses that as its sign that
    // the drop has begun. The bound of 400 turns an entry that never comes into a failure instead
    // of a hang.
    while (boss->getMaxSpeedY() != 64.0f && toEntry < 400) {
        w.h.step();
        ++toEntry;
    }
    ASSERT_LT(toEntry, 400);
    EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), hashName("head_basic"));
    // The head already has its battle label but is still coloured black; the colour is back at 1
    // only when the entry is over.
    EXPECT_EQ(boss->motion.component(QorObjMotion::kModColorR), 0.0f);
    // Found one frame into the rise.
    const float low = boss->homePosition.y - 240.0f;
    EXPECT_GT(boss->getPosition().y, low);
    float riseSpeed = 0.0f;
    for (int i = 0; i < 23; ++i) {
        // The track goes when the rise ends, so the speed is read before each step and the last
        // value kept is that of the rise's final frame.
        if (boss->motion.hasTrack(QorObjMotion::kPositionY)) riseSpeed = boss->getSpeed(QorObjMotion::kPositionY);
        w.h.step();
    }
    EXPECT_NEAR(boss->getPosition().y, low + 128.0f, 0.01f);
    // It flies on at the speed the rise last had, for 960 units.
    w.h.step();
    ASSERT_TRUE(boss->motion.hasTrack(QorObjMotion::kPositionY));
    const QorObjMotion::Track& flyOn = boss->motion.tracks().at(QorObjMotion::kPositionY);
    EXPECT_FLOAT_EQ(flyOn.speed, riseSpeed);
    EXPECT_NEAR(flyOn.speed * flyOn.duration, 960.0f, 0.01f);
    int beats = -1;
    for (int i = 0; i < 400 && w.event() != cBsWork::kStateAppeared; ++i) {
        // The count is taken once, on the first frame the boss is more than 600 above home, to
        // show that no beat sounds while it is still flying up.
        if (beats < 0 && boss->getPosition().y > boss->homePosition.y + 600.0f) beats = w.soundsOf(0x49458be6u);
        w.h.step();
    }
    ASSERT_EQ(w.event(), cBsWork::kStateAppeared);
    EXPECT_EQ(beats, 0);
    // 30 + 45 + 60 frames of beats, one at once and then one every 25.
    EXPECT_EQ(w.soundsOf(0x49458be6u), 6);
    EXPECT_EQ(boss->getMaxSpeedY(), 8.0f);
    EXPECT_EQ(boss->getPosition().y, boss->homePosition.y);
    EXPECT_NE(boss->hits().flags & cHitWork::kHitDamage, 0);
    EXPECT_EQ(boss->parts->debris, 1);
    EXPECT_EQ(boss->motion.component(QorObjMotion::kModColorR), 1.0f);
    w.h.step(10);
    EXPECT_TRUE(w.live<cBs09Neck>(12).empty());
    // The boss waits in the appeared state without a neck or an attack until the event says
    // battle, and then goes straight to the cycle's first step.
    w.event() = cBsWork::kStateBattle;
    w.h.step(2);
    EXPECT_EQ(boss->attack, cBs09::kAttackRubble);
    EXPECT_EQ(boss->actionIndex, 1);
}

TEST(cBs09, DeathBleedsShakesAndSinks) {
    Bs09World w;
    cBs09::SPtr boss = w.spawn();
    ASSERT_TRUE(w.toBattle(*boss));
    w.h.step(20);
    boss->getHitParams()->life = 0.0f;
    boss->onDead();
    // The second call stands for another report of the same death. It must not start the sequence
    // over, which would upset the frame total at the end.
    boss->onDead();
    const int toDead = w.stepUntilEvent(cBsWork::kStateDead, 10);
    ASSERT_GT(toDead, 0);
    EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), hashName("head_death"));
    EXPECT_TRUE(w.live<cBs09Neck>(12).empty());
    w.h.step(95);
    EXPECT_EQ(boss->getObjSeqLabel(boss->headKey), hashName("head_death2"));
    w.h.step(80);
    EXPECT_EQ(w.soundsOf(0x09136c03u), 5);
    // The first blood lands on the scatter's first place.
    const auto bloods = w.live<EffBs09::cEffBs09DieBlood>(16);
    ASSERT_FALSE(bloods.empty());
    w.h.step(40);
    // The boss sinks 0.5 a frame, so ten frames take it down by 5 while the shake keeps it within
    // 5 of home to either side.
    const float y0 = boss->getPosition().y;
    w.h.step(10);
    EXPECT_NEAR(boss->getPosition().y, y0 - 5.0f, 0.01f);
    EXPECT_LE(std::fabs(boss->getPosition().x - boss->homePosition.x), 5.0f);
    // The anchor lags one frame of sinking behind the boss, hence the 0.5.
    EXPECT_EQ(boss->anchorPosition.y, boss->getPosition().y + 0.5f);
    int toEnd = 0;
    // The steps above already account for 225 frames besides toDead, so about 420 of the 645 are
    // left here, well inside the bound of 600.
    while (!boss->endRequested && toEnd < 600) {
        w.h.step();
        ++toEnd;
    }
    // 90 + 65 + 10 frames of the death pose, 420 of bleeding and sinking, 60 after.
    EXPECT_NEAR(toDead + 95 + 80 + 40 + 10 + toEnd, 645, 3);
}

}  // namespace
