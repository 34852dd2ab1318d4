// The player-shell factory and what every shell shares: the classes by character, replacement
// under a key, hits that still land once the body is gone, and the counted share of the body's
// attack records.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/QorTaskNode.h"
#include "game/player/shell/PlayerShellFactory.h"
#include "game/player/shell/cPshDrevan.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/ShellTestSupport.h"

namespace {

using PlBase::cBody;
using PshStd::cPshBase;

// Runs the real shell factory behind the body's firePlayerShell, mostly with character 3's bats. A
// shell is made under a key of its body and shares the body's block of attack records from a given
// first record on; a box index then counts from there. The tests follow such shells through
// replacement, flight, contact and the loss of their body. The target and the sprites are loaded
// before a shell is fired, and the second number of each sprite entry is the record index its
// boxes name.
class PlayerShellTest : public testing::Test {
protected:
    PlayerShellTest() {
        t.h.links.playerShellFactory = &PshStd::createPlayerShellFromLink;
        loadShellTarget(t.h);
        loadShellSprites(t.h, {{"drevan_shell", {60, 0}}, {"drevan_shellend", {4, 0}}});
        t.slot.join({3});
    }

    cBody& body(const QorVec3& at = QorVec3(100.0f, 16.0f, 0.0f)) {
        cBody& b = t.make(0, at);
        // No frame has run yet, so the table is applied by hand; the shells then find real powers
        // in the records.
        b.applyAttackTable();
        return b;
    }
    cShellTarget::SPtr target(const QorVec3& at) { return addShellTarget(t.h, at); }
    static cPshBase* bat(cBody& b, uint32_t key, const QorVec3& at, uint32_t direction, uint32_t kind,
                         int32_t firstRecord = 16) {
        // A refused shot or another class comes out as null, so the callers check the pointer
        // before using it.
        return dynamic_cast<cPshBase*>(b.firePlayerShell(key, at, direction, 3, static_cast<int32_t>(kind), firstRecord));
    }

    PlayerBodyHarness t;
};

// The live node count shows that the character is checked before anything is created, not created
// and then thrown away.
TEST_F(PlayerShellTest, NoClassForTheSecondFormOrBeyondAndNothingAllocated) {
    for (uint32_t id : {7u, 8u, 0xffu}) {
        const int32_t before = QorTaskNode::liveCount();
        EXPECT_EQ(PshStd::createPlayerShell(nullptr, QorVec3(), 0, id, 20, {}, true), nullptr) << id;
        EXPECT_EQ(QorTaskNode::liveCount(), before) << id;
    }
}

TEST_F(PlayerShellTest, ConstructionSharedByEveryClass) {
    cBody& b = body();
    cPshBase* shell = bat(b, 15, QorVec3(10.0f, 20.0f, 0.0f), 1, 21);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->getWorkKind(), cWork::kKindPlayerShell);
    EXPECT_EQ(shell->createWord0, 3);
    EXPECT_EQ(shell->createWord1, 21);
    EXPECT_EQ(shell->subKind, 3u);
    // Both bits are masked but just the attack bit is expected: a shell hurts others and cannot be
    // hurt itself.
    EXPECT_EQ(shell->hits().flags & (cHitWork::kHitAttack | cHitWork::kHitDamage), cHitWork::kHitAttack);
    EXPECT_EQ(shell->movement().outOfRangeX, 32.0f);
    EXPECT_EQ(shell->movement().outOfRangeY, 32.0f);
    EXPECT_NE(shell->getObjSeq(0), nullptr);
    EXPECT_EQ(shell->vibrateOnHit, 1);
    EXPECT_EQ(shell->getAttackSource(), &b);
    EXPECT_EQ(shell->getPosition().x, 10.0f);
    EXPECT_EQ(shell->movement().directionFlags, 1u);
    // The body's records from the first one named, as the body keeps them.
    EXPECT_EQ(shell->getAttackRecord(0), &b.attackEntries->entries[16]);
}

TEST_F(PlayerShellTest, FiringUnderALiveKeyEndsTheOldShellFirst) {
    cBody& b = body();
    cPshBase* first = bat(b, 15, QorVec3(100.0f, 40.0f, 0.0f), 0, 20);
    ASSERT_NE(first, nullptr);
    t.step();
    // Same place, direction and kind as the first, so the key alone decides the replacement.
    cPshBase* second = bat(b, 15, QorVec3(100.0f, 40.0f, 0.0f), 0, 20);
    ASSERT_NE(second, nullptr);
    // No frame has passed since the second shot, so the old shell is merely marked and its pointer
    // can still be read.
    EXPECT_EQ(first->endRequested, 1);
    EXPECT_EQ(second->endRequested, 0);
    EXPECT_EQ(b.getShell(15), second);
    t.step();
    // The end of the old shell must not empty the key that the new one now holds.
    EXPECT_TRUE(b.isShellAlive(15));
}

