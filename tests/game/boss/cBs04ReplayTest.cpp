// Whole fights with the sea creature on normal and hard difficulty, the event's side scripted by
// state and the game random seeded, a player's attack landing on the head at a fixed rhythm: both
// forms fall, the fight ends with the boss gone, and two runs of one script give the same play.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/game/boss/Bs04World.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using Bs04::cBs04;

struct Replay {
    uint64_t hash = 0xcbf29ce484222325ull;
    std::vector<uint32_t> states;
    int firstForm = -1;
    int frames = 0;
    bool gone = false;

    void add(uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (value >> (8 * i)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }
    void add(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
};

Replay play(uint32_t hard) {
    Bs04World w(hard);
    setNextGameDraw(0x13579bdu);
    w.loadDeck();
    cBs04::SPtr boss = w.spawn();
    QorTWeakPointer<cBs04> alive(boss.get());
    cBossTestAttack::SPtr attack(new cBossTestAttack(6.0f));
    attack->setActive(false);
    w.h.addToLayer(attack.get(), 6);
    Replay r;
    w.state() = cBsWork::kStateAppear;
    bool battle = false;
    for (int frame = 0; frame < 12000 && alive.get() != nullptr; ++frame) {
        // The event opens the battle once the boss reports the gauge; the second form does it itself.
        if (w.state() == cBsWork::kStateAppeared && !battle) {
            w.state() = cBsWork::kStateBattle;
            battle = true;
        }
        cBs04* b = alive.get();
        attack->setPosition(b->getPosition() + QorVec3(0.0f, 16.0f, 0.0f));
        attack->setActive(battle && w.state() == cBsWork::kStateBattle && frame % 20 < 2);
        w.h.step();
        r.frames = frame;
        if ((b = alive.get()) == nullptr) break;
        if (b->secondForm != 0 && r.firstForm < 0) r.firstForm = frame;
        const QorVec3 p = b->getPosition();
        r.add(p.x);
        r.add(p.y);
        r.add(b->getHitParams()->life);
        r.add(w.state());
        r.add(static_cast<uint32_t>(b->nextAction));
        if (r.states.empty() || r.states.back() != w.state()) r.states.push_back(w.state());
        if (frame == 0) boss = nullptr;
    }
    r.gone = alive.get() == nullptr;
    w.h.clearLayers();
    return r;
}

TEST(cBs04Replay, BothFormsFallTheSameWayTwiceOnEachDifficulty) {
    for (uint32_t hard : {0u, 1u}) {
        const Replay a = play(hard);
        EXPECT_TRUE(a.gone) << hard;
        EXPECT_GT(a.firstForm, 0) << hard;
        EXPECT_EQ(a.states, (std::vector<uint32_t>{1, 2, 3, 6, 7, 16, 2, 6, 7, 16})) << hard;
        const Replay b = play(hard);
        EXPECT_EQ(a.hash, b.hash) << hard;
        EXPECT_EQ(a.frames, b.frames) << hard;
    }
}

}  // namespace
