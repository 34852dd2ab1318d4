// The gunner's shells: the bullet's hit line, its ricochet off ice, the grenade's roll, freeze
// and explosion, and the partisans and cannon shell that pass through what they strike.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/player/shell/PlayerShellFactory.h"
#include "game/player/shell/cPshOrvick.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/ShellTestSupport.h"

namespace {

using PlBase::cBody;
using PshStd::cPshOrvick;

// The line's box runs 32 texels ahead of its origin, as the drawn line does.
const char* kOrvickSprites = R"({"labels": {
    "Orvick_shotline": {"length": 3, "nodes": {"body": {"cell": 0}}},
    "Orvick_W3_shell": {"length": 60, "nodes": {"body": {"cell": 1}}},
    "Orvick_W3_shell_end": {"length": 4, "nodes": {"body": {"cell": 1}}},
    "Orvick_W1_roll": {"length": 60, "nodes": {"body": {"cell": 1}}},
    "Orvick_W1_bomb": {"length": 10, "nodes": {"body": {"cell": 1}}},
    "Orvick_W2_upper_40": {"length": 60, "nodes": {"body": {"cell": 1}}},
    "Orvick_W2_under_20": {"length": 60, "nodes": {"body": {"cell": 1}}}},
  "cells": [{"size": [32, 4], "attack": [[16, 0, 32, 4, 0]]},
            {"size": [8, 8], "attack": [[0, 0, 8, 8, 0]], "damage": [[0, 0, 8, 8, 0]]}]})";

// Puts the real shell factory behind the harness link, so firePlayerShell builds true cPshOrvick
// objects whose public state the tests read between steps. The sprite sheet above is part of the
// timing: its sequence lengths set how long a line or an explosion lasts.
class OrvickShell : public testing::Test {
protected:
    OrvickShell() {
        t.h.links.playerShellFactory = &PshStd::createPlayerShellFromLink;
        loadShellTarget(t.h);
        t.h.loadSequence("PshWeapon.osb", kOrvickSprites);
        t.slot.join({5});
    }
    // An open floor along the bottom row, or the walled room.
    void loadOpenFloor() {
        // Cells are 16 wide, so the floor's top is at y 16, where body() stands. There are no side
        // walls, so a line fired along this map meets no terrain.
        cTextMap map;
        map.legend = {{'#', {16, 0}}};
        map.rows.assign(11, std::string(27, ' '));
        map.rows.push_back(std::string(27, '#'));
        t.h.loadMap(map);
    }
    // The attack table goes in before the first step, because shells take their attack records
    // from the body's entries. Two frames then let the body settle on the floor.
    cBody& body(float x = 60.0f) {
        cBody& b = t.make(0, QorVec3(x, 16.0f, 0.0f));
        b.applyAttackTable();
        t.step(2);
        return b;
    }
    // The key is the place the body keeps the shell under. The cast gives null when no shell was
    // made or it is of another class. Holding the result in an SPtr lets a test still ask about
    // the shell after it has ended.
    cPshOrvick::SPtr fire(cBody& b, uint32_t key, uint32_t kind, const QorVec3& at, uint32_t direction = 0) {
        return cPshOrvick::SPtr(
            dynamic_cast<cPshOrvick*>(b.firePlayerShell(key, at, direction, 5, static_cast<int32_t>(kind), 0)));
    }

    PlayerBodyHarness t;
};

TEST_F(OrvickShell, ABulletReachesPastTheCameraOrStopsAtItsFirstTarget) {
    loadOpenFloor();
    cBody& b = body();
    // Nothing ahead: 220 beyond the camera's x, and one more for the facing.
    cPshOrvick::SPtr open = fire(b, 24, cPshOrvick::kBullet, QorVec3(60.0f, 40.0f, 0.0f));
    ASSERT_NE(open, nullptr);
    t.step(3);
    // The camera stands at x 216, the middle of the 432-wide map, so the sum is 437.
    EXPECT_FLOAT_EQ(open->lineStop.x, 216.0f + 220.0f + 1.0f);
    EXPECT_TRUE(open->isObjSeqVisible(0));
    // Seven frames have passed by now, against a line sequence of three. A shell with its end
    // requested counts as over, as does one already ended.
    t.step(4);
    EXPECT_TRUE(open->hasEnded() || open->endRequested != 0);

    // Two targets in line: only the nearer is struck, and the line stops at it.
    cShellTarget::SPtr near = addShellTarget(t.h, QorVec3(200.0f, 40.0f, 0.0f));
    // At the same height and 60 further on, so it would be struck too if the line did not stop at
    // the nearer one.
    cShellTarget::SPtr far = addShellTarget(t.h, QorVec3(260.0f, 40.0f, 0.0f));
    cPshOrvick::SPtr shot = fire(b, 24, cPshOrvick::kBullet, QorVec3(60.0f, 40.0f, 0.0f));
    t.step(4);
    EXPECT_EQ(near->damages.size(), 1u);
    EXPECT_TRUE(far->damages.empty());
    // The exact stop depends on the target's box, so it is only bracketed: short of the target's
    // origin at 200, but within 40 of it.
    EXPECT_LT(shot->lineStop.x, 200.0f);
    EXPECT_GT(shot->lineStop.x, 160.0f);
    // The sprite is 32 long and is stretched from the muzzle at 60 to the stop. A stop at 188
    // would give 128 / 32 = 4.
    EXPECT_NEAR(shot->motion.component(QorObjMotion::kScaleX), (shot->lineStop.x - 60.0f) / 32.0f, 0.01f);
    t.h.clearLayers();
}

