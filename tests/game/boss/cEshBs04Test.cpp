// Boss 04's shell: the tsunami spawner's pieces and what its disappearance ends, the icicle's two
// gates, the water shot's overshoot, the neck blood's sounds, the poison spawner's pairs and the
// shot's waiting line, a disappearance started once by damage, and the kinds that leave with the
// screen.
#include "game/boss/bs04/cEshBs04.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/boss/bs04/EshBs04Labels.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "tests/game/boss/Bs04World.h"

namespace {

constexpr float kCx = Bs04::cBs04::kStartX;
constexpr float kCy = Bs04World::kCameraY;
// The last two values are the full width and height. The tests take the floor as kCy - 120 and the
// top as kCy + 120, half of 240 each way.
const std::array<float, 4> kArena{kCx, kCy, 432.0f, 240.0f};

cEshBs04* make(uint32_t kind, uint32_t variant, uint32_t option, const QorVec3& at = QorVec3(kCx, kCy, 0.0f)) {
    return cEshBs04::create(at, kArena, kind, variant, option);
}

// The count runs over the world's whole sound log, so it is cumulative: a later check includes the
// sounds already counted by an earlier one.
int countSounds(Bs04World& w, uint32_t cue) {
    return static_cast<int>(std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(),
                                          [cue](const auto& s) { return s.cue == cue; }));
}

TEST(cEshBs04, TsunamiSpawnerMakesSeventyFourPiecesAndEndsTheRecordedOnes) {
    Bs04World w;
    // A weak pointer lets the test see the spawner go, since get() turns null once it has ended,
    // without keeping it alive.
    QorTWeakPointer<cEshBs04> master(make(cEshBs04::kTsunamiMaster, 0, 0));
    w.h.step();
    EXPECT_EQ(w.shells(cEshBs04::kTsunami).size(), 2u);
    std::vector<size_t> perStep;
    for (int n = 1; n <= 29; ++n) {
        const size_t before = w.shells(cEshBs04::kTsunami).size();
        w.h.step();
        perStep.push_back(w.shells(cEshBs04::kTsunami).size() - before);
        // By this step 2 + 4 * 7 = 30 pieces exist, and just two of them may stand exactly on the
        // centre line. The step matters because it is the last one that makes four.
        if (n == 7) {
            int centred = 0;
            for (cEshBs04* s : w.shells(cEshBs04::kTsunami)) centred += s->getPosition().x == kCx ? 1 : 0;
            EXPECT_EQ(centred, 2);
        }
    }
    // Together with the first step's two pieces this gives 2 + 7 * 4 + 22 * 2 = 74, the total
    // checked next.
    for (int n = 1; n <= 29; ++n) EXPECT_EQ(perStep[n - 1], n <= 7 ? 4u : 2u) << n;
    EXPECT_EQ(w.shells(cEshBs04::kTsunami).size(), 74u);
    for (cEshBs04* s : w.shells(cEshBs04::kTsunami)) EXPECT_EQ(s->getPosition().y, kCy - 120.0f + 42.0f);

    w.h.step(2);
    EXPECT_EQ(master.get(), nullptr);
}

TEST(cEshBs04, DisappearingTsunamiSpawnerEndsOnePieceOfEachStep) {
    Bs04World w;
    QorTWeakPointer<cEshBs04> master(make(cEshBs04::kTsunamiMaster, 1, 0));
    w.h.step(11);
    // Eleven steps are the first one with 2 pieces, seven with 4 and three with 2, so 36 pieces
    // stand when the spawner is told to disappear.
    const size_t made = 2 + 4 * 7 + 2 * 3;
    ASSERT_EQ(w.shells(cEshBs04::kTsunami).size(), made);
    master->disappear();
    w.h.step(2);
    // 26 of the 36 stay. The ten that go match one for each of the ten steps after the first; the
    // count alone does not tell which ones.
    EXPECT_EQ(w.shells(cEshBs04::kTsunami).size(), made - 10);
    EXPECT_EQ(master.get(), nullptr);
}

