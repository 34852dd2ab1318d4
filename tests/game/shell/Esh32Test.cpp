// The clinger's scattered shell on its own: any damage, even of no power, ends it where it
// stands, as a landed hit does; as every enemy shell, it joins the shells' work group, so a door
// that ends the works on screen ends it.
#include "game/shell/Esh32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/framework/work/cWorkGroup.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/support/game/cGameHarness.h"

namespace {

TEST(Esh32, AnyDamageBreaksItAndAHitEndsIt) {
    for (bool damaged : {true, false}) {
        cGameHarness h;
        loadEnemySprite(h, "Em_32.osb", {{"shell", 32}, {"shell_end", 4}});
        h.links.hasScene = true;
        Esh32::cEsh32::SPtr shell(new Esh32::cEsh32(QorVec3(100, 100, 0), nullptr, 32.0f, 55.0f, 88.0f, 0, 0));
        h.addToLayer(shell.get(), 14);
        h.step(3);
        if (damaged) {
            DamageInfo none;
            none.damage = 0.0f;
            shell->onDamage(none);
        } else {
            AttackInfo hit;
            shell->onHitTarget(hit);
        }
        const QorVec3 at = shell->getPosition();
        h.step(8);
        EXPECT_EQ(shell->getPosition().x, at.x) << damaged;
        EXPECT_TRUE(shell->endRequested != 0 || shell->hasEnded()) << damaged;
        h.clearLayers();
    }
}

TEST(Esh32, ItJoinsTheShellsWorkGroupAndEndsWithTheWorksOnScreen) {
    cGameHarness h;
    loadEnemySprite(h, "Em_32.osb", {{"shell", 32}, {"shell_end", 4}});
    h.links.hasScene = true;
    h.setCamera(QorVec3(100, 100, 0));
    Esh32::cEsh32::SPtr shell(new Esh32::cEsh32(QorVec3(100, 100, 0), nullptr, 32.0f, 55.0f, 88.0f, 0, 0));
    h.addToLayer(shell.get(), 14);
    h.step(2);
    size_t members = 0;
    Work::getWorkGroup(Work::cWorkGroup::kEnemyShells)->forEach([&](cWork& w, void*) {
        members += &w == shell.get() ? 1 : 0;
        return true;
    }, nullptr);
    EXPECT_EQ(members, 1u);
    endWorksOnScreen();
    EXPECT_NE(shell->endRequested, 0);
    h.clearLayers();
}

// The rise leaves the floor at twice its mean speed and slows every frame to rest at its height:
// the shell hangs at the top of its arc rather than climbing straight into it.
TEST(Esh32, TheRiseSlowsFrameByFrameToRestAtItsHeight) {
    constexpr float kRiseTime = 55.0f, kRiseHeight = 88.0f, kMeanSpeed = kRiseHeight / kRiseTime;
    constexpr int kFramesWatched = 80;
    constexpr float kSlack = 0.001f;
    cGameHarness h;
    loadEnemySprite(h, "Em_32.osb", {{"shell", 32}, {"shell_end", 4}});
    h.links.hasScene = true;
    Esh32::cEsh32::SPtr shell(new Esh32::cEsh32(QorVec3(100, 100, 0), nullptr, 32.0f, kRiseTime, kRiseHeight, 0, 0));
    h.addToLayer(shell.get(), 14);
    std::vector<float> rises;
    float y = shell->getPosition().y;
    for (int i = 0; i < kFramesWatched && shell->endRequested == 0; ++i) {
        h.step();
        const float now = shell->getPosition().y;
        if (now - y > kSlack) rises.push_back(now - y);
        y = now;
    }
    ASSERT_GT(rises.size(), 2u);
    EXPECT_NEAR(y, 100.0f + kRiseHeight, 1.0f);
    EXPECT_GT(rises.front(), 1.8f * kMeanSpeed) << "the first frame of the rise";
    EXPECT_LT(rises.back(), 0.2f * kMeanSpeed) << "the last frame of the rise";
    for (size_t i = 1; i < rises.size(); ++i) EXPECT_LE(rises[i], rises[i - 1] + kSlack) << "frame " << i;
    h.clearLayers();
}

// A sheet time of 0 gives no rise rather than a speed divided by zero: the shell stays a real
// place and ends with its end animation.
TEST(Esh32, AScatterOfNoTimeStaysWhereItIsAndEnds) {
    cGameHarness h;
    loadEnemySprite(h, "Em_32.osb", {{"shell", 32}, {"shell_end", 4}});
    h.links.hasScene = true;
    Esh32::cEsh32::SPtr shell(new Esh32::cEsh32(QorVec3(100, 100, 0), nullptr, 32.0f, 0.0f, 88.0f, 0, 0));
    h.addToLayer(shell.get(), 14);
    h.step(3);
    EXPECT_TRUE(std::isfinite(shell->getPosition().y));
    EXPECT_EQ(shell->getPosition().y, 100.0f);
    h.step(8);
    EXPECT_TRUE(shell->endRequested != 0 || shell->hasEnded());
    h.clearLayers();
}

}  // namespace
