// Boss 10's attacks, frame by frame from the start of the battle: the javelins, the eyes with
// their firing order and homing shells, the form change, the split laser and the pillars.
#include "game/boss/bs10/cBs10.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/QorRand.h"
#include "game/boss/bs10/cBs10Eye.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/boss/bs10/cEshBs10.h"
#include "tests/game/boss/Bs10World.h"

namespace {

using Bs10::cBs10Body;
using Bs10::cBs10Eye;
using Bs10::cEshBs10;

template <class T>
std::vector<T*> worksOf(Bs10World& w, int32_t layer) {
    std::vector<T*> out;
    for (QorTaskNode* t : w.h.tasksOf(layer))
        if (T* work = dynamic_cast<T*>(t)) out.push_back(work);
    return out;
}

std::vector<cBs10Eye*> eyesOf(cBs10Body& body) {
    std::vector<cBs10Eye*> out;
    for (const auto& t : body.childList())
        if (auto* eye = dynamic_cast<cBs10Eye*>(t.get())) out.push_back(eye);
    return out;
}

std::vector<cEshBs10*> shellsOf(Bs10World& w, int32_t kind) {
    std::vector<cEshBs10*> out;
    for (cEshBs10* s : worksOf<cEshBs10>(w, cEshBs10::kShellLayer))
        if (s->kind == kind) out.push_back(s);
    return out;
}

// The order is a permutation of the six eyes whose first is never the excluded one; with
// nothing to exclude eye 5 never comes first, and an excluded eye x < 5 leaves eye 4 out of the
// first place as well.
TEST(Bs10EyeOrder, FirstPlaceRule) {
    QorRand::game().setState(7u, 362436069u, 521288629u, 88675123u);
    for (uint8_t excluded = 0; excluded <= 5; ++excluded) {
        std::set<uint8_t> firsts;
        for (int run = 0; run < 300; ++run) {
            uint8_t order[6];
            Bs10::makeBs10EyeOrder(order, excluded);
            std::vector<uint8_t> sorted(order, order + 6);
            std::sort(sorted.begin(), sorted.end());
            ASSERT_EQ(sorted, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}));
            firsts.insert(order[0]);
        }
        EXPECT_EQ(firsts.count(excluded), 0u) << int(excluded);
        if (excluded < 5) {
            EXPECT_EQ(firsts.count(4), 0u) << int(excluded);
            EXPECT_EQ(firsts.size(), excluded == 4 ? 4u : 4u) << int(excluded);
        } else {
            EXPECT_EQ(firsts.size(), 5u);
        }
    }
}

struct Fight {
    Bs10World w{88};
    cBs10Body::SPtr body;
    Fight() {
        body = w.spawn();
        w.h.links.lifeOrder.player[0] = 0;
        w.h.links.lifeOrder.count = 1;
    }
    // Steps until the body's attack phase is the given one.
    int stepUntilPhase(uint8_t phase, int frames) {
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (body->attackPhase == phase) return i;
        }
        return -1;
    }
};

// The javelins fall at x +- 40 and +- 104 from the top of the view; the eyes follow after the
// first landing, spikefall end, the stay and 120 frames.
TEST(cBs10Attacks, JavelinsThenEyes) {
    Fight f;
    ASSERT_TRUE(f.w.toBattle());
    f.w.h.step(120);
    const std::vector<cEshBs10*> javelins = shellsOf(f.w, cEshBs10::kJavelin);
    ASSERT_EQ(javelins.size(), 4u);
    std::vector<float> xs;
    for (const cEshBs10* j : javelins) xs.push_back(j->getPosition().x - Bs10World::kBodyX);
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-104.0f, -40.0f, 40.0f, 104.0f}));
    EXPECT_EQ(f.body->getObjSeqLabel(cBs10Body::kPartBody), hashName("spikefall"));
    ASSERT_GT(f.stepUntilPhase(cBs10Body::kPhaseHoming, 600), 0);
    EXPECT_GE(f.body->landedJavelinCount, 1);
    const std::vector<cBs10Eye*> eyes = eyesOf(*f.body);
    ASSERT_EQ(eyes.size(), 6u);
    const float places[6][3] = {{-104, 56, 120}, {104, 56, -120}, {-144, 0, 100},
                                {144, 0, -100},  {-156, -68, 80}, {156, -68, -80}};
    for (const cBs10Eye* eye : eyes) {
        const int i = eye->createWord0;
        EXPECT_EQ(eye->getPosition().x - Bs10World::kBodyX, places[i][0]) << i;
        EXPECT_EQ(eye->getPosition().y - Bs10World::kBodyY, places[i][1]) << i;
        EXPECT_EQ(eye->shotAngle, places[i][2]) << i;
        EXPECT_EQ(eye->hits().flags & cHitWork::kHitActive, 0) << i;
    }
    f.w.h.step(Bs10World::kFrames + 4);
    for (const cBs10Eye* eye : eyes) EXPECT_NE(eye->hits().flags & cHitWork::kHitActive, 0);
    // One eye shot every 120 frames, each a homing shell after its omen and a pause of 60.
    int shellsSeen = 0;
    std::set<cEshBs10*> seen;
    for (int i = 0; i < 120 * 3 + 80; ++i) {
        f.w.h.step();
        for (cEshBs10* s : shellsOf(f.w, cEshBs10::kHoming)) seen.insert(s);
    }
    shellsSeen = static_cast<int>(seen.size());
    EXPECT_EQ(shellsSeen, 3);
}

