// Boss 05's body, tables and fight: life and records, one answer to an empty life, the rhythm
// and odds of the selection, the built tables, the appearance and its floor, the attacks' timings
// and the last attack through to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/bs05/cEshBs05_Breath.h"
#include "game/boss/bs05/cEshBs05_Magma.h"
#include "game/boss/bs05/cEshBs05_Splash.h"
#include "game/boss/bs05/cEshBs05_Tail.h"
#include "game/boss/bs05/cSplinePath.h"
#include "engine/render/QorScroll.h"
#include "tests/game/boss/Bs05StandFake.h"
#include "tests/game/boss/Bs05World.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using Bs05::cBs05;
// Radians per degree. The angles on heads and shots are held in radians, so the tests write 45 *
// kBs05Deg, about 0.785, and stay readable in degrees.
constexpr float kBs05Deg = std::numbers::pi_v<float> / 180.0f;

// Collects the layer's tasks whose dynamic type is T, leaving out works that have ended or been
// asked to end, so a shell on its way out is not counted. The pointers are raw and own nothing:
// take a fresh list after each step.
template <class T>
std::vector<T*> worksOf(cGameHarness& h, int32_t layer) {
    std::vector<T*> out;
    for (QorTaskNode* n : h.tasksOf(layer))
        if (T* w = dynamic_cast<T*>(n); w != nullptr && !w->hasEnded() && w->endRequested == 0) out.push_back(w);
    return out;
}

// Counts how often the cue stands in the harness's record of sounds; each comparison adds 0 or 1.
// Expecting exactly 1 therefore catches a sound played twice as well as one never played.
int soundsOf(cGameHarness& h, uint32_t cue) {
    int n = 0;
    for (const auto& s : h.links.sounds) n += s.cue == cue;
    return n;
}

TEST(cBs05, LifeRecordsAndTheDefeatOncePerLife) {
    for (uint32_t hard : {0u, 1u}) {
        Bs05World w(hard);
        cBs05::SPtr boss = w.spawn();
        EXPECT_EQ(boss->getHitParams()->life, hard != 0 ? 144.0f : 96.0f);
        EXPECT_EQ(boss->getHitParams()->lifeRecord->score, 4000u);
        EXPECT_EQ(boss->subKind, 5u);
        EXPECT_EQ(boss->getPosition(), QorVec3(9288, 360, 0));
        // Right after the spawn the boss's hits are still switched off; the appearance test below
        // sees them come on once the battle state is set.
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
    }
    // Every hit that lands at life 0 reports an empty life; only the first is answered.
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    w.h.links.hasGameManager = true;
    w.h.links.playFlagWord = 0;
    // The defeat is called directly here, with the life left as it was, so this checks the
    // handler's own once-only guard and not the life count.
    boss->onDead();
    // The effect count after the first defeat is the baseline. The two later calls, one of them
    // through the frozen path, must leave it unchanged, which shows that both paths share one
    // guard.
    const size_t flashes = w.h.tasksOf(cBsWork::kEffectLayer).size();
    EXPECT_GT(flashes, 0u);
    EXPECT_NE(w.h.links.playFlagWord & cBsWork::kPlayFlagBossDown, 0u);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitDamage, 0u);
    boss->onDead();
    boss->onDeadFrozen();
    EXPECT_EQ(w.h.tasksOf(cBsWork::kEffectLayer).size(), flashes);
}

