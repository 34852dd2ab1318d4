// Whole fights with the lava dragon on both difficulties, the event's states scripted and the
// game random seeded: the fight runs through every attack to its end the same way twice. And
// the freeze: the chains stop with their links drawn, the head shows its frozen faces, and all
// resume where they stood.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "tests/game/boss/Bs05World.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/support/game/GameRandomControl.h"

namespace {

using Bs05::cBs05;

struct Replay : cReplayHash {
    std::vector<uint32_t> states;
    std::set<int32_t> actions;
    std::vector<uint32_t> scores;
    int frames = 0;
    bool ended = false;
};

// The script: the event's states, and a player's blow on the head for 2 of every 40 frames
// while the head is on screen.
Replay play(uint32_t hard) {
    Bs05World w(hard);
    setNextGameDraw(0x13579bdu);
    w.loadFloor();
    w.h.links.player[0].registered = true;
    w.h.links.player[0].position = QorVec3(9192, 280, 0);
    w.h.links.player[0].center = QorVec3(9192, 300, 0);
    w.h.links.lifeOrder = {{0, 0}, 1};
    cBs05::SPtr boss = w.spawn();
    QorTWeakPointer<cBs05> watch(boss);
    boss = nullptr;
    cBossTestAttack::SPtr attack(new cBossTestAttack(6.0f));
    attack->setActive(false);
    w.h.addToLayer(attack.get(), 6);
    Replay r;
    w.state() = cBsWork::kStateAppear;
    for (int frame = 0; frame < 30000; ++frame) {
        cBs05* b = watch.get();
        if (b == nullptr || b->hasEnded()) {
            r.ended = true;
            break;
        }
        if (w.state() == cBsWork::kStateAppeared) w.state() = cBsWork::kStateBattle;
        bool headShown = false;
        for (const auto& c : b->chains) {
            if (auto head = c->findHead(); head && head->node != nullptr && head->node->visible != 0) {
                attack->setPosition(b->getPosition() + head->getPosition());
                headShown = true;
            }
        }
        attack->setActive(w.state() >= cBsWork::kStateBattle && headShown && frame % 40 < 2);
        w.h.step();
        r.frames = frame;
        if (watch.get() == nullptr) continue;
        r.add(watch.get()->getHitParams()->life);
        r.add(static_cast<uint32_t>(watch.get()->chains.size()));
        for (const auto& c : watch.get()->chains) r.add(c->leadDistance());
        r.add(w.state());
        if (watch.get()->lastAction >= 0) r.actions.insert(watch.get()->lastAction);
        if (r.states.empty() || r.states.back() != w.state()) r.states.push_back(w.state());
    }
    r.scores = w.h.links.slot.scores;
    w.h.clearLayers();
    return r;
}

TEST(cBs05Replay, TheFightRunsToItsEndTheSameWayTwice) {
    for (uint32_t hard : {0u, 1u}) {
        const Replay first = play(hard);
        const Replay second = play(hard);
        EXPECT_EQ(first.hash, second.hash) << hard;
        EXPECT_TRUE(first.ended) << hard << " after " << first.frames;
        EXPECT_EQ(first.states, (std::vector<uint32_t>{1, 6, 7, 8, 16})) << hard;
        EXPECT_EQ(first.actions.count(5), 1u) << hard;
        EXPECT_GE(first.actions.size(), 3u) << hard;
        EXPECT_EQ(first.scores, (std::vector<uint32_t>{4000})) << hard;
    }
}

TEST(cBs05Replay, FreezeStopsTheChainsAndResumesThem) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    cBs05::ChainSlot slot;
    boss->setChainsMove(slot, 2, 0, 0, true);
    slot->setPartsAction(Bs05::kMaskAll, Bs05::kActStay);
    w.h.step(150);
    cBs05::cPartsSeq::SPtr head = slot->findHead();
    ASSERT_TRUE(head);
    const uint32_t moving = head->currentLabel();
    boss->onFreezeStart();
    const float held = slot->leadDistance();
    w.h.step(30);
    EXPECT_EQ(slot->leadDistance(), held);
    int shown = 0;
    for (const auto& p : slot->parts) shown += p->node != nullptr && p->node->visible != 0 ? 1 : 0;
    EXPECT_GT(shown, 10);
    const std::string suffix = Bs05::partDirectionSuffix(0, head->directionIndex);
    EXPECT_EQ(head->currentLabel(), hashName(("head_Stay_frozen_00" + suffix).c_str()));
    boss->onFreezeBlink();
    EXPECT_EQ(head->currentLabel(), hashName(("head_Stay_frozen_01" + suffix).c_str()));
    boss->onFreezeEnd();
    EXPECT_EQ(head->currentLabel(), moving);
    w.h.step();
    EXPECT_GT(slot->leadDistance(), held);
    EXPECT_LT(slot->leadDistance(), held + 7.0f);
}

// The ice of a freeze hangs below the boss, which keeps it at its head's offset (the origin while
// the head is hidden): the shards of a blow on the frozen boss fly from there, not from the
// room's origin.
TEST(cBs05Replay, TheIceOfAFreezeHangsBelowTheBossAtItsHead) {
    Bs05World w;
    cBs05::SPtr boss = w.spawn();
    cBs05::ChainSlot slot;
    boss->setChainsMove(slot, 2, 0, 0, true);
    slot->setPartsAction(Bs05::kMaskAll, Bs05::kActStay);
    w.h.step(150);
    boss->startFreeze(0, 0);
    w.h.step(2);
    QorTWeakPointer<cWork> ice;
    boss->getFrozenBody(ice);
    ASSERT_NE(ice.get(), nullptr);
    QorVec3 icePlace, bossPlace;
    getPlaceBelowCamera(icePlace, *ice.get());
    getPlaceBelowCamera(bossPlace, *boss);
    EXPECT_NEAR(icePlace.x, bossPlace.x + boss->movement().centerOffset.x, 1.0f);
    EXPECT_NEAR(icePlace.y, bossPlace.y + boss->movement().centerOffset.y, 1.0f);
}

}  // namespace
