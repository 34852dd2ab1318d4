// Boss 10 in its furnished room: the appearance waits for the exorcist's float and capture, and
// a whole seeded fight, the event's states scripted and a player's blows aimed at the open eyes
// and then at the heart, runs through both forms to the heart's death the same way twice.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/bs10/cBs10Eye.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/boss/bs10/cBs10RoomLinks.h"
#include "game/gimmick/GimmickCatalogue.h"
#include "tests/game/boss/BossTestFiles.h"
#include "tests/game/boss/Bs10World.h"

namespace {

using Bs10::cBs10Body;
using Bs10::cBs10Eye;

bool allyBusy(const QorTWeakPointer<cWork>& ally) { return ally && Bs10::roomLinks().isAllyBusy(*ally.get()); }

TEST(cBs10Room, AppearanceWaitsForTheExorcist) {
    Bs10World w;
    installGimmicks();
    cGimmickCatalogueLinks gimmickLinks;
    cBs10Body::SPtr body = w.spawn();
    Bs10World::Room room = w.furnish(*body);
    ASSERT_TRUE(room.ally);
    w.state() = cBsWork::kStateAppear;
    // Start, a wait of 60, then her float of 200 frames.
    int frames = 0;
    while (!allyBusy(room.ally) && frames < 200) {
        w.h.step();
        ++frames;
    }
    EXPECT_NEAR(frames, Bs10World::kFrames + 60, 3);
    const int toGlass = w.stepUntilState(2, 600);
    EXPECT_NEAR(toGlass, 200 + 60 + Bs10World::kFrames, 4);
    EXPECT_NEAR(room.ally->getPosition().y, Bs10World::kBodyY - 14.0f, 0.01f);
    w.h.step(20);
    EXPECT_EQ(room.ally->visible, 1);
    // Taken on 3: she blinks out over 60 frames before the glass closes.
    w.state() = 3;
    w.h.step(30);
    EXPECT_TRUE(allyBusy(room.ally));
    EXPECT_NE(body->getObjSeqLabel(cBs10Body::kPartBody), hashName("Demo_glassclose"));
    ASSERT_GT(w.stepUntilLabel(*body, cBs10Body::kPartBody, "Demo_glassclose", 60), 0);
    EXPECT_EQ(room.ally->visible, 0);
    EXPECT_FALSE(allyBusy(room.ally));
    body = nullptr;
}

struct Replay : cReplayHash {
    std::vector<uint32_t> states;
    std::set<uint8_t> phases;
    int frames = 0;
    int eyesKilled = 0;
    bool heartDied = false;
    bool scaffoldsGone = false;
};

// The script: the event's states, and a blow of 12 for 2 of every 20 frames on the first open
// eye, or once the eyes are gone for 2 of every 90 frames on the heart when it takes hits.
Replay play(uint32_t seed) {
    Bs10World w(seed);
    installGimmicks();
    cGimmickCatalogueLinks gimmickLinks;
    w.h.links.lifeOrder.player[0] = 0;
    w.h.links.lifeOrder.count = 1;
    cBs10Body::SPtr body = w.spawn();
    Bs10World::Room room = w.furnish(*body);
    cBossTestAttack::SPtr attack(new cBossTestAttack(12.0f));
    attack->setActive(false);
    w.h.addToLayer(attack.get(), 6);
    Replay r;
    std::set<const cBs10Eye*> dead;
    w.state() = cBsWork::kStateAppear;
    for (int frame = 0; frame < 20000; ++frame) {
        if (w.state() == 2) w.state() = 3;
        if (w.state() == cBsWork::kStateAppeared) w.state() = cBsWork::kStateBattle;
        const cHitWork* target = nullptr;
        QorVec3 aim;
        for (const auto& t : body->childList()) {
            auto* eye = dynamic_cast<cBs10Eye*>(t.get());
            if (eye == nullptr) continue;
            if (eye->getHitParams()->life <= 0.0f) dead.insert(eye);
            if (target == nullptr && (eye->hits().flags & cHitWork::kHitActive) != 0 && eye->getHitParams()->life > 0.0f)
            {
                target = eye;
                aim = eye->getPosition();
            }
        }
        // The heart rides in the body's chest.
        if (target == nullptr && body->heart && (body->heart->hits().flags & cHitWork::kHitActive) != 0) {
            target = body->heart.get();
            aim = body->getPosition() + QorVec3(0.0f, 40.0f, 0.0f);
        }
        if (target != nullptr) attack->setPosition(aim);
        const int every = target == body->heart.get() ? 90 : 20;
        attack->setActive(target != nullptr && frame % every < 2);
        w.h.step();
        r.frames = frame;
        r.phases.insert(body->attackPhase);
        r.add(body->getHitParams()->life);
        r.add(body->getPosition().y);
        r.add(static_cast<uint32_t>(body->childList().size()));
        r.add(w.state());
        if (r.states.empty() || r.states.back() != w.state()) r.states.push_back(w.state());
        if (body->getHitParams()->life <= 0.0f) {
            r.heartDied = true;
            break;
        }
    }
    r.eyesKilled = static_cast<int>(dead.size());
    r.scaffoldsGone = !room.right && !room.left;
    attack = nullptr;
    body = nullptr;
    w.h.clearLayers();
    return r;
}

TEST(cBs10Replay, TheFightRunsToTheHeartsDeathTheSameWayTwice) {
    const Replay first = play(10);
    const Replay second = play(10);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.frames, second.frames);
    ASSERT_TRUE(first.heartDied) << first.frames;
    EXPECT_EQ(first.eyesKilled, 6);
    EXPECT_TRUE(first.scaffoldsGone);
    // Both forms' attacks ran.
    for (uint8_t phase : {cBs10Body::kPhaseJavelin, cBs10Body::kPhaseHoming, cBs10Body::kPhaseFormChange,
                          cBs10Body::kPhaseSplitLaser, cBs10Body::kPhasePillar})
        EXPECT_EQ(first.phases.count(phase), 1u) << int(phase);
    const std::vector<uint32_t> states = {1, 2, 3, 6, 7};
    ASSERT_GE(first.states.size(), states.size());
    for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(first.states[i], states[i]) << i;
}

}  // namespace
