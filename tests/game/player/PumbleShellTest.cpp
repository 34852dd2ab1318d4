// The mech dog's shock wave: it strikes with the stomp's record where it was left and is gone
// when its animation has played; another kind does nothing.
#include <gtest/gtest.h>

#include "game/player/shell/PlayerShellFactory.h"
#include "game/player/shell/cPshPumble.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/ShellTestSupport.h"

namespace {

using PlBase::cBody;
using PshStd::cPshBase;

// Both tests go through the body's own firePlayerShell call and cast the pointer it returns, so
// the link to the factory, the choice of class and the shell's life are exercised together. The
// two calls differ only in the kind, 41 or 40.
class PumbleShell : public testing::Test {
protected:
    PumbleShell() {
        t.h.links.playerShellFactory = &PshStd::createPlayerShellFromLink;
        loadShellTarget(t.h);
        loadShellSprites(t.h, {{"Pumble_stompeff", {6, 0}}});
        t.slot.join({6});
    }
    cBody& body() {
        cBody& b = t.make(0, QorVec3(100.0f, 16.0f, 0.0f));
        b.applyAttackTable();
        return b;
    }

    PlayerBodyHarness t;
};

TEST_F(PumbleShell, TheShockWaveHitsWithTheStompRecordAndEndsWithItsAnimation) {
    cBody& b = body();
    cShellTarget::SPtr enemy = addShellTarget(t.h, QorVec3(100.0f, 20.0f, 0.0f));
    // Held by a shared pointer because the shell is still read after the frames in which it ends.
    cPshBase::SPtr wave(dynamic_cast<cPshBase*>(b.firePlayerShell(30, QorVec3(100.0f, 20.0f, 0.0f), 0, 6, 41, 1)));
    ASSERT_NE(wave, nullptr);
    EXPECT_NE(dynamic_cast<PshStd::cPshPumble*>(wave.get()), nullptr);
    EXPECT_EQ(wave->hitRule, 1);
    EXPECT_EQ(wave->getAttackRecord(0), &b.attackEntries->entries[1]);
    // Three frames lie inside the six-frame label. The boxes overlap for more than one frame, yet
    // one hit is expected.
    t.step(3);
    ASSERT_EQ(enemy->damages.size(), 1u);
    EXPECT_GT(enemy->damages[0], 0.0f);
    // Eleven frames in all, past the label's six.
    t.step(8);
    EXPECT_TRUE(wave->hasEnded() || wave->endRequested != 0);
}

TEST_F(PumbleShell, AnotherKindRunsNoAction) {
    cBody& b = body();
    cPshBase::SPtr shell(dynamic_cast<cPshBase*>(b.firePlayerShell(30, QorVec3(100.0f, 20.0f, 0.0f), 0, 6, 40, 1)));
    ASSERT_NE(shell, nullptr);
    // Well beyond six frames, so a shell that ended with the animation would show it here.
    t.step(20);
    EXPECT_FALSE(shell->hasEnded() || shell->endRequested != 0);
    EXPECT_EQ(shell->getObjSeqLabel(0), 0u);
}

}  // namespace
