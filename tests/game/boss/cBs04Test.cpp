// Boss 04's body: construction and tuning, the appearance, the chain of actions in both forms,
// the howl's icicle order, the water breath's aim, the damage flash, the freeze, and a death
// that starts once however often the empty life is hit.
#include "game/boss/bs04/cBs04.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/boss/bs04/Bs04Labels.h"
#include "game/boss/bs04/cEshBs04.h"
#include "tests/game/boss/Bs04World.h"

namespace {

using Bs04::cBs04;

// Calls onDamage directly, so no collision has to be staged; only the damage and the box number
// are set, and every other field of DamageInfo keeps its default.
void hitFor(cBs04& boss, float damage, uint32_t box) {
    DamageInfo hit;
    hit.damage = damage;
    hit.boxSubId = box;
    boss.onDamage(hit);
}

// Steps until the predicate holds; the frames stepped, or -1.
template <class F>
int stepUntil(Bs04World& w, F done, int frames) {
    // The predicate is read only after a step, so a condition that already holds still costs one
    // frame and returns 1. No success can therefore return 0, and -1 stands apart as the timeout.
    for (int i = 1; i <= frames; ++i) {
        w.h.step();
        if (done()) return i;
    }
    return -1;
}

// The values nextAction takes, in order, over the frames.
std::vector<int> actionTrace(Bs04World& w, cBs04& boss, size_t length, int frames) {
    // The trace opens with the value pending at the call, before any step. Only changes are
    // appended, so an action that follows itself shows once. When the frames run out the trace is
    // merely shorter, which the caller's comparison then catches.
    std::vector<int> trace{boss.nextAction};
    for (int i = 0; i < frames && trace.size() < length; ++i) {
        w.h.step();
        if (boss.nextAction != trace.back()) trace.push_back(boss.nextAction);
    }
    return trace;
}

TEST(cBs04, ConstructionAndTuningByDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        Bs04World w(hard);
        cBs04::SPtr boss = w.spawn();
        EXPECT_EQ(boss->getPosition().x, 9287.0f);
        EXPECT_EQ(boss->getPosition().y, 2448.0f);
        EXPECT_EQ(boss->subKind, 4u);
        EXPECT_EQ(boss->getHitParams()->life, hard != 0 ? 136.0f : 128.0f);
        EXPECT_EQ(boss->getHitParams()->lifeRecord->score, 4000u);
        EXPECT_EQ(boss->getFrozenRenderPass(), 6);
        EXPECT_EQ(boss->hardPairToggle, 0);
        EXPECT_EQ(boss->hits().flags & cHitWork::kHitFlash, 0u);
        EXPECT_NE(boss->getObjSeq(0), nullptr);
        EXPECT_NE(boss->getObjSeq(Bs04Label::kPartBody), nullptr);
        EXPECT_EQ(boss->getObjSeq(Bs04Label::kPartBack), nullptr);

        // The first two values belong to the first form, the last two to the second. Id 11, for
        // example, reads 30 on normal in both forms, but on hard 210 in the first form and 90 in
        // the second.
        struct Case {
            int32_t id;
            float normal, hardValue, normal2, hard2;
        };
        const Case cases[] = {{0, 82.0f, 82.0f, 82.0f, 82.0f},    {2, -0.05f, -0.05f, -0.05f, -0.05f},
                              {9, 20.0f, 0.0f, 20.0f, 0.0f},      {10, 10.0f, 30.0f, 10.0f, 0.0f},
                              {11, 30.0f, 210.0f, 30.0f, 90.0f},  {14, 30.0f, 5.0f, 30.0f, 5.0f},
                              {15, 18.0f, 18.0f, 18.0f, 18.0f},   {17, 2.0f, 4.0f, 2.0f, 4.0f},
                              {21, 420.0f, 420.0f, 420.0f, 420.0f}, {22, 32.0f, 32.0f, 32.0f, 32.0f}};
        for (const Case& c : cases) {
            // The form is switched by writing the field alone, with no transformation run;
            // getParam must follow it on the very next call.
            boss->secondForm = 0;
            EXPECT_FLOAT_EQ(boss->getParam(c.id), hard != 0 ? c.hardValue : c.normal) << c.id;
            boss->secondForm = 1;
            EXPECT_FLOAT_EQ(boss->getParam(c.id), hard != 0 ? c.hard2 : c.normal2) << c.id;
        }
        boss->secondForm = 0;
        w.h.clearLayers();
    }
}