TEST(cBs05, SelectionKeepsItsRhythmAndRuns) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    std::vector<int32_t> blows, specials, categories;
    // 600 choices at two blows to one special give 400 blows and 200 specials, enough for the run
    // rules and the check that each action occurs.
    for (int i = 0; i < 600; ++i) {
        const int32_t a = boss->chooseAction();
        categories.push_back(boss->lastCategory);
        (a <= 2 ? blows : specials).push_back(a);
    }
    // The rhythm is blow, blow, special: indexes 0 and 1 have category 0, index 2 has category 1,
    // index 3 starts again at 0.
    for (size_t i = 0; i < categories.size(); ++i) EXPECT_EQ(categories[i], i % 3 == 2 ? 1 : 0) << i;
    // Actions 0 and 1 may come twice running but not three times. The runs are counted among the
    // blows alone, so a special in between does not break one: 0, 0, special, 0 would fail.
    for (size_t i = 2; i < blows.size(); ++i) {
        EXPECT_FALSE(blows[i] <= 1 && blows[i] == blows[i - 1] && blows[i] == blows[i - 2]) << i;
    }
    // Action 2 is held tighter than the other blows: it may not even follow itself once.
    for (size_t i = 1; i < blows.size(); ++i) EXPECT_FALSE(blows[i] == 2 && blows[i - 1] == 2) << i;
    for (size_t i = 2; i < specials.size(); ++i)
        EXPECT_FALSE(specials[i] == specials[i - 1] && specials[i] == specials[i - 2]) << i;
    // Every choice of each kind occurs.
    for (int32_t a : {0, 1, 2}) EXPECT_NE(std::count(blows.begin(), blows.end(), a), 0);
    for (int32_t a : {3, 4}) EXPECT_NE(std::count(specials.begin(), specials.end(), a), 0);
    // An empty life gives the last attack whatever the rhythm.
    boss->getHitParams()->life = 0.0f;
    // The specials are actions 3 and 4, so 5 can come only from the empty life, and it has a
    // category of its own, 2.
    EXPECT_EQ(boss->chooseAction(), 5);
    EXPECT_EQ(boss->lastCategory, 2);
}

TEST(cBs05, FirstBlowOddsAndAfterTwoZeros) {
    // Feeds every draw from 0 to total - 1 once and counts the picks, so the result is an exact
    // share and not a statistical one. The total must be the sum of the weights.
    const auto odds = [](const std::map<int32_t, int32_t>& weights, uint32_t total) {
        std::map<int32_t, int> counts;
        for (uint32_t r = 0; r < total; ++r) {
            setNextGameDraw(r);
            ++counts[cBs05::pickWeighted(weights)];
        }
        return counts;
    };
    Bs05World w;  // the game generator lives with the harness
    // The first entry gets one draw more than its weight and the last one less. That fits a draw
    // compared with the running sum by "not above": with sums 7, 10 and 16, draws 0 to 7 give
    // action 0, 8 to 10 give 1, and 11 to 15 give 2. Changing the comparison to "below" would
    // shift these odds.
    EXPECT_EQ(odds({{0, 7}, {1, 3}, {2, 6}}, 16), (std::map<int32_t, int>{{0, 8}, {1, 3}, {2, 5}}));
    // The same rule without action 0: sums 3 and 9, so draws 0 to 3 give action 1 (four of them)
    // and 4 to 8 give action 2 (five).
    EXPECT_EQ(odds({{1, 3}, {2, 6}}, 9), (std::map<int32_t, int>{{1, 4}, {2, 5}}));
    EXPECT_EQ(cBs05::pickWeighted({{4, 4}}), 4);
}