TEST_F(OrvickShell, FromInsideAWallTheBulletDrawsAndHitsNothing) {
    t.h.loadMap(floorRoom());
    cBody& b = body(400.0f);
    cShellTarget::SPtr behind = addShellTarget(t.h, QorVec3(380.0f, 40.0f, 0.0f));
    // The muzzle is in the right wall, the body faces right; the start offset pulls the line
    // back out of the wall, towards the target.
    cPshOrvick::SPtr shot = fire(b, 24, cPshOrvick::kBullet, QorVec3(428.0f, 40.0f, 0.0f));
    t.step(4);
    EXPECT_FALSE(shot->isObjSeqVisible(0));
    // A blocked start gives a line of no length, so there is nothing to draw and nothing for it to
    // sweep over.
    EXPECT_FLOAT_EQ(shot->lineStop.x, shot->lineStart.x);
    EXPECT_TRUE(behind->damages.empty());
}

TEST_F(OrvickShell, ABulletLeavesAOneFrameRicochetOnAFrozenTarget) {
    loadOpenFloor();
    cBody& b = body();
    cShellTarget::SPtr frozen = addShellTarget(t.h, QorVec3(200.0f, 40.0f, 0.0f));
    cShellTarget::SPtr ice(new cShellTarget());
    // Giving the target any work as its ice is enough for the bullet to take it as frozen; no
    // freeze has to be played.
    frozen->freezing().ice = ice.get();
    cPshOrvick::SPtr shot = fire(b, 24, cPshOrvick::kBullet, QorVec3(60.0f, 40.0f, 0.0f));
    int frames = 0;
    // The loop stops on the very frame the ricochet appears, because it lasts too briefly for a
    // fixed wait. The cap of six keeps a missing ricochet from hanging the test.
    while (shot->ricochet.get() == nullptr && frames < 6) {
        t.step();
        ++frames;
    }
    EXPECT_TRUE(shot->hitFrozen);
    cPshOrvick::SPtr ricochet(shot->ricochet.get());
    ASSERT_NE(ricochet, nullptr);
    EXPECT_EQ(ricochet->getShellKind(), cPshOrvick::kRicochet);
    EXPECT_FLOAT_EQ(ricochet->getPosition().x, shot->lineStop.x);
    // Its record is the one after the bullet's, and it has no owner.
    EXPECT_EQ(ricochet->getAttackRecord(0), &b.attackEntries->entries[1]);
    EXPECT_EQ(ricochet->owner.get(), nullptr);
    t.step(2);
    EXPECT_TRUE(ricochet->hasEnded() || ricochet->endRequested != 0);
    t.h.clearLayers();
}

TEST_F(OrvickShell, ARolledGrenadeSlowsOnTheGroundTurnsAtWallsAndExplodesAfterItsLifetime) {
    t.h.loadMap(floorRoom());
    cBody& b = body();
    // Five above the floor's top and 36 short of the right wall at 416. At about 3 a frame the
    // wall is some 12 frames away, well inside the steps below.
    cPshOrvick::SPtr grenade = fire(b, 25, cPshOrvick::kGrenadeRolled, QorVec3(380.0f, 21.0f, 0.0f));
    ASSERT_NE(grenade, nullptr);
    t.step(11);
    EXPECT_FLOAT_EQ(grenade->getPosition().y, 21.0f) << "no upward speed";
    // Eleven steps hold ten frames of braking: 3.0 - 0.1 = 2.9. The tolerance allows for one frame
    // more or less.
    EXPECT_NEAR(grenade->rollSpeed, 3.0f - 0.01f * 10.0f, 0.015f);
    bool turned = false;
    for (int i = 0; i < 40; ++i) {
        t.step();
        turned = turned || grenade->getSpeed(QorObjMotion::kPositionX) < 0.0f;
    }
    EXPECT_TRUE(turned);
    EXPECT_LT(grenade->getPosition().x, 416.0f);
    EXPECT_EQ(grenade->getObjSeqLabel(0), hashName("Orvick_W1_roll"));
    // 11 + 40 = 51 frames are spent, so this stops at frame 178, still rolling. Three more reach
    // 181, just past the lifetime of 180.
    t.step(180 - 51 - 2);
    EXPECT_EQ(grenade->getObjSeqLabel(0), hashName("Orvick_W1_roll"));
    t.step(3);
    EXPECT_EQ(grenade->getObjSeqLabel(0), hashName("Orvick_W1_bomb"));
    EXPECT_GE(grenade->rollSpeed, 1.0f);
    // The explosion sequence is 10 frames long, so 12 steps see it out.
    t.step(12);
    EXPECT_TRUE(grenade->hasEnded() || grenade->endRequested != 0);
}