TEST(cBs04, AppearanceHangsIciclesRisesAndStartsTheFight) {
    Bs04World w;
    w.loadDeck();
    cBs04::SPtr boss = w.spawn();
    w.state() = cBsWork::kStateAppear;
    w.h.step(2);
    const float cx = Bs04::cBs04::kStartX;
    const float cy = Bs04World::kCameraY;
    EXPECT_EQ(boss->arenaRect[0], cx);
    EXPECT_EQ(boss->arenaRect[1], cy);
    for (uint32_t i = 0; i < cBs04::kIcicleCount; ++i) {
        cEshBs04* icicle = boss->icicles[i].get();
        ASSERT_NE(icicle, nullptr) << i;
        // Even indices step out to the right, odd ones to the left, 16 apart: 2 hangs at cx + 16,
        // 3 at cx - 16, 27 at cx - 208. Index 0 takes the even branch, so the unsigned i - 1 never
        // wraps.
        const float expected = i % 2 == 0 ? cx + 8.0f * i : cx - 8.0f * (i - 1);
        EXPECT_EQ(icicle->getPosition().x, expected) << i;
        EXPECT_EQ(icicle->getPosition().y, cy + 88.0f) << i;
    }
    // Indices 0 and 1 share the centre, which leaves 28, the last of the 29, alone on the far
    // right.
    EXPECT_EQ(boss->icicles[0]->getPosition().x, boss->icicles[1]->getPosition().x);
    EXPECT_EQ(boss->icicles[28]->getPosition().x, cx + 224.0f);
    EXPECT_EQ(boss->getPosition().x, cx - 172.0f);

    // The jump, then the splash climb: the drop at count 5, the splash state at 17, the climb at 35.
    ASSERT_GT(w.stepUntilLabel(*boss, 0, "demo_up", 1500), 0);
    ASSERT_NE(boss->tentacles.get(), nullptr);
    EXPECT_EQ(boss->tentacles->getPosition().x, cx);
    EXPECT_EQ(boss->tentacles->getPosition().y, cy - 48.0f);
    const int toDrop = w.stepUntilLabel(*boss, 0, "demo_down", 200);
    ASSERT_GT(toDrop, 85);
    // The label changes at count 5 and the state at 17, hence exactly 12 frames.
    EXPECT_EQ(w.stepUntilState(2, 100), 12);
    const float splashY = boss->getPosition().y;
    // 17 frames past count 17 is count 34, the last one before the climb; the two further steps
    // reach 36, by which time the height must have changed.
    w.h.step(17);
    EXPECT_EQ(boss->getPosition().y, splashY);
    w.h.step(2);
    EXPECT_GT(boss->getPosition().y, splashY);
    ASSERT_GT(w.stepUntilState(3, 200), 0);
    EXPECT_EQ(boss->homePos.y, boss->getPosition().y);
    ASSERT_GT(w.stepUntilState(cBsWork::kStateAppeared, 400), 0);
    w.h.step(30);
    EXPECT_EQ(boss->nextAction, cBs04::kActionMove);
    // The boss rests in the appeared state with its move already chosen; the test itself sets the
    // battle state that lets the action begin.
    w.state() = cBsWork::kStateBattle;
    w.h.step(2);
    EXPECT_EQ(boss->getObjSeqLabel(Bs04Label::kPartBody) == Bs04Label::kMove1[0][0].word ||
                  boss->getObjSeqLabel(Bs04Label::kPartBody) == Bs04Label::kMove1[0][1].word,
              true);
}