// Every eye counts once however often it is hit at 0; two frames after the sixth death the eyes
// go and the form change starts; the body rises 48 over 120 frames and the heart opens.
TEST(cBs10Attacks, SixEyesThenTheFormChange) {
    Fight f;
    ASSERT_TRUE(f.w.toBattle());
    ASSERT_GT(f.stepUntilPhase(cBs10Body::kPhaseHoming, 800), 0);
    f.w.h.step(Bs10World::kFrames + 4);
    std::vector<cBs10Eye*> eyes = eyesOf(*f.body);
    ASSERT_EQ(eyes.size(), 6u);
    for (size_t k = 0; k < eyes.size(); ++k) {
        DamageInfo info;
        info.damage = 60.0f;
        eyes[k]->onDamage(info);
        if (k == 0) eyes[k]->onDamage(info);
        if (k < 5) {
            f.w.h.step(3);
            EXPECT_EQ(f.body->attackPhase, cBs10Body::kPhaseHoming);
        }
    }
    EXPECT_EQ(f.body->deadEyeCount, 6);
    ASSERT_LE(f.stepUntilPhase(cBs10Body::kPhaseFormChange, 3), 2);
    for (const cBs10Eye* eye : eyesOf(*f.body)) EXPECT_NE(eye->eyeFlags & cBs10Eye::kFlagDisappearing, 0u);
    EXPECT_EQ(f.body->getObjSeqLabel(cBs10Body::kPartBody), hashName("damage_phese1"));
    f.w.h.step(121);
    ASSERT_TRUE(f.body->heart);
    EXPECT_EQ(f.body->heart->hits().flags & cHitWork::kHitActive, 0);
    const float y0 = f.body->getPosition().y;
    f.w.h.step(130);
    EXPECT_NEAR(f.body->getPosition().y - y0, 48.0f, 1.0f);
    ASSERT_GT(f.w.stepUntilLabel(*f.body, cBs10Body::kPartBody, "stay_phese2", 600), 0);
    EXPECT_NE(f.body->heart->hits().flags & cHitWork::kHitActive, 0);
    // The poison floor under the body.
    const int32_t column = static_cast<int32_t>(Bs10World::kBodyX / 16.0f);
    EXPECT_EQ(f.w.h.scroll()->getChip(0, column, Bs10World::kFloorRow), 783);
    // A hit on the heart takes the same life from the body.
    DamageInfo info;
    info.damage = 10.0f;
    f.body->heart->onDamage(info);
    EXPECT_EQ(f.body->getHitParams()->life, 246.0f);
    EXPECT_EQ(f.body->heart->getHitParams()->life, 246.0f);
    // Then the split laser or the pillars, and on.
    f.w.h.step(300);
    EXPECT_TRUE(f.body->attackPhase == cBs10Body::kPhaseSplitLaser || f.body->attackPhase == cBs10Body::kPhasePillar);
}

// A shot order reaching an eye still opening makes it hittable: the fight stays winnable.
TEST(cBs10Attacks, ShotDuringTheOpeningMakesTheEyeHittable) {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    cBs10Eye::SPtr eye = Bs10::createBs10Eye(body.get(), 0, 120.0f, -104.0f, 56.0f);
    w.h.step(2);
    EXPECT_EQ(eye->hits().flags & cHitWork::kHitActive, 0);
    eye->startActShot();
    w.h.step(1);
    EXPECT_NE(eye->hits().flags & cHitWork::kHitActive, 0);
}