TEST(cBs05, MoveTablesMeasureTheirCurves) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    const auto& t = boss->moveTables;
    std::vector<float> lengths;
    // The picked tables are those whose composition is measured here; the expected lengths below
    // stand in the same order, so table 4 is the third, 536.
    for (int k : {0, 2, 4, 7, 9, 12, 14, 15}) lengths.push_back(Bs05::MoveTable::getChainLength(t[k].composition));
    EXPECT_EQ(lengths, (std::vector<float>{584, 920, 536, 312, 472, 448, 1688, 232}));
    EXPECT_NEAR(t[0].turnDistance, 523.79f, 0.01f);
    EXPECT_NEAR(t[0].commands.back().distance, 724.04f, 0.01f);
    EXPECT_NEAR(t[1].commands.back().distance, 1455.4f, 0.05f);
    EXPECT_NEAR(t[15].commands.back().distance, 162.0f, 1e-3f);
    EXPECT_EQ(t[2].pointMove.targets.at(2), QorVec3(-96, 32, 0));
    EXPECT_EQ(t[2].pointMove.targets.at(3), QorVec3(-32, -12, 0));
    EXPECT_EQ(t[2].pointMove.targets.at(4), QorVec3(0, -128, 0));
    // Table 5 on table 4's chain erases the last point as the builder did, so its lengths match.
    cBs05::ChainSlot slot;
    // The order matters: table 5 works on the curve that table 4 has left in the same slot.
    boss->setChainsMove(slot, 4, 0, 0, false);
    boss->setChainsMove(slot, 5, 0, 0, false);
    EXPECT_EQ(slot->path.pointCount(), 5u);
    EXPECT_NEAR(slot->path.getLength(), 443.12f, 0.01f);
    // Table 5's last command lies at table 4's length plus that of the shortened curve: 536 +
    // 443.12 = 979.12.
    EXPECT_NEAR(t[5].commands.back().distance, 536.0f + slot->path.getLength(), 1e-3f);
    // Every built table is one a chain can run; a run without speed or a glide of a point the
    // curve lacks is not.
    for (const Bs05::MoveTable& table : t) EXPECT_TRUE(Bs05::isMoveTableSound(table, 11));
    Bs05::MoveTable still;
    still.commands = {{0.0f, 0.0f, 0.0f, 0}, {0.0f, 10.0f, 0.0f, 0}};
    EXPECT_FALSE(Bs05::isMoveTableSound(still, 2));
    Bs05::MoveTable far;
    far.pointMove.duration = 10.0f;
    far.pointMove.targets[5] = QorVec3();
    // Targets are keyed by point index from 0, so index 5 needs a curve of at least 6 points: 5
    // are too few, 6 are enough.
    EXPECT_FALSE(Bs05::isMoveTableSound(far, 5));
    EXPECT_TRUE(Bs05::isMoveTableSound(far, 6));
}

TEST(cBs05, AppearanceBreaksTheFloorRoarsAndHandsOver) {
    Bs05StandFake probe;
    Bs05World w;
    w.loadFloor();
    cBs05::SPtr boss = w.spawn();
    // The test plays the event's part and sets the states itself; without this the boss would not
    // be told to appear.
    w.state() = cBsWork::kStateAppear;
    QorScroll* scroll = w.h.scroll();
    ASSERT_NE(scroll, nullptr);
    std::vector<float> breaks;
    int appeared = -1;
    for (int i = 0; i < 2000 && appeared < 0; ++i) {
        const size_t before = probe.debris.size();
        w.h.step();
        // A growing debris list marks a floor break in this step. The lead part's distance is
        // noted with it, or -1 if the chain is gone, which fails the mark checks below.
        if (probe.debris.size() > before) {
            const cBs05::cChains* chain = Bs05World::chainOf(*boss, 0);
            breaks.push_back(chain != nullptr ? chain->getLeadPart()->distance : -1.0f);
        }
        if (w.state() == cBsWork::kStateAppeared) appeared = i;
    }
    ASSERT_GE(appeared, 0);
    ASSERT_EQ(breaks.size(), 4u);
    const float marks[4] = {100, 250, 400, 550};
    for (int k = 0; k < 4; ++k) {
        EXPECT_GE(breaks[k], marks[k]);
        EXPECT_LT(breaks[k], marks[k] + 8.5f);  // read a frame late: up to two steps of 4
    }
    // Group 0 spans columns 566 to 570. With chips 16 wide, the middle of column 568 is 568.5 * 16
    // = 9096.
    EXPECT_EQ(probe.debris[0], QorVec3(9096, 280, 0));
    for (int c = 566; c <= 570; ++c) EXPECT_EQ(scroll->getChip(0, c, Bs05World::kFloorRow), 768) << c;
    // The column just past the group keeps its chip, so the break does not spill over its edge.
    EXPECT_NE(scroll->getChip(0, 571, Bs05World::kFloorRow), 768);
    EXPECT_EQ(soundsOf(w.h, 0x1fa3776eu), 1);  // the roar
    cBs05::cChains* chain = Bs05World::chainOf(*boss, 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->findHead()->action, Bs05::kActStay);
    EXPECT_EQ(boss->hits().flags & cHitWork::kHitActive, 0u);
    // It holds until the battle starts; then table 1 takes the chain away.
    w.h.step(30);
    EXPECT_EQ(w.state(), cBsWork::kStateAppeared);
    w.state() = cBsWork::kStateBattle;
    w.h.step(2);
    EXPECT_NE(boss->hits().flags & cHitWork::kHitActive, 0u);
    int gone = -1;
    for (int i = 0; i < 1000 && gone < 0; ++i) {
        w.h.step();
        if (boss->chains.empty()) gone = i;
    }
    ASSERT_GE(gone, 0);
    // The stay, then the first selection: a body blow.
    w.h.step(59);
    EXPECT_EQ(boss->lastAction, -1);
    w.h.step(2);
    EXPECT_GE(boss->lastAction, 0);
    EXPECT_LE(boss->lastAction, 2);
}

