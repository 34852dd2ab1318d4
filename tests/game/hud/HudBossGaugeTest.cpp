// The boss gauge: slide-in, fill with ticks, flashes and the trailing bar, the life ratio's
// guards, and closing in the middle of the fill.
#include "game/hud/HudBossGauge.h"

#include "engine/core/QorHashName.h"
#include "tests/game/hud/HudFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using HudBossGauge::cBody;

// The boss's life record is the fixture's own member, so a test can change the greatest life
// behind the gauge's back. The gauge is held by its layer and only borrowed here, while the boss
// is also held by a smart pointer that a test can let go.
class BossGaugeTest : public testing::Test {
protected:
    BossGaugeTest() {
        env.useSlot();
        gauge = new cBody();
        env.h.addToLayer(gauge, 2);
        boss = cHitWork::SPtr(new cHitWork(0, 0, 0, 0));
        env.h.addToLayer(boss.get(), 1);
        boss->getHitParams()->lifeRecord = &record;
        boss->getHitParams()->life = 100.0f;
        gauge->setBoss(boss.get());
    }
    ~BossGaugeTest() override { boss = nullptr; }

    // The horizontal scale of a part is the length of its bar, with 1 for a full one. The part
    // must exist, as the parameters of an unknown part are null.
    float scale(uint32_t part) { return gauge->getObjSeqParams(part)->m[0][0]; }
    // Returns how many frames it stepped. A gauge that never finishes gives the limit, which then
    // falls outside the range its caller expects.
    int stepWhileBusy(int limit = 200) {
        int frames = 0;
        while (gauge->isBusy() && frames < limit) {
            env.h.step();
            ++frames;
        }
        return frames;
    }
    // Counts one cue over the whole log, so a test that wants the ticks of a certain stretch has
    // to compare two readings.
    size_t tickSounds() const {
        return size_t(std::count_if(env.h.links.sounds.begin(), env.h.links.sounds.end(),
                                    [](const auto& s) { return s.cue == 0x98bb2037u; }));
    }

    hudtest::HudEnvironment env;
    HitParam::LifeRecord record{100.0f, 0};
    cBody* gauge = nullptr;
    cHitWork::SPtr boss;
};

