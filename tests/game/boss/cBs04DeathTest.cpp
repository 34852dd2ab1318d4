// Boss 04's two deaths: the first (once, however often the empty life is hit) with its larvae,
// broken deck and second form; the second with the cleared arena, the shattered deck, the sword
// by episode and flag, the bleeding sink and the end of the fight.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/boss/bs04/Bs04Labels.h"
#include "game/boss/bs04/cBs04.h"
#include "game/boss/bs04/cEshBs04.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "tests/game/boss/Bs04World.h"

namespace {

using Bs04::cBs04;

void kill(cBs04& boss) {
    DamageInfo hit;
    hit.damage = boss.getHitParams()->life;
    boss.onDamage(hit);
}

int32_t deckColumn(int d) { return static_cast<int32_t>(std::trunc(cBs04::kStartX / 16.0f + d)); }
int32_t deckRow(int k) { return static_cast<int32_t>(std::trunc(Bs04World::kCameraY / 16.0f - k)); }

// Shells of a kind created over the frames, each counted once.
class cShellCounter {
public:
    explicit cShellCounter(uint32_t kind) : kind_(kind) {}
    void look(Bs04World& w) {
        for (cEshBs04* s : w.shells(kind_)) {
            bool known = false;
            for (const auto& k : seen_) known = known || k.get() == s;
            if (!known) seen_.emplace_back(s);
        }
    }
    size_t count() const { return seen_.size(); }

private:
    uint32_t kind_;
    std::vector<QorTWeakPointer<cEshBs04>> seen_;
};

struct Fight {
    explicit Fight(uint32_t hard = 0) : w(hard) {
        w.loadDeck();
        boss = w.spawn();
    }
    // Through the appearance and the first death into the second form; the battle states the boss
    // set during the first death.
    std::vector<uint32_t> toSecondForm() {
        std::vector<uint32_t> states;
        if (w.toBattle(*boss) < 0) return states;
        kill(*boss);
        states.push_back(w.state());
        for (int i = 0; i < 3000 && boss->secondForm == 0; ++i) {
            w.h.step();
            if (w.state() != states.back()) states.push_back(w.state());
        }
        return states;
    }
    Bs04World w;
    cBs04::SPtr boss;
};

TEST(cBs04Death, FirstDeathStartsOnceBleedsTheLarvaeAndBringsTheSecondForm) {
    Fight f;
    ASSERT_GT(f.w.toBattle(*f.boss), 0);
    f.boss->switchAction<&cBs04::coActWave>(f.boss.get());
    f.w.h.step(150);
    std::vector<QorTWeakPointer<cHitWork>> larvae(f.boss->larvae.begin(), f.boss->larvae.end());
    const float dx[] = {168.0f, -168.0f, 40.0f, -40.0f};
    for (int k = 0; k < 4; ++k) {
        ASSERT_NE(larvae[k].get(), nullptr) << k;
        EXPECT_EQ(larvae[k]->getPosition().x, cBs04::kStartX + dx[k]) << k;
    }

    kill(*f.boss);
    cShellCounter blood(cEshBs04::kBlood);
    std::vector<uint32_t> states{f.w.state()};
    int wobble = -1;
    for (int i = 0; i < 3000 && f.boss->secondForm == 0; ++i) {
        // The empty life still takes hits, and every one of them answers nothing.
        if (i % 50 == 10 && f.boss->getHitParams()->life == 0.0f) kill(*f.boss);
        f.w.h.step();
        blood.look(f.w);
        if (wobble < 0 && f.boss->getObjSeqLabel(Bs04Label::kPartBody) == Bs04Label::kDead1Wobble.word) wobble = i;
        if (f.w.state() != states.back()) states.push_back(f.w.state());
    }
    EXPECT_EQ(wobble, 1);
    EXPECT_EQ(states, (std::vector<uint32_t>{cBsWork::kStateBattle, 16, 2, 6, 7}));
    EXPECT_EQ(blood.count(), 4u);
    for (auto& larva : larvae) EXPECT_EQ(larva.get(), nullptr);

    QorScroll* deck = f.w.h.scroll();
    for (int d : {0, 3, -3, 6, -9, 12, -14}) {
        EXPECT_EQ(deck->getChip(0, deckColumn(d), deckRow(6)), 80u) << d;
        EXPECT_EQ(deck->getChip(0, deckColumn(d), deckRow(5)), 81u) << d;
    }
    EXPECT_EQ(deck->getChip(0, deckColumn(4), deckRow(6)), 0u);

    EXPECT_EQ(f.boss->getHitParams()->life, 144.0f);
    EXPECT_EQ(f.boss->getHitParams()->damageEnabled, 1);
    EXPECT_EQ(f.boss->getFrozenRenderPass(), 7);
    EXPECT_NE(f.boss->getObjSeq(Bs04Label::kPartBack), nullptr);
    EXPECT_EQ(f.boss->movement().centerOffset.y, 0.0f);
    EXPECT_EQ(f.boss->skipWaterShot, 0);

    // The second form on normal difficulty: move, filth shot, filth rain, wave.
    std::vector<int> trace{f.boss->nextAction};
    for (int i = 0; i < 4000 && trace.size() < 5; ++i) {
        f.w.h.step();
        if (f.boss->nextAction != trace.back()) trace.push_back(f.boss->nextAction);
    }
    EXPECT_EQ(trace, (std::vector<int>{0, 4, 5, 2, 0}));
}

TEST(cBs04Death, HardSecondFormAlternatesItsVariants) {
    Fight f(1);
    ASSERT_FALSE(f.toSecondForm().empty());
    // Every wave flips the pair toggle; a new random choice comes each time it is clear.
    std::vector<int> trace{f.boss->nextAction};
    for (int i = 0; i < 12000 && trace.size() < 16; ++i) {
        f.w.h.step();
        if (f.boss->nextAction != trace.back()) trace.push_back(f.boss->nextAction);
    }
    // Split into rounds that each start with the move.
    std::vector<bool> rains;
    for (size_t i = 1; i + 1 < trace.size(); ++i)
        if (trace[i] == cBs04::kActionPoison) rains.push_back(trace[i + 1] == cBs04::kActionPoisonHit);
    ASSERT_GE(rains.size(), 4u);
    for (size_t pair = 0; pair + 1 < rains.size(); pair += 2) EXPECT_NE(rains[pair], rains[pair + 1]) << pair;
}

TEST(cBs04Death, HardSecondFormWaveTurnsTheLiveFilthIntoARain) {
    for (uint8_t rainFirst : {uint8_t{0}, uint8_t{1}}) {
        Fight f(1);
        ASSERT_FALSE(f.toSecondForm().empty());
        f.boss->switchAction<&cBs04::coActPoison>(f.boss.get());
        f.boss->motion.stopPositionMoves();
        f.w.h.step(100);
        std::vector<QorTWeakPointer<cEshBs04>> filth(f.boss->filthShells.begin(), f.boss->filthShells.end());
        f.boss->filthRainFirst = rainFirst;
        f.boss->switchAction<&cBs04::coActWave>(f.boss.get());
        f.w.h.step(100);
        // Only with the rain coming after the wave do the shells leave for it.
        int live = 0;
        for (auto& s : filth) live += s.get() != nullptr ? 1 : 0;
        EXPECT_EQ(live, rainFirst != 0 ? 14 : 0) << int(rainFirst);
        EXPECT_EQ(f.boss->waveRain.get() != nullptr, rainFirst == 0) << int(rainFirst);
        if (cEshBs04* rain = f.boss->waveRain.get()) {
            EXPECT_EQ(rain->variantWord(), 32u);
            EXPECT_EQ(rain->option(), 18u);
        }
    }
}

TEST(cBs04Death, FinalDeathClearsTheArenaShattersTheDeckAndEnds) {
    struct Case {
        uint32_t episode;
        bool swordTaken;
        bool sword;
    };
    for (const Case& c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}}) {
        Fight f;
        f.w.h.links.slot.episode = c.episode;
        if (c.swordTaken) f.w.h.links.slot.setFlag(96);
        ASSERT_FALSE(f.toSecondForm().empty());
        f.boss->switchAction<&cBs04::coActPoison>(f.boss.get());
        f.boss->motion.stopPositionMoves();
        f.w.h.step(130);
        std::vector<QorTWeakPointer<cEshBs04>> filth(f.boss->filthShells.begin(), f.boss->filthShells.end());
        for (auto& s : filth) ASSERT_NE(s.get(), nullptr);
        // One icicle left hanging: it breaks into its own debris.
        QorTWeakPointer<cEshBs04> icicle = f.boss->icicles[5];
        ASSERT_NE(icicle.get(), nullptr);
        for (uint32_t i = 0; i < cBs04::kIcicleCount; ++i)
            if (i != 5) f.boss->icicles[i] = {};

        kill(*f.boss);
        f.w.h.step(3);
        for (auto& s : filth) EXPECT_EQ(s.get(), nullptr);
        EXPECT_EQ(icicle.get(), nullptr);
        int bursts = 0;
        for (QorTaskNode* task : f.w.h.tasksOf(cEshBs04::kShellLayer))
            if (dynamic_cast<EffBrokenPiece::cManager*>(task) != nullptr) ++bursts;
        EXPECT_EQ(bursts, 21);
        QorScroll* deck = f.w.h.scroll();
        for (int d : {0, 2, -7, 13}) {
            EXPECT_EQ(deck->getChip(0, deckColumn(d), deckRow(7)), 5696u) << d;
            EXPECT_EQ(deck->getChip(0, deckColumn(d), deckRow(6)), 800u) << d;
            EXPECT_EQ(deck->getChip(0, deckColumn(d), deckRow(5)), 5756u) << d;
        }

        cShellCounter swords(cEshBs04::kSword);
        cShellCounter blood(cEshBs04::kBlood);
        int dead = -1;
        for (int i = 0; i < 800 && dead < 0; ++i) {
            f.w.h.step();
            swords.look(f.w);
            blood.look(f.w);
            if (f.w.state() == cBsWork::kStateDead) dead = i;
        }
        EXPECT_EQ(swords.count(), c.sword ? 1u : 0u);
        // The sinking: 301 counts after the pose's 90 frames and the sword's 150.
        EXPECT_EQ(dead, 88 + (c.sword ? 150 : 0) + 301);
        // Blood at count 0, every 4 to 150, every 3 to 225, every 2 to 262, then every count.
        EXPECT_EQ(blood.count(), 1u + 37u + 25u + 19u + 38u);
        ASSERT_FALSE(f.w.h.links.slot.scores.empty());
        EXPECT_EQ(f.w.h.links.slot.scores.back(), 4000u);
        QorTWeakPointer<cBs04> gone(f.boss.get());
        f.boss = nullptr;
        f.w.h.step(110);
        EXPECT_EQ(gone.get(), nullptr);
    }
}

}  // namespace