TEST(cBs05, NeckSweepsFromRestToItsEnd) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    cBs05::ChainSlot slot;
    boss->setChainsMove(slot, 4, 0, 0, false);
    boss->startChainsMove(slot, 4);
    // The coroutine takes over the head's angle and then waits: until go is set the head rests at
    // 45 degrees with autoAngle off, so that the chain does not turn it back.
    auto neck = boss->startCo<&cBs05::coSubActSweepNeck>(boss.get(), cWork::kGroupAction, 0, slot);
    w.h.step(2);
    cBs05::cPartsSeq::SPtr head = slot->findHead();
    ASSERT_TRUE(head);
    EXPECT_FLOAT_EQ(head->angle, 45.0f * kBs05Deg);
    EXPECT_FALSE(head->autoAngle);
    neck->go = true;
    // After 30 frames the head is still above 0, not yet halfway from 45 to -45 degrees; 31 more
    // bring it exactly to the end.
    w.h.step(30);
    EXPECT_GT(head->angle, 0.0f);
    EXPECT_LT(head->angle, 45.0f * kBs05Deg);
    w.h.step(31);
    EXPECT_FLOAT_EQ(head->angle, -45.0f * kBs05Deg);
    // Back to the start in 30 frames, then the chain aims the head again.
    neck->stop = true;
    w.h.step(31);
    EXPECT_NEAR(head->angle, 45.0f * kBs05Deg, 1e-5f);
    w.h.step(2);
    EXPECT_NE(neck->isEnd, 0u);
    EXPECT_TRUE(head->autoAngle);
}

TEST(cBs05, LavaRainColumnsByDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        Bs05World w(hard);
        cBs05::SPtr boss = w.spawn();
        // The rain is started alone, without an attack around it, so the splashes found below are
        // its own.
        boss->startCo<&cBs05::coMagmaFall>(boss.get(), cWork::kGroupPost, 0);
        std::vector<float> xs;
        std::vector<int> frames;
        for (int i = 0; i < 400; ++i) {
            w.h.step();
            for (auto* s : worksOf<Bs05::cEshBs05_Splash>(w.h, 14)) {
                const float x = s->getPosition().x - 9288.0f;
                // A column is noted once, at its first splash, with x relative to the boss's 9288.
                // The lists thus hold the order of the columns and the frame each one opened.
                if (std::find(xs.begin(), xs.end(), x) == xs.end()) {
                    xs.push_back(x);
                    frames.push_back(i);
                }
            }
        }
        if (hard == 0) {
            // The columns run from right to left in steps of 32, with a step of 64 from 80 to 16
            // and from -16 to -80: those two gaps stay free of lava.
            EXPECT_EQ(xs, (std::vector<float>{176, 144, 112, 80, 16, -16, -80, -112}));
            EXPECT_EQ(frames[1] - frames[0], 32);
        } else {
            ASSERT_EQ(xs.size(), 10u);
            EXPECT_EQ(xs[0], 176.0f);
            // On hard the columns stand closer, 176 - 24 = 152, and follow each other in half the
            // time, 16 frames instead of 32.
            EXPECT_EQ(xs[1], 152.0f);
            EXPECT_EQ(frames[1] - frames[0], 16);
        }
    }
}