TEST(cEshBs04, IcicleFallsOnlyAfterBothGatesInOrderAndBreaksOnTheDeck) {
    Bs04World w;
    w.loadDeck();
    QorTWeakPointer<cEshBs04> icicle(make(cEshBs04::kIcicle, 1, 0, QorVec3(kCx, kCy + 88.0f, 0.0f)));
    w.h.step(3);
    EXPECT_EQ(icicle->getObjSeqLabel(0), EshBs04Label::kTsunamiIcicleStay.word);
    // This gate is opened first and alone. Twenty frames later the icicle must still hang at its
    // exact starting height.
    icicle->dropNow = 1;
    w.h.step(20);
    EXPECT_EQ(icicle->getObjSeqLabel(0), EshBs04Label::kTsunamiIcicleStay.word);
    EXPECT_EQ(icicle->getPosition().y, kCy + 88.0f);
    // dropNow is not set again here, so the earlier request has to survive the wait and take
    // effect once this second gate opens.
    icicle->dropArmed = 1;
    w.h.step(2);
    EXPECT_EQ(icicle->getObjSeqLabel(0), EshBs04Label::kHowlingFallIcicle.word);
    int frames = 0;
    // The limit of 400 frames turns an icicle that never breaks into a failed check below instead
    // of an endless loop.
    while (icicle.get() != nullptr && frames < 400) {
        w.h.step();
        ++frames;
    }
    EXPECT_EQ(icicle.get(), nullptr);
    int bursts = 0;
    // The layer holds tasks of several types, so the cast picks out the burst managers. They are
    // counted right after the icicle has gone, while its burst is still on the layer.
    for (QorTaskNode* task : w.h.tasksOf(cEshBs04::kShellLayer))
        bursts += dynamic_cast<EffBrokenPiece::cManager*>(task) != nullptr ? 1 : 0;
    EXPECT_EQ(bursts, 1);
}

TEST(cEshBs04, DamageStartsTheDisappearanceOnce) {
    Bs04World w;
    QorTWeakPointer<cEshBs04> shot(make(cEshBs04::kPoisonShot, 1, 0));
    w.h.step();
    DamageInfo hit;
    hit.damage = 5.0f;
    shot->onDamage(hit);
    // The flag is already set when onDamage returns, before any step has run.
    EXPECT_EQ(shot->isDisappearing, 1);
    w.h.step(3);
    // The second hit lands while the end animation is still playing. It must neither repeat the
    // sound nor restart the animation, which would also delay the end checked below.
    shot->onDamage(hit);
    w.h.step();
    EXPECT_EQ(countSounds(w, 0xf6659fa4u), 1);
    EXPECT_EQ(shot->getObjSeqLabel(0), EshBs04Label::kFilthShellPLend.word);
    w.h.step(Bs04World::kPoseFrames + 2);
    EXPECT_EQ(shot.get(), nullptr);
}

TEST(cEshBs04, WaterShotOvershootsItsTargetByOneStep) {
    Bs04World w;
    cEshBs04* shot = make(cEshBs04::kWaterShot, 0, 0, QorVec3(kCx, kCy + 40.0f, 0.0f));
    shot->targetX = kCx + 100.0f;
    QorTWeakPointer<cEshBs04> held(shot);
    float lastX = 0.0f, lastY = 0.0f;
    while (held.get() != nullptr) {
        // The position is read before each step because the shot can no longer be asked once the
        // step has ended it. What remains is the last place it was seen alive.
        lastX = held->getPosition().x;
        lastY = held->getPosition().y;
        w.h.step();
    }
    // The target is 100 away and a step covers a tenth of that, 10, so the last position is 110
    // from the start, one step beyond.
    EXPECT_NEAR(lastX, kCx + 110.0f, 0.01f);
    const float bottom = kCy - 120.0f + 48.0f;
    // The same holds for the height: from kCy + 40 down to kCy - 72 is 112, a step is 11.2, and
    // the shot is last seen at kCy - 83.2.
    EXPECT_NEAR(lastY, bottom - (kCy + 40.0f - bottom) / 10.0f, 0.01f);
}

