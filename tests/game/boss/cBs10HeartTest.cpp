// Boss 10's heart: it follows the body, takes part in hits only once enabled, takes each hit's
// power from the body and itself alike, tells the body of its death once, and bursts into glass.
#include "game/boss/bs10/cBs10Heart.h"

#include <gtest/gtest.h>

#include "game/framework/effects/EffBrokenPiece.h"
#include "tests/game/boss/Bs10World.h"

namespace {

using Bs10::cBs10Body;
using Bs10::cBs10Heart;

struct HeartRoom {
    Bs10World w;
    cBs10Body::SPtr body = w.spawn();
    cBs10Heart::SPtr heart = Bs10::createBs10Heart(body.get());

    void hit(float power, bool frozen) {
        DamageInfo info;
        info.damage = power;
        if (frozen) heart->onDamageFrozen(info);
        else heart->onDamage(info);
    }
};

TEST(cBs10Heart, ChildOfTheBodyNotHittableAtFirst) {
    HeartRoom r;
    EXPECT_EQ(r.heart->owner.get(), r.body.get());
    EXPECT_EQ(r.heart->QorObjParams::parent, static_cast<QorObjParams*>(r.body.get()));
    EXPECT_EQ(r.heart->layerIndex, r.body->layerIndex);
    EXPECT_EQ(r.heart->hits().flags & (cHitWork::kHitActive | cHitWork::kHitAttack), 0);
    EXPECT_EQ(r.heart->getHitParams()->lifeRecord, &cBs10Body::lifeRecord());
    EXPECT_EQ(r.heart->getHitParams()->defenceTable[0].freezeTime * 600.0f, 300.0f);
    EXPECT_EQ(r.heart->getObjSeqLabel(cBs10Heart::kPartGlass), hashName("glass"));

    // The body's life at the heart's creation is the heart's.
    r.body->getHitParams()->life = 100.0f;
    cBs10Heart::SPtr late = Bs10::createBs10Heart(r.body.get());
    EXPECT_EQ(late->getHitParams()->life, 100.0f);
}

// A player's attack over the heart: nothing until it is enabled, then the same power from both.
TEST(cBs10Heart, HitsThroughTheHitPassReachTheBody) {
    HeartRoom r;
    cBossTestAttack::SPtr attack(new cBossTestAttack(8.0f));
    attack->setPosition(r.body->getPosition() + QorVec3(0.0f, 20.0f, 0.0f));
    r.w.h.addToLayer(attack.get(), 12);
    r.w.h.step(3);
    EXPECT_EQ(r.body->getHitParams()->life, 256.0f);
    r.heart->hits().flags |= cHitWork::kHitActive;
    r.w.h.step(1);
    const float body = r.body->getHitParams()->life;
    EXPECT_LT(body, 256.0f);
    EXPECT_EQ(r.heart->getHitParams()->life, body);
}

TEST(cBs10Heart, SamePowerFromBothAndOneBodyDeath) {
    const struct {
        bool frozen;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        HeartRoom r;
        r.w.state() = cBsWork::kStateBattle;
        r.hit(56.0f, c.frozen);
        EXPECT_EQ(r.body->getHitParams()->life, 200.0f);
        EXPECT_EQ(r.heart->getHitParams()->life, 200.0f);
        EXPECT_EQ(r.w.state(), cBsWork::kStateBattle);
        r.hit(250.0f, c.frozen);
        EXPECT_EQ(r.body->getHitParams()->life, 0.0f);
        EXPECT_EQ(r.heart->getHitParams()->life, 0.0f);
        // The body's death sequence ends the battle two seconds later.
        EXPECT_NEAR(r.w.stepUntilState(cBsWork::kStateBattleOver, 130), 120, 1) << c.frozen;
        // A frozen heart keeps its boxes: later hits at 0 never restart the body's death.
        r.w.state() = 0;
        r.hit(8.0f, true);
        r.hit(8.0f, false);
        r.w.h.step(130);
        EXPECT_EQ(r.w.state(), 0u) << c.frozen;
    }
}

// The heart's death: hidden, out of hits, 2 x 5 bursts of glass, gone in the frame its death runs.
TEST(cBs10Heart, DeathBurstsIntoGlass) {
    HeartRoom r;
    r.heart->hits().flags |= cHitWork::kHitActive;
    const auto bursts = [&r] {
        size_t n = 0;
        for (QorTaskNode* t : r.w.h.tasksOf(EffBrokenPiece::cManager::kPieceLayer))
            if (dynamic_cast<EffBrokenPiece::cManager*>(t) != nullptr) ++n;
        return n;
    };
    const size_t before = bursts();
    r.hit(300.0f, false);
    r.w.h.step(1);
    EXPECT_EQ(r.heart->hits().flags & cHitWork::kHitActive, 0);
    EXPECT_EQ(r.heart->QorObjParams::visible, 0);
    EXPECT_EQ(r.heart->endRequested, 1);
    EXPECT_EQ(bursts() - before, 10u);
    QorTWeakPointer<cBs10Heart> watch(r.heart);
    r.heart = nullptr;
    r.w.h.step(1);
    EXPECT_FALSE(watch);
}

// Without its body the heart only takes hits itself.
TEST(cBs10Heart, WithoutABody) {
    Bs10World w;
    cBs10Heart::SPtr heart = Bs10::createBs10Heart(nullptr);
    DamageInfo info;
    info.damage = 6.0f;
    heart->onDamage(info);
    EXPECT_EQ(heart->getHitParams()->life, 250.0f);
}

}  // namespace