TEST_F(PlayerShellTest, ShellOfAGoneBodyStillHitsWithTheRecordsItHolds) {
    cShellTarget::SPtr enemy = target(QorVec3(140.0f, 40.0f, 0.0f));
    // The counted pointer keeps the shell readable after its body is gone.
    cPshBase::SPtr shell(bat(body(), 15, QorVec3(100.0f, 40.0f, 0.0f), 0, 22));
    ASSERT_NE(shell, nullptr);
    const float power = shell->getAttackRecord(0)->power[0];
    EXPECT_GT(power, 0.0f);

    // The end is requested first, while the harness pointer is still there; then the registry
    // entry and that pointer are given up, so nothing here keeps the body alive.
    t.body[0]->requestEnd();
    setPlayerBody(nullptr, 0);
    t.body[0] = nullptr;
    t.step();
    EXPECT_EQ(shell->getAttackSource(), nullptr);
    ASSERT_EQ(shell->getAttackRecord(0)->power[0], power) << "the records outlive the body";

    // The target is 40 away and this kind covers 56 in its 20 frames, so the contact falls within
    // the limit.
    for (int i = 0; i < 20 && enemy->damages.empty(); ++i) t.step();
    ASSERT_EQ(enemy->damages.size(), 1u);
    EXPECT_EQ(enemy->damages[0], power);
}

// The block holds 26 records, so a reference from 23 has three left, 23 to 25. A start at 26 or
// beyond counts 0 instead of wrapping round to a huge number.
TEST_F(PlayerShellTest, BoxIndexPastTheRecordsLeftIsNoAttack) {
    auto block = std::make_shared<PlBase::cAttackRecordBlock>();
    const PlBase::AttackRecordRef late{block, 23};
    EXPECT_EQ(late.count(), 3u);
    EXPECT_EQ(late.at(2), &block->entries[25]);
    EXPECT_EQ(late.at(3), nullptr);
    EXPECT_EQ((PlBase::AttackRecordRef{block, 26}).count(), 0u);
    EXPECT_EQ((PlBase::AttackRecordRef{block, 40}).data(), nullptr);
    EXPECT_EQ((PlBase::AttackRecordRef{}).at(0), nullptr);

    // A shell whose boxes name index 5 from record 23 on deals nothing where record 28 would be.
    loadShellSprites(t.h, {{"drevan_shell", {60, 5}}, {"drevan_shellend", {4, 5}}});
    cShellTarget::SPtr enemy = target(QorVec3(140.0f, 40.0f, 0.0f));
    cBody& b = body();
    // With 9 in each record, reading one by mistake would show up as damage.
    for (auto& e : b.attackEntries->entries) e.power[0] = e.power[1] = e.power[2] = 9.0f;
    cPshBase* shell = bat(b, 15, QorVec3(100.0f, 40.0f, 0.0f), 0, 22, 23);
    ASSERT_NE(shell, nullptr);
    // Index 5 from record 23 would be 28, past the last one at 25, so the lookup gives null.
    EXPECT_EQ(shell->getHitParams()->findAttackEntry(5), nullptr);
    for (int i = 0; i < 20 && enemy->damages.empty(); ++i) t.step();
    // The contact itself still happens and is reported once; it just carries 0 damage.
    ASSERT_EQ(enemy->damages.size(), 1u);
    EXPECT_EQ(enemy->damages[0], 0.0f);
}

TEST_F(PlayerShellTest, BatsFlyTheirCurvesForTwentyFramesThenEnd) {
    struct Case {
        uint32_t kind;
        uint32_t direction;
        float dx, dy;
    };
    const Case cases[] = {
        {20, 0, 16.0f, 40.0f},
        {21, 0, 39.59798f, 28.28427f},
        {22, 0, 56.0f, 8.0f},
        {22, 1, -56.0f, 8.0f},
    };
    // One body serves the four cases; each bat has ended before the next is fired under the same
    // key.
    cBody& b = body();
    const QorVec3 from(100.0f, 40.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " direction " << c.direction);
        cPshBase::SPtr shell(bat(b, 15, from, c.direction, c.kind));
        ASSERT_NE(shell, nullptr);
        // The end point is checked after exactly 20 frames, the last of the flight. Direction 1
        // mirrors x and leaves y: 56 becomes -56 and the 8 stays.
        t.step(20);
        EXPECT_NEAR(shell->getPosition().x - from.x, c.dx, 1e-3);
        EXPECT_NEAR(shell->getPosition().y - from.y, c.dy, 1e-3);
        t.step();
        EXPECT_EQ(shell->hits().flags & cHitWork::kHitActive, 0) << "a bat that flew its time hits nothing";
        EXPECT_EQ(shell->getObjSeqLabel(0), hashName("drevan_shellend"));
        // Six frames outlast the end label's length of 4.
        t.step(6);
        EXPECT_TRUE(shell->hasEnded() || shell->endRequested != 0);
    }
}

TEST_F(PlayerShellTest, BatEndsOnItsFirstContactWithItsHitsOn) {
    // Placed 4 away on both axes, so the contact comes in the first few frames and long before the
    // flight time could end the bat.
    cShellTarget::SPtr enemy = target(QorVec3(104.0f, 44.0f, 0.0f));
    cPshBase::SPtr shell(bat(body(), 15, QorVec3(100.0f, 40.0f, 0.0f), 0, 22));
    ASSERT_NE(shell, nullptr);
    for (int i = 0; i < 5 && !shell->hasHit; ++i) t.step();
    ASSERT_TRUE(shell->hasHit);
    const QorVec3 at = shell->getPosition();
    t.step();
    EXPECT_EQ(shell->getObjSeqLabel(0), hashName("drevan_shellend"));
    // Unlike a bat that ran out of time, one that ends by contact keeps its hits active while the
    // end label plays.
    EXPECT_NE(shell->hits().flags & cHitWork::kHitActive, 0);
    EXPECT_LT(std::fabs(shell->getPosition().x - at.x), 8.0f);
    // Even with the hits still on, the same target is struck just once.
    EXPECT_EQ(enemy->damages.size(), 1u);
}

}  // namespace