TEST(cEshBs04, NeckBloodSoundsEvery25FramesAndEndsSixtyAfterItsStop) {
    Bs04World w;
    QorTWeakPointer<cEshBs04> blood(make(cEshBs04::kNeckBlood, 0, 0));
    w.h.step();
    EXPECT_EQ(countSounds(w, 0x4032fc10u), 1);
    w.h.step(49);
    // Frame 50 still has two sounds and frame 51 brings the third, which puts them at frames 1, 26
    // and 51.
    EXPECT_EQ(countSounds(w, 0x4032fc10u), 2);
    w.h.step(1);
    EXPECT_EQ(countSounds(w, 0x4032fc10u), 3);
    blood->stopNeckBlood = 1;
    w.h.step(59);
    EXPECT_NE(blood.get(), nullptr);
    w.h.step(3);
    EXPECT_EQ(blood.get(), nullptr);
    // Without the stop, frames 76 and 101 would have sounded too. The unchanged count shows that
    // the stop silences the blood at once, although it lives on for a while.
    EXPECT_EQ(countSounds(w, 0x4032fc10u), 3);
}

TEST(cEshBs04, PoisonSpawnerDropsSevenPairsRightFirst) {
    Bs04World w;
    w.loadDeck();
    QorTWeakPointer<cEshBs04> master(make(cEshBs04::kPoisonMaster, 4, 10));
    std::vector<std::pair<int, float>> drops;
    // Weak pointers keep the list honest: an ended drop reads as null, so a new drop placed at the
    // same address is not mistaken for a known one.
    std::vector<QorTWeakPointer<cEshBs04>> seen;
    for (int frame = 0; frame < 60; ++frame) {
        w.h.step();
        for (cEshBs04* d : w.shells(cEshBs04::kPoisonFall)) {
            bool known = false;
            for (auto& s : seen) known = known || s.get() == d;
            if (known) continue;
            seen.emplace_back(d);
            drops.emplace_back(frame, d->getPosition().x - kCx);
            EXPECT_NEAR(d->getPosition().y, kCy + 120.0f - 16.0f, 7.0f);
        }
    }
    // This must stop the test when drops are missing, because the loop below indexes up to
    // drops[13].
    ASSERT_EQ(drops.size(), 14u);
    for (int pair = 0; pair < 7; ++pair) {
        // Offsets run from 8 for the first pair to 8 + 32 * 6 = 200 for the last, inside the
        // arena's half width of 216. The left drop of a pair comes second in the list but in the
        // same frame.
        EXPECT_EQ(drops[2 * pair].second, 8.0f + 32.0f * pair) << pair;
        EXPECT_EQ(drops[2 * pair + 1].second, -(8.0f + 32.0f * pair)) << pair;
        EXPECT_EQ(drops[2 * pair + 1].first, drops[2 * pair].first);
        if (pair > 0) {
            EXPECT_EQ(drops[2 * pair].first - drops[2 * pair - 2].first, 4) << pair;
        }
    }
    EXPECT_EQ(drops[0].first, 10 + 4);
}

TEST(cEshBs04, PoisonShotWaitsAboveTheArenaAndOnlyTheStrayKindsLeaveWithTheScreen) {
    Bs04World w;
    QorTWeakPointer<cEshBs04> shot(make(cEshBs04::kPoisonShot, 1, 0));
    w.h.step(80);
    ASSERT_NE(shot.get(), nullptr);
    const float top = kCy + 120.0f;
    // The shot may come to rest a little past the line, by less than 6, and must then have no
    // vertical speed left.
    EXPECT_GE(shot->getPosition().y, top + 82.0f);
    EXPECT_LT(shot->getPosition().y, top + 82.0f + 6.0f);
    EXPECT_FALSE(shot->hasSpeed(QorObjMotion::kPositionY));

    struct Case {
        uint32_t kind;
        bool leaves;
    };
    for (const Case& c : {Case{cEshBs04::kSword, true}, Case{cEshBs04::kNeck, true}, Case{cEshBs04::kPoisonShot, true},
                          Case{cEshBs04::kTentacles, false}}) {
        QorTWeakPointer<cEshBs04> s(make(c.kind, 0, 0));
        w.h.step();
        // 400 above the top edge is far off the screen, so the two steps that follow are enough to
        // tell the kinds apart.
        s->setPosition(QorVec3(kCx, kCy + 120.0f + 400.0f, 0.0f));
        w.h.step(2);
        EXPECT_EQ(s.get() == nullptr, c.leaves) << c.kind;
    }
}

}  // namespace