// The eye's hit flash stays on the eye: its wormhole keeps its own colours.
TEST(cBs10Attacks, AnEyesFlashLeavesItsWormholeUnlit) {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    cBs10Eye::SPtr eye = Bs10::createBs10Eye(body.get(), 0, 120.0f, -104.0f, 56.0f);
    w.h.step(2);
    eye->startFlash();
    w.h.step(1);
    QorObjSeq* lid = eye->getObjSeq(cBs10Eye::kPartEye);
    QorObjSeq* hole = eye->getObjSeq(cBs10Eye::kPartWormhole);
    ASSERT_NE(lid, nullptr);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(lid->getWorldAddColor().r, 1.0f);
    EXPECT_EQ(hole->getWorldAddColor().r, 0.0f);
}

// A frozen eye shatters under a hit that does not freeze; a freezing hit takes only its power.
TEST(cBs10Attacks, FrozenEyes) {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    const struct {
        uint32_t kind;
        float life;
    } cases[] = {{0, 0.0f}, {4, 43.0f}};
    for (const auto& c : cases) {
        cBs10Eye::SPtr eye = Bs10::createBs10Eye(body.get(), 0, 120.0f, -104.0f, 56.0f);
        DamageInfo info;
        info.damage = 5.0f;
        info.attackKind = c.kind;
        eye->onDamageFrozen(info);
        EXPECT_EQ(eye->getHitParams()->life, c.life) << c.kind;
    }
}

// The pillars: three, 60 frames apart, at the leading player's x kept within x +- 100; a turn
// without a player makes none.
TEST(cBs10Attacks, PillarsAtTheLeadingPlayer) {
    const struct {
        float playerX;
        uint32_t players;
        size_t pillars;
        float x;
    } cases[] = {
        {Bs10World::kBodyX - 300.0f, 1, 3, Bs10World::kBodyX - 100.0f},
        {Bs10World::kBodyX + 30.0f, 1, 3, Bs10World::kBodyX + 30.0f},
        {Bs10World::kBodyX, 0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        Fight f;
        f.w.placePlayer(QorVec3(c.playerX, Bs10World::kFloorY, 0.0f));
        f.w.h.links.lifeOrder.count = c.players;
        f.body->attackPhase = cBs10Body::kPhaseFormChange;
        f.body->startCo<&cBs10Body::coActPillarOfLight>(f.body.get(), cWork::kGroupAction);
        std::set<cEshBs10*> seen;
        for (int i = 0; i < 90 + 90 + 60 * 3 + 20; ++i) {
            f.w.h.step();
            for (cEshBs10* s : shellsOf(f.w, cEshBs10::kPillar)) {
                if (seen.insert(s).second) { EXPECT_EQ(s->getPosition().x, c.x); }
            }
        }
        EXPECT_EQ(seen.size(), c.pillars);
        EXPECT_EQ(f.body->attackPhase, cBs10Body::kPhasePillar);
    }
}

// The split laser: spheres either side, the body waits for the second to finish, and a sphere
// already gone counts as done.
TEST(cBs10Attacks, SplitLaserEndsEvenWithoutItsSpheres) {
    for (bool removeSpheres : {false, true}) {
        Fight f;
        f.body->startCo<&cBs10Body::coActSplitLaser>(f.body.get(), cWork::kGroupAction);
        f.w.h.step(60 + 60 + 2);
        const std::vector<cEshBs10*> spheres = shellsOf(f.w, cEshBs10::kSphere);
        ASSERT_EQ(spheres.size(), 2u);
        EXPECT_EQ(std::abs(spheres[0]->getPosition().x - Bs10World::kBodyX), 80.0f);
        EXPECT_EQ(spheres[0]->getPosition().x + spheres[1]->getPosition().x, 2.0f * Bs10World::kBodyX);
        if (removeSpheres)
            for (cEshBs10* s : spheres) s->requestEnd();
        const int done = f.w.stepUntilLabel(*f.body, cBs10Body::kPartBody, "stay_phese2", 500);
        ASSERT_GT(done, 0) << removeSpheres;
        // The ice sphere fires 100 frames later and takes 100 for its ten lasers.
        if (removeSpheres) EXPECT_LT(done, 80);
        else EXPECT_GT(done, 300);
    }
}

}  // namespace