TEST(cBs05, TailShotsLeaveElevenThenEightFramesApart) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    // One player level with the shot origin, to its right: side 0 clamps the aim to 45 degrees.
    w.h.links.player[0].position = QorVec3(9288.0f + 200.0f, 360.0f - 24.0f, 0.0f);
    w.h.links.player[0].center = w.h.links.player[0].position;
    w.h.links.lifeOrder = {{0, 0}, 1};
    w.h.links.player[0].registered = true;
    const QorVec3 origin(9288.0f - 24.0f, 360.0f - 24.0f, 0.0f);
    // The player stands straight to the right of the origin, so the plain aim is 0 degrees. Side 1
    // allows that, while side 0 lifts it to its limit of 45.
    EXPECT_FLOAT_EQ(boss->aimTailShot(origin, 0), 45.0f * kBs05Deg);
    EXPECT_FLOAT_EQ(boss->aimTailShot(origin, 1), 0.0f);
    // The part passed in is empty, and the three shots are still expected to leave.
    boss->startCo<&cBs05::coSubActTailShot>(boss.get(), cWork::kGroupAction, cBs05::cPartsSeq::SPtr(), 0);
    std::vector<int> frames;
    std::vector<QorVec3> starts;
    std::vector<Bs05::cEshBs05_Tail*> seen;
    for (int i = 0; i < 40; ++i) {
        w.h.step();
        for (auto* t : worksOf<Bs05::cEshBs05_Tail>(w.h, 14)) {
            if (std::find(seen.begin(), seen.end(), t) != seen.end()) continue;
            seen.push_back(t);
            // A shot is logged on the frame it is first seen; the checks use differences of these
            // frames, so the delay before the first shot does not matter.
            frames.push_back(i);
            starts.push_back(t->getPosition());
        }
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1] - frames[0], 11);
    EXPECT_EQ(frames[2] - frames[1], 8);
    EXPECT_EQ(seen[0]->size, 0);
    EXPECT_EQ(seen[2]->size, 2);
}

TEST(cBs05, LastAttackCrossesBitesThroughTheStandAndEnds) {
    Bs05StandFake probe(true);
    Bs05World w;
    w.loadFloor();
    cBs05::SPtr boss = w.spawn();
    // Cleared so that the list at the end holds just what this defeat adds: one entry of 4000.
    w.h.links.slot.scores.clear();
    boss->getHitParams()->life = 0.0f;
    // The fight is entered through the stay. With the life at 0 the next selection gives the last
    // attack, so nothing has to start it by hand.
    boss->switchAction<&cBs05::coActStay>(boss.get());
    QorTWeakPointer<cBs05> watch(boss);
    // The test gives up its own reference and keeps a weak one. Otherwise it would hold the boss
    // alive and the null check at the end could not pass.
    boss = nullptr;
    bool sawEight = false;
    float highest = 0.0f;
    for (int i = 0; i < 3000 && watch.get() != nullptr && !watch.get()->hasEnded(); ++i) {
        w.h.step();
        if (probe.stand) highest = std::max(highest, probe.stand->getPosition().y);
        sawEight = sawEight || w.state() == cBsWork::kStateBattleOver;
        // While two chains are out, one of them must be found under number 1.
        if (cBs05* b = watch.get(); b != nullptr && b->chains.size() == 2) {
            EXPECT_NE(Bs05World::chainOf(*b, 1), nullptr);
        }
    }
    EXPECT_TRUE(sawEight);
    EXPECT_EQ(w.state(), cBsWork::kStateDead);
    ASSERT_EQ(probe.stands.size(), 1u);
    EXPECT_EQ(probe.stands[0], QorVec3(9288, 280, 0));
    // The rising head pushed the stand up before it burst.
    EXPECT_GT(highest, 280.0f);
    EXPECT_EQ(probe.shakes, 1);
    EXPECT_EQ(probe.breaks, 1);
    // The broken columns 578 to 582 lie about 580, the boss's own column: 580.5 * 16 = 9288, the x
    // of the stand above.
    for (int c = 578; c <= 582; ++c) EXPECT_EQ(w.h.scroll()->getChip(0, c, Bs05World::kFloorRow), 768) << c;
    EXPECT_EQ(soundsOf(w.h, 0x80215210u), 1);  // the death cry
    EXPECT_EQ(w.h.links.slot.scores, (std::vector<uint32_t>{4000}));
    w.h.step(2);
    EXPECT_EQ(watch.get(), nullptr);
    // The probe is declared before the world and so outlives it; its hold on the stand is dropped
    // here, while the world still exists.
    probe.stand = nullptr;
}