TEST_F(OrvickShell, AGrenadeExplodesTheFrameAfterAContactAndTakesTheEnemiesGroupWhileFrozen) {
    t.h.loadMap(floorRoom());
    cBody& b = body();
    cShellTarget::SPtr enemy = addShellTarget(t.h, QorVec3(120.0f, 20.0f, 0.0f));
    cPshOrvick::SPtr grenade = fire(b, 25, cPshOrvick::kGrenadeRolled, QorVec3(100.0f, 21.0f, 0.0f));
    // Stops at the frame of contact, since the explosion is counted from there.
    for (int i = 0; i < 20 && !grenade->hasHit; ++i) t.step();
    ASSERT_TRUE(grenade->hasHit);
    t.step(2);
    EXPECT_EQ(grenade->getObjSeqLabel(0), hashName("Orvick_W1_bomb"));

    cPshOrvick::SPtr frozen = fire(b, 26, cPshOrvick::kGrenadeRolled, QorVec3(300.0f, 21.0f, 0.0f));
    t.step(2);
    EXPECT_EQ(frozen->hits().ownGroupBits, 2u);
    // The freeze is started directly, without an ice attack; the group bits change from 2 to 4
    // once it has taken hold.
    frozen->startFreeze(0, 0);
    t.step(2);
    EXPECT_TRUE(frozen->isFrozen());
    EXPECT_EQ(frozen->hits().ownGroupBits, 4u);
    t.h.clearLayers();
}

TEST_F(OrvickShell, PartisansAndTheCannonShellPassThroughTheirTargets) {
    loadOpenFloor();
    cBody& b = body();
    struct Case {
        uint32_t kind;
        float y;
    };
    // Each case needs a fresh key, as the first shell is still flying when the second is fired.
    uint32_t key = 27;
    for (const Case& c : {Case{cPshOrvick::kPartisanLower, 30.0f}, Case{cPshOrvick::kCannon, 40.0f}}) {
        SCOPED_TRACE(c.kind);
        cShellTarget::SPtr enemy = addShellTarget(t.h, QorVec3(90.0f, c.y, 0.0f));
        cPshOrvick::SPtr shell = fire(b, key++, c.kind, QorVec3(70.0f, c.y, 0.0f));
        t.step(10);
        EXPECT_FALSE(enemy->damages.empty());
        // Damage alone would not show a pass through: the shell must also live on and get beyond
        // the target at 90.
        EXPECT_FALSE(shell->hasEnded() || shell->endRequested != 0);
        EXPECT_GT(shell->getPosition().x, 110.0f);
    }
    t.h.clearLayers();
}

TEST_F(OrvickShell, AGrenadeExplodesOnSpikesOfTheSecondKindOnly) {
    loadOpenFloor();
    cBody& b = body();
    struct Case {
        uint32_t spikeFlags;
        bool explodes;
    };
    uint32_t key = 25;
    // All three values have the top bit. The grenade goes off when bit 30 is set and bit 29 is
    // clear, and not when bit 29 is set as well or instead.
    for (const Case& c : {Case{0xc0000000u, true}, Case{0xe0000000u, false}, Case{0xa0000000u, false}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.spikeFlags);
        // A patch of spikes the grenade rolls into.
        cHitWork::SPtr spikes(new cHitWork(0, 0, 0, 0));
        spikes->movement().flags = 0;
        spikes->setPosition(QorVec3(140.0f, 21.0f, 0.0f));
        const float box[4] = {0.0f, 0.0f, 16.0f, 16.0f};
        spikes->addObjAdjust(box, c.spikeFlags, 0);
        t.h.addToLayer(spikes.get(), 10);
        cPshOrvick::SPtr grenade = fire(b, key++, cPshOrvick::kGrenadeRolled, QorVec3(100.0f, 21.0f, 0.0f));
        // The patch is 40 ahead, about 14 frames at a speed near 3, so 20 steps reach it. That is
        // far below the lifetime of 180, so an explosion here cannot come from the timer.
        t.step(20);
        EXPECT_EQ(grenade->getObjSeqLabel(0) == hashName("Orvick_W1_bomb"), c.explodes);
        // Both are ended before the next case, or the next grenade would roll into this patch as
        // well.
        spikes->requestEnd();
        grenade->requestEnd();
        t.step(2);
    }
    t.h.clearLayers();
}

}  // namespace
