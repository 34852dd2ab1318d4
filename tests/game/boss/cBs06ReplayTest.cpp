// Whole fights with the pharaoh on both difficulties, the event's states scripted, a player's
// blow on its body and the game random seeded: the fight runs through its missile sets, its
// laser and its spider waves to its end the same way twice.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/bs06/cEmBs06MissileAllCtrl.h"
#include "game/boss/bs06/cEmBs06MissileCtrl.h"
#include "game/boss/bs06/cEshBs06Spider.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/game/boss/Bs06World.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using Bs06::cBs06;

// Plays the whole fight twice on each difficulty and compares the two runs. playBs06 builds a
// fresh world, seeds the draw, and steps frame by frame, feeding life, x position, event state and
// missile states into the hash this record inherits. Events are counted beside the hash, because
// two equal hashes show only that the runs agree, not that the fight went through its phases.
// Spiders and scores are filled in after the loop, before the layers are cleared.
struct Bs06Replay : cReplayHash {
    std::vector<uint32_t> states;
    int lasers = 0;
    int moves = 0;
    int saucers = 0;
    int missilesUp = 0;
    size_t spiders = 0;
    std::vector<uint32_t> scores;
    int frames = 0;
    bool ended = false;
};

Bs06Replay playBs06(uint32_t hard) {
    Bs06World w(hard);
    setNextGameDraw(0x2468aceu);
    w.loadFloor();
    w.h.links.player[0].registered = true;
    w.h.links.player[0].position = QorVec3(8326, 2208, 0);
    w.h.links.player[0].center = QorVec3(8326, 2230, 0);
    w.h.links.lifeOrder = {{0, 0}, 1};
    cBs06::SPtr boss = w.spawn();
    // The strong pointer is dropped right after this, since holding it would keep the boss object
    // alive and the null checks in the loop could not see it go.
    QorTWeakPointer<cBs06> watch(boss);
    boss = nullptr;
    cBossTestAttack::SPtr attack(new cBossTestAttack(3.0f));
    attack->setActive(false);
    w.h.addToLayer(attack.get(), 6);
    Bs06Replay r;
    std::vector<QorTWeakPointer<Bs06::cEshBs06Spider>> spiders;
    uint32_t lastLabel = 0;
    bool wasUp = false;
    w.state() = cBsWork::kStateAppear;
    for (int frame = 0; frame < 20000; ++frame) {
        cBs06* b = watch.get();
        if (b == nullptr || b->hasEnded()) {
            r.ended = true;
            break;
        }
        if (w.state() == cBsWork::kStateAppeared) w.state() = cBsWork::kStateBattle;
        const QorVec3 p = b->getPosition();
        attack->setPosition(QorVec3(p.x, p.y + 16.0f, p.z));
        // The blow is live for two frames in forty: on at frames 80 and 81, off from 82 to 119.
        attack->setActive(w.state() == cBsWork::kStateBattle && frame % 40 < 2);
        w.h.step();
        r.frames = frame;
        // The step may have destroyed the boss, so the pointer taken before it must not be used
        // again; the next pass then records the end.
        if ((b = watch.get()) == nullptr) continue;
        r.add(b->getHitParams()->life);
        r.add(b->getPosition().x);
        r.add(w.state());
        const uint32_t label = b->getObjSeqLabel(0);
        // Only a change of pose counts, so a pose that stays up for many frames adds one.
        if (label != lastLabel) {
            r.lasers += label == hashName("laser_body_start") ? 1 : 0;
            r.moves += label == hashName("move") ? 1 : 0;
            r.saucers += label == hashName("saucershot") ? 1 : 0;
            lastLabel = label;
        }
        if (const Bs06::cEmBs06MissileAllCtrl* set = b->missileCtrl.get()) {
            const bool up = (set->stateFlags & Bs06::cEmBs06MissileAllCtrl::kAllUp) != 0;
            r.missilesUp += up && !wasUp ? 1 : 0;
            wasUp = up;
            for (int32_t n = 0; n < 7; ++n) {
                const Bs06::cEmBs06MissileCtrl* m = set->missile(n);
                // The offset keeps an empty slot apart from a missile in state 0, which enters the
                // hash as 2.
                r.add(static_cast<uint32_t>(m != nullptr ? m->missileState + 2 : 0));
            }
        }
        for (Bs06::cEshBs06Spider* s : w.inLayer<Bs06::cEshBs06Spider>(14)) {
            bool known = false;
            for (const auto& k : spiders) known = known || k.get() == s;
            if (!known) spiders.emplace_back(s);
        }
        if (r.states.empty() || r.states.back() != w.state()) r.states.push_back(w.state());
    }
    r.spiders = spiders.size();
    r.scores = w.h.links.slot.scores;
    w.h.clearLayers();
    return r;
}

TEST(cBs06Replay, TheFightRunsThroughItsMissilesLaserAndSpidersTheSameWayTwice) {
    for (uint32_t hard : {0u, 1u}) {
        const Bs06Replay first = playBs06(hard);
        const Bs06Replay second = playBs06(hard);
        EXPECT_EQ(first.hash, second.hash) << hard;
        EXPECT_TRUE(first.ended) << hard << " after " << first.frames;
        EXPECT_EQ(first.states, (std::vector<uint32_t>{1, 2, 6, 7, 8, 15, 16})) << hard;
        EXPECT_GE(first.missilesUp, 1) << hard;
        // Ties the two counters together: one laser for each time the set became complete.
        EXPECT_EQ(first.lasers, first.missilesUp) << hard;
        EXPECT_GE(first.moves, 2) << hard;
        EXPECT_GE(first.saucers, 2) << hard;
        EXPECT_EQ(first.spiders, 70u) << hard;
        EXPECT_EQ(first.scores, (std::vector<uint32_t>{4500})) << hard;
    }
}

}  // namespace