TEST(cBs05, LavaWarningsLastByScaleAndDifficulty) {
    struct Case {
        uint32_t hard;
        bool shortWarning;
        float frames;
    };
    // The vibrations are keyed by the hash of their name, so this text must match the one the boss
    // uses, byte for byte.
    const int32_t id = static_cast<int32_t>(hashName("Bs05 溶岩予兆"));
    // The short warning lasts half as long as the long one, and hard cuts both to two thirds: 90
    // and 180 frames become 60 and 120.
    for (const Case c : {Case{0, true, 90}, Case{0, false, 180}, Case{1, true, 60}, Case{1, false, 120}}) {
        Bs05World w(c.hard);
        w.h.links.hasScene = true;
        cBs05::SPtr boss = w.spawn();
        boss->switchAction<&cBs05::coActBodyBlowD>(boss.get(), 0, c.shortWarning);
        w.h.step(2);
        ASSERT_EQ(w.h.links.vibrations.count(id), 1u);
        EXPECT_EQ(w.h.links.vibrations[id].frames, c.frames) << c.hard << c.shortWarning;
        // The chain stands still, its warning splashes out, until the warning is over.
        cBs05::cChains* chain = Bs05World::chainOf(*boss, 0);
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(chain->leadDistance(), 0.0f);
        EXPECT_FALSE(chain->splashes.empty());
    }
}

TEST(cBs05, BreathFlamesEveryTwoFramesAndACarpetOfSplashes) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    cBs05::ChainSlot slot;
    boss->setChainsMove(slot, 4, 0, 0, false);
    cBs05::cPartsSeq::SPtr head = slot->findHead();
    ASSERT_TRUE(head);
    // With autoAngle left on, the chain would aim the head itself and the fixed angle would not
    // hold.
    head->autoAngle = false;
    head->angle = 60.0f * kBs05Deg;  // down and to the right, through the lava line
    boss->startCo<&cBs05::coMagmaBreath>(boss.get(), cWork::kGroupAction, 0, head);
    std::vector<Bs05::cEshBs05_Breath*> flames;
    std::vector<int> splashFrames;
    size_t splashes = 0;
    for (int i = 0; i < 60; ++i) {
        w.h.step();
        for (auto* f : worksOf<Bs05::cEshBs05_Breath>(w.h, 14))
            if (std::find(flames.begin(), flames.end(), f) == flames.end()) flames.push_back(f);
        const size_t now = worksOf<Bs05::cEshBs05_Splash>(w.h, 14).size();
        // A frame is noted when more splashes are alive than on the frame before.
        if (now > splashes) splashFrames.push_back(i);
        splashes = now;
    }
    EXPECT_EQ(flames.size(), 30u);
    // Once the stream reaches the lava line, a splash comes at least every 4 frames.
    ASSERT_FALSE(splashFrames.empty());
    for (size_t k = 1; k < splashFrames.size(); ++k) EXPECT_LE(splashFrames[k] - splashFrames[k - 1], 4) << k;
    // The splashes sit on the lava line, 88 below the boss's 360, at y 272, wherever the stream
    // crosses it.
    for (auto* s : worksOf<Bs05::cEshBs05_Splash>(w.h, 14)) EXPECT_EQ(s->getPosition().y, 360.0f - 88.0f);
}

}  // namespace