TEST_F(BossGaugeTest, ItSlidesInThenFillsWithATickPairEveryFourFrames) {
    gauge->open();
    env.h.step();
    EXPECT_EQ(gauge->visible, 1);
    const float first = gauge->getPosition().x;
    EXPECT_LT(first, 158.0f);
    EXPECT_GT(first, 120.0f) << "fast at first, slowing down";
    // The frame stepped before the first check belongs to the slide too, hence the 1 added.
    const int slide = stepWhileBusy() + 1;
    EXPECT_GE(slide, 10);
    EXPECT_LE(slide, 11);
    EXPECT_NEAR(gauge->getPosition().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(scale(cBody::kLifePart), 0.0f);

    boss->getHitParams()->life = 50.0f;
    gauge->setUp();
    // The fill takes 60 frames whatever the life is: halfway through, the bar is at half of its
    // final 0.5. One tick every four frames makes 60 / 4 = 15.
    env.h.step(30);
    EXPECT_TRUE(gauge->isBusy());
    EXPECT_NEAR(scale(cBody::kLifePart), 0.5f * 30.0f / 60.0f, 1e-4f);
    const int fill = stepWhileBusy() + 30;
    EXPECT_GE(fill, 61);
    EXPECT_LE(fill, 62);
    EXPECT_EQ(tickSounds(), 15u);
    EXPECT_FLOAT_EQ(scale(cBody::kLifePart), 0.5f);
    EXPECT_FLOAT_EQ(scale(cBody::kDamagePart), 0.5f);
}

TEST_F(BossGaugeTest, AHitFlashesTheBarAndTheTrailWaitsThenShrinks) {
    gauge->setUp();
    stepWhileBusy();
    env.h.step();
    ASSERT_FLOAT_EQ(scale(cBody::kLifePart), 1.0f);
    QorObjSeq* bar = gauge->getObjSeq(cBody::kLifePart);

    // The length drops in the very next frame. The bar is black for three frames, then lit by a
    // white added colour for three, then back to normal.
    boss->getHitParams()->life = 50.0f;
    env.h.step();
    EXPECT_FLOAT_EQ(scale(cBody::kLifePart), 0.5f);
    EXPECT_EQ(bar->modColor, (QorColor4{0, 0, 0, 1}));
    env.h.step(3);
    EXPECT_EQ(bar->modColor, (QorColor4{1, 1, 1, 1}));
    EXPECT_EQ(bar->addColor, (QorColor4{1, 1, 1, 0}));
    env.h.step(3);
    EXPECT_EQ(bar->addColor, (QorColor4{0, 0, 0, 0}));

    // A second hit within the hold keeps the trail from before the first.
    env.h.step(20);
    // This comes 27 frames after the first hit, well within its hold of 60. The hold starts over,
    // so the trail stays at 1 for 60 more frames and then loses 1/128 a frame.
    boss->getHitParams()->life = 40.0f;
    env.h.step();
    EXPECT_FLOAT_EQ(scale(cBody::kDamagePart), 1.0f);
    env.h.step(59);
    EXPECT_FLOAT_EQ(scale(cBody::kDamagePart), 1.0f) << "held 60 frames from the second hit";
    env.h.step();
    EXPECT_FLOAT_EQ(scale(cBody::kDamagePart), 1.0f - 1.0f / 128.0f);
    // From 1 down to 0.4 takes 0.6 * 128 = 76.8, so 77 frames; the 100 here reach the end and show
    // that the trail stops there.
    env.h.step(100);
    EXPECT_FLOAT_EQ(scale(cBody::kDamagePart), 0.4f) << "never shorter than the life";

    // The trail does not follow the bar upwards: after 200 frames it is still at 0.4, below the
    // bar's 0.9.
    boss->getHitParams()->life = 90.0f;
    env.h.step();
    EXPECT_FLOAT_EQ(scale(cBody::kLifePart), 0.9f);
    env.h.step(200);
    EXPECT_FLOAT_EQ(scale(cBody::kDamagePart), 0.4f) << "a heal grows the bar only";

    gauge->close();
    env.h.step();
    EXPECT_EQ(bar->modColor, (QorColor4{1, 1, 1, 1}));
    EXPECT_TRUE(gauge->getObjSeqParams(99) == nullptr);
}

// A little life left (a blow from the end, or the share a retry's recovery leaves) is a bar the
// frame's edge would hide: the bar keeps its least length while the boss lives, in the fill and
// after it, and empties only at no life.
TEST_F(BossGaugeTest, ALivingBossNeverShowsAnEmptyBar) {
    const float least = cBody::kLeastLivingLength;
    struct Case {
        float life;
        float shown;
    };
    // Lives of 1 and 0.41 are ratios of 0.01 and 0.0041, and both are raised to the least length.
    // A life of 0 is not raised, and 50 is long enough to be shown as it is.
    for (const Case& c : {Case{1.0f, least}, Case{0.41f, least}, Case{0.0f, 0.0f}, Case{50.0f, 0.5f}}) {
        boss->getHitParams()->life = c.life;
        gauge->setUp();
        stepWhileBusy();
        EXPECT_FLOAT_EQ(scale(cBody::kLifePart), c.shown) << c.life;
        EXPECT_FLOAT_EQ(scale(cBody::kDamagePart), c.shown) << c.life;
    }
    boss->getHitParams()->life = 100.0f;
    gauge->setUp();
    stepWhileBusy();
    env.h.step();
    boss->getHitParams()->life = 0.5f;
    // The hold of 60 and a trail shrinking over its full length, at most 128 frames, fit into 300.
    env.h.step(300);
    EXPECT_FLOAT_EQ(scale(cBody::kLifePart), least);
    EXPECT_FLOAT_EQ(scale(cBody::kDamagePart), least) << "the trail ends at the bar";
    boss->getHitParams()->life = 0.0f;
    env.h.step();
    EXPECT_FLOAT_EQ(scale(cBody::kLifePart), 0.0f);
}

TEST_F(BossGaugeTest, TheRatioReadsZeroWithoutALifeToMeasure) {
    struct Case {
        float maxLife;
        float life;
        bool record;
        float expected;
    };
    // In turn: a plain quarter, a greatest life of 0 that would divide by zero, a negative one, a
    // life below zero, and no record. The ratio is worked out in the call itself, so no frame is
    // stepped.
    const Case cases[] = {{100, 25, true, 0.25f}, {0, 25, true, 0}, {-5, 25, true, 0}, {100, -3, true, 0}, {100, 25, false, 0}};
    for (const Case& c : cases) {
        record.maxLife = c.maxLife;
        boss->getHitParams()->life = c.life;
        boss->getHitParams()->lifeRecord = c.record ? &record : nullptr;
        EXPECT_FLOAT_EQ(gauge->getLifeRatio(), c.expected) << c.maxLife << " " << c.life << " " << c.record;
    }
    // With the record back and a life of 25 the ratio would again be 0.25, so the 0 below can only
    // come from the boss being gone. The gauge does not keep the boss alive.
    boss->getHitParams()->lifeRecord = &record;
    record.maxLife = 100;
    boss->requestEnd();
    env.h.step();
    boss = nullptr;
    EXPECT_FLOAT_EQ(gauge->getLifeRatio(), 0.0f) << "a freed boss";
    gauge->setBoss(nullptr);
    EXPECT_FLOAT_EQ(gauge->getLifeRatio(), 0.0f);
}

TEST_F(BossGaugeTest, ClosingDuringTheFillStopsItAndPlaysTheExit) {
    // The style chooses the set of labels, so it is set before opening; with 1 the exit plays the
    // label of the second set.
    gauge->style = 1;
    gauge->open();
    stepWhileBusy();
    gauge->setUp();
    // Frame 20 of 60: some ticks have sounded and more would follow.
    env.h.step(20);
    const size_t ticks = tickSounds();
    gauge->close();
    env.h.step();
    EXPECT_EQ(gauge->ticks[0].get(), nullptr) << "the fill let its sounds go";
    EXPECT_EQ(gauge->getObjSeq(cBody::kUpPart)->currentLabel, hashName("BossGauge02_Out"));
    EXPECT_FALSE(gauge->isObjSeqVisible(cBody::kLifePart));
    const int closing = stepWhileBusy() + 1;
    EXPECT_GE(closing, 8);
    EXPECT_LE(closing, 10);
    EXPECT_EQ(gauge->visible, 0);
    // A fill left running would still have 40 frames to go, so 30 more would bring further ticks.
    env.h.step(30);
    EXPECT_EQ(tickSounds(), ticks) << "no fill goes on behind the close";

    // The boss is still alive with full life here, so a ratio of 0 shows that init() has dropped
    // the link to it as well as the style. The gauge needs setBoss() again before its next use.
    gauge->init();
    env.h.step();
    EXPECT_FALSE(gauge->isBusy());
    EXPECT_EQ(gauge->style, 0);
    EXPECT_FLOAT_EQ(gauge->getLifeRatio(), 0.0f);
}

} // namespace
