// Whole fights with the flyer on both difficulties, the event's states scripted, the game random
// seeded and a player's blow on the flyer now and then: the fight runs through its cycles, its
// camel rings and legions to its fall and the pillar, the same way twice.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "game/boss/bs07/cBs07.h"
#include "game/boss/bs07/cEshBs07Camel.h"
#include "game/boss/bs07/cEshBs07Region.h"
#include "game/boss/bs07/cEshBs07_PillarOfFire.h"
#include "tests/game/boss/Bs07World.h"
#include "tests/game/boss/BossTestFiles.h"

namespace {

using Bs07::cBs07;

struct Replay : cReplayHash {
    std::vector<uint32_t> states;
    std::set<int32_t> colours;
    std::set<int32_t> directions;
    size_t mostCamels = 0;
    size_t mostLegion = 0;
    bool pillar = false;
    std::vector<uint32_t> scores;
    bool ended = false;
};

template <class T>
size_t count(Bs07World& w) {
    size_t n = 0;
    for (QorTaskNode* task : w.h.tasksOf(14))
        if (auto* s = dynamic_cast<T*>(task); s != nullptr && !s->endRequested) ++n;
    return n;
}

// The event's answers: 1 to begin, 2 once the camera is on the silhouette, 1 after each 3, 7
// after 6. The blow lands for 2 of every 90 frames once the battle runs.
Replay play(uint32_t hard) {
    Bs07World w(hard, 0x2468ace1u);
    cBs07::SPtr boss = w.spawn();
    QorTWeakPointer<cBs07> watch(boss);
    boss = nullptr;
    cBossTestAttack::SPtr blow(new cBossTestAttack(8.0f));
    blow->setActive(false);
    w.h.addToLayer(blow.get(), 6);
    Replay r;
    w.state() = cBsWork::kStateAppear;
    uint32_t answered = 0;
    int sinceAppear = 0;
    for (int frame = 0; frame < 20000; ++frame) {
        cBs07* b = watch.get();
        if (b == nullptr || b->endRequested) {
            r.ended = true;
            break;
        }
        const uint32_t state = w.state();
        if (state == cBsWork::kStateAppear && answered == 0 && ++sinceAppear > 3) {
            w.state() = 2;
            answered = 1;
        } else if (state == 3) {
            w.state() = 1;
        } else if (state == cBsWork::kStateAppeared) {
            w.state() = cBsWork::kStateBattle;
        }
        blow->setPosition(b->getPosition() + QorVec3(0.0f, 48.0f, 0.0f));
        blow->setActive(w.state() == cBsWork::kStateBattle && frame % 90 < 2);
        w.h.step();
        if ((b = watch.get()) == nullptr) continue;
        r.add(b->getPosition().x);
        r.add(b->getPosition().y);
        r.add(b->getHitParams()->life);
        r.add(b->flags);
        r.add(w.state());
        if (b->colour != 3) r.colours.insert(b->colour);
        if (b->direction != 4) r.directions.insert(b->direction);
        r.mostCamels = std::max(r.mostCamels, count<Bs07::cEshBs07Camel>(w));
        r.mostLegion = std::max(r.mostLegion, count<Bs07::cEshBs07Region>(w));
        r.pillar = r.pillar || count<Bs07::cEshBs07_PillarOfFire>(w) > 0;
        if (r.states.empty() || r.states.back() != w.state()) r.states.push_back(w.state());
    }
    r.scores = w.h.links.slot.scores;
    w.h.clearLayers();
    return r;
}

TEST(cBs07Replay, TheFightRunsToItsEndTheSameWayTwice) {
    for (uint32_t hard : {0u, 1u}) {
        const Replay first = play(hard);
        const Replay second = play(hard);
        EXPECT_EQ(first.hash, second.hash) << hard;
        EXPECT_TRUE(first.ended) << hard;
        EXPECT_EQ(first.states, (std::vector<uint32_t>{1, 2, 3, 1, 3, 1, 6, 7, 8, 9, 10, 11, 12, 16})) << hard;
        EXPECT_GE(first.colours.size(), 2u) << hard;
        EXPECT_GE(first.directions.size(), 2u) << hard;
        EXPECT_GE(first.mostCamels, hard != 0 ? 20u : 10u) << hard;
        EXPECT_GE(first.mostLegion, 10u) << hard;
        EXPECT_TRUE(first.pillar) << hard;
        EXPECT_EQ(first.scores, (std::vector<uint32_t>{4500})) << hard;
    }
}

}  // namespace
