// Two runs of the same script give the same play: positions, life and score hashed per frame.
#include <gtest/gtest.h>

#include <cstring>

#include "game/boss/bs00/cBs00Test.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "tests/game/boss/Bs01World.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

class cFrameHash {
public:
    void add(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    void add(uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    void add(const cHitWork* work) {
        if (work == nullptr) return add(0u);
        const QorVec3 p = work->getPosition();
        add(p.x);
        add(p.y);
        add(work->getHitParams()->life);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The event's side is scripted by frame: appearance, howl and fight cues, and an attack that
// the script holds on the boss's head every 40 frames once the fight runs.
uint64_t replayWyvern() {
    Bs01World w;
    setNextGameDraw(0x1234567u);
    w.h.setCamera(QorVec3(12100.0f, 2520.0f, 0.0f));
    Bs01::cBs01::SPtr boss = w.spawn();
    cBossTestAttack::SPtr attack(new cBossTestAttack(6.0f));
    attack->setActive(false);
    w.h.addToLayer(attack.get(), 6);
    cFrameHash hash;
    w.state() = 1;
    for (int frame = 0; frame < 1400; ++frame) {
        if (w.state() == 2) w.state() = 3;
        if (w.state() == 6) w.state() = 7;
        if (boss->head.get() != nullptr) {
            QorVec3 head;
            boss->getHeadPosition(&head);
            attack->setPosition(boss->getPosition() + head);
        }
        attack->setActive(w.state() == 7 && frame % 40 < 2);
        w.h.step();
        hash.add(boss.get());
        hash.add(boss->head.get());
        hash.add(boss->tail.get());
        hash.add(w.state());
        for (uint32_t score : w.h.links.slot.scores) hash.add(score);
    }
    w.h.clearLayers();
    return hash.value();
}

TEST(BossReplay, TwoRunsOfTheWyvernGiveOneHash) { EXPECT_EQ(replayWyvern(), replayWyvern()); }

}  // namespace