TEST(cBs04, FirstFormChainAndMoveLength) {
    for (uint32_t hard : {0u, 1u}) {
        Bs04World w(hard);
        w.loadDeck();
        cBs04::SPtr boss = w.spawn();
        ASSERT_GT(w.toBattle(*boss), 0);
        // The move's length: its splashes every fourth count, loops 2 or 1.
        const int moveFrames = stepUntil(w, [&] { return boss->nextAction != cBs04::kActionMove; }, 2000);
        const int loop = 25 * 3 + 24 * 2;
        const int home = 50 + 50 + (hard != 0 ? 30 : 10);
        // One loop is 123 frames. Normal runs two loops with 25 frames between them and 110 to get
        // home, 381 in all; hard runs one loop and 130, which makes 253.
        EXPECT_EQ(moveFrames, (hard != 0 ? loop : 2 * loop + 25) + home);
        EXPECT_NEAR(boss->homePos.x, boss->getPosition().x, 0.5f);
        // The move has just ended, so the trace opens on 1. The cycle is 1, 2, 0, 3, and seven
        // entries are enough to see it close and begin again.
        const std::vector<int> trace = actionTrace(w, *boss, 7, 6000);
        EXPECT_EQ(trace, (std::vector<int>{1, 2, 0, 3, 1, 2, 0}));
        w.h.clearLayers();
    }
}

TEST(cBs04, HowlDropsTheIciclesFromTheOutsideIn) {
    for (uint32_t hard : {0u, 1u}) {
        Bs04World w(hard);
        w.loadDeck();
        cBs04::SPtr boss = w.spawn();
        ASSERT_GT(w.toBattle(*boss), 0);
        // A copy of the handles, so index i keeps naming the same icicle whatever the howl does to
        // the boss's own slots.
        auto hanging = boss->icicles;
        boss->switchAction<&cBs04::coActHowling>(boss.get());
        std::vector<std::pair<int, uint32_t>> falls;
        std::vector<bool> seen(cBs04::kIcicleCount, false);
        for (int frame = 0; frame < 400; ++frame) {
            w.h.step();
            for (uint32_t i = 0; i < cBs04::kIcicleCount; ++i) {
                cEshBs04* icicle = hanging[i].get();
                if (icicle == nullptr || seen[i]) continue;
                // Checked before the drop flag, so every icicle still waiting must be armed from
                // the first stepped frame, not just the one about to fall.
                EXPECT_EQ(icicle->dropArmed, 1);
                if (icicle->dropNow != 0) {
                    seen[i] = true;
                    falls.emplace_back(frame, i);
                }
            }
        }
        ASSERT_EQ(falls.size(), 29u);
        const int warning = hard != 0 ? 18 : 30;
        const int gap = hard != 0 ? 6 : 16;
        EXPECT_EQ(falls[0].second, 28u);
        EXPECT_EQ(falls[0].first, warning);
        // Icicle 28 has no partner and falls alone when the warning ends; the others go in
        // mirrored pairs, one gap apart. On normal, 26 and 27 fall at frame 46, and the centre
        // pair 0 and 1 at 30 + 16 * 14 = 254, well inside the 400 frames.
        for (uint32_t pair = 0; pair < 14; ++pair) {
            const auto& a = falls[1 + 2 * pair];
            const auto& b = falls[2 + 2 * pair];
            EXPECT_EQ(a.first, warning + gap * static_cast<int>(pair + 1)) << pair;
            EXPECT_EQ(b.first, a.first);
            EXPECT_EQ(std::min(a.second, b.second), 26u - 2 * pair);
            EXPECT_EQ(std::max(a.second, b.second), 27u - 2 * pair);
        }
        w.h.clearLayers();
    }
}

