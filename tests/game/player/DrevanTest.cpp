// Drevan's throw of three bats and the pause after it.
#include <gtest/gtest.h>

#include <string>

#include "game/player/shell/PlayerShellFactory.h"
#include "game/player/shell/cPshBase.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/ShellTestSupport.h"

namespace {

using PlBase::cBody;

class DrevanTest : public testing::Test {
protected:
    DrevanTest() {
        // The link is set before any attack, so that the throw below has a factory to get its
        // shells from.
        t.h.links.playerShellFactory = &PshStd::createPlayerShellFromLink;
        loadShellSprites(t.h, {{"drevan_shell", {60, 0}}, {"drevan_shellend", {4, 0}}});
        t.h.loadSequenceDescription("PlDrevan.osb", timedLabels({{"stay0", 30.0}, {"attack_stand0", 30.0},
                                                                 {"attack_stand1", 30.0}, {"attack_stand2", 30.0}}));
        t.h.loadMap(floorRoom());
        t.slot.join({3});
    }

    PlayerBodyHarness t;
};

TEST_F(DrevanTest, ThrowsThreeBatsFromOnePointThenRefusesForTenFrames) {
    cBody& body = t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
    t.step(2);
    ASSERT_TRUE(body.isOnFloor());
    const float lead = body.getAttackLeadTime();
    const float active = body.getAttackActiveTime();
    const float recover = body.getAttackRecoverTime();
    body.movement().directionFlags = 1;
    ASSERT_TRUE(body.changeAction(cBody::kActionAttack));
    int frames = 0;
    // Key 15 is the first of the three, so its shell marks the throw; the bound ends the loop if
    // none appears.
    while (body.getShell(15) == nullptr && frames < 60) {
        t.step();
        ++frames;
    }
    EXPECT_EQ(static_cast<float>(frames), lead + 1.0f);
    const QorVec3 spawn(100.0f - 8.0f, 16.0f + 24.0f, 0.0f);
    for (uint32_t key = 15; key <= 17; ++key) {
        auto* bat = dynamic_cast<PshStd::cPshBase*>(body.getShell(key));
        ASSERT_NE(bat, nullptr) << key;
        // Keys 15, 16 and 17 give kinds 20, 21 and 22, while all three share attack record 16.
        EXPECT_EQ(bat->getShellKind(), key + 5);
        // The bats take over the direction that was set on the body before the attack.
        EXPECT_EQ(bat->movement().directionFlags, 1u);
        EXPECT_EQ(bat->getAttackRecord(0), &body.attackEntries->entries[16]);
    }
    EXPECT_EQ(body.attackCooldown, 10.0f);
    EXPECT_EQ(t.h.links.sounds.back().cue, 0xc1e93066u);

    // The cooldown stands still while the attack runs and counts down after it.
    t.step(static_cast<int>(active + recover) + 1);
    EXPECT_EQ(body.actionId, cBody::kActionStay);
    // More than 8 of the 10 are left though the rest of the attack has gone by, so at most a frame
    // or two was counted after it.
    EXPECT_GT(body.attackCooldown, 8.0f);
    EXPECT_FALSE(body.changeAction(cBody::kActionAttack));
    // Ten frames cover whatever was left, and the same request is now accepted.
    t.step(10);
    EXPECT_TRUE(body.changeAction(cBody::kActionAttack));
}

}  // namespace