TEST(cBs04, WaterBreathAimsThenSteersAndColumnsFollowDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        Bs04World w(hard);
        w.loadDeck();
        cBs04::SPtr boss = w.spawn();
        ASSERT_GT(w.toBattle(*boss), 0);
        boss->switchAction<&cBs04::coActWaterShot>(boss.get());
        std::vector<float> aims;
        std::vector<float> columns;
        std::vector<QorTWeakPointer<cEshBs04>> known;
        // Both tests and records: a shell counts once, on the frame it is first seen, so its
        // target or height is sampled then and later movement does not matter. The handles are
        // weak, so the list keeps no shell alive.
        const auto fresh = [&](cEshBs04* s) {
            for (const auto& k : known)
                if (k.get() == s) return false;
            known.emplace_back(s);
            return true;
        };
        for (int frame = 0; frame < 520; ++frame) {
            w.h.step();
            for (cEshBs04* s : w.shells(cEshBs04::kWaterShot))
                if (fresh(s)) aims.push_back(s->targetX);
            for (cEshBs04* s : w.shells(cEshBs04::kWater))
                if (fresh(s)) columns.push_back(s->getPosition().y);
        }
        ASSERT_EQ(aims.size(), 105u);
        // The first 14 shots share one fixed aim; the shot at index 14 is the first that must
        // differ, which marks where the steering starts.
        for (int i = 1; i < 14; ++i) EXPECT_EQ(aims[i], aims[0]) << i;
        EXPECT_NE(aims[14], aims[0]);
        ASSERT_EQ(columns.size(), 60u);
        const float cy = Bs04World::kCameraY;
        float low = columns[0], high = columns[0];
        for (float y : columns) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
        // Hard spreads the columns over a band 70 high, and low < high demands at least two
        // different heights. On normal both extremes equal cy - 88, which proves that all 60
        // columns stand at one height.
        if (hard != 0) {
            EXPECT_GE(low, cy - 136.0f);
            EXPECT_LE(high, cy - 66.0f);
            EXPECT_LT(low, high);
        } else {
            EXPECT_EQ(low, cy - 88.0f);
            EXPECT_EQ(high, cy - 88.0f);
        }
        w.h.clearLayers();
    }
}

TEST(cBs04, HitFlashesTheHeadsForTwoFrames) {
    Bs04World w;
    cBs04::SPtr boss = w.spawn();
    boss->playPose1(Bs04Label::kStay1);
    w.h.step();
    // Whichever of the head's boxes is hit, the head flashes: a box's number names no part.
    hitFor(*boss, 1.0f, 2);
    QorObjSeq::QorNode* root = boss->getObjSeq(0)->findNode(Bs04Label::kNodeRoot);
    ASSERT_NE(root, nullptr);
    std::vector<float> flash;
    // Each sample follows a step, so the first is taken one frame after the hit. The added red
    // must read full three times and be gone by the fourth.
    for (int i = 0; i < 4; ++i) {
        w.h.step();
        flash.push_back(root->addColor.r);
    }
    EXPECT_EQ(flash, (std::vector<float>{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(boss->getHitParams()->life, 127.0f);
}

TEST(cBs04, FreezeResumesEveryPartWhereItStopped) {
    Bs04World w;
    cBs04::SPtr boss = w.spawn();
    boss->playPose1(Bs04Label::kHowlingStart);
    // Moves the animation off its start; at time zero, resuming and restarting would look alike.
    w.h.step(4);
    const float head = boss->getObjSeqPlayer(0)->time;
    boss->onFreezeStart();
    EXPECT_EQ(boss->getObjSeqLabel(Bs04Label::kPartBody), Bs04Label::kFrozen1_0.word);
    boss->onFreezeBlink();
    EXPECT_EQ(boss->getObjSeqLabel(Bs04Label::kPartBody), Bs04Label::kFrozen1_1.word);
    // These frames pass while frozen and must not count towards the saved time. Nothing is stepped
    // after onFreezeEnd, so the times can be compared directly.
    w.h.step(3);
    boss->onFreezeEnd();
    EXPECT_EQ(boss->getObjSeqLabel(0), Bs04Label::kHowlingStart.word);
    EXPECT_EQ(boss->getObjSeqLabel(Bs04Label::kPartBody), Bs04Label::kHowlingStart.word);
    EXPECT_FLOAT_EQ(boss->getObjSeqPlayer(0)->time, head);
    // The body is held to the time saved from the head, since one pose started both parts together
    // and they must still be in step after the thaw.
    EXPECT_FLOAT_EQ(boss->getObjSeqPlayer(Bs04Label::kPartBody)->time, head);
}

}  // namespace
