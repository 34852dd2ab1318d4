// Boss 03's attacks and shells: the cannon's fan, the soldier's lava drops and their embers, and
// the flamethrower's stream.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/boss/common/BossShared.h"
#include "tests/game/boss/Bs03World.h"

namespace {

using Bs03::cBs03;
using Bs03::cEshBs03;

// The cue whose plays the flamethrower test counts to learn how many flames left.
constexpr uint32_t kFlameShellCue = 0x99d55f2eu;

TEST(cBs03Cannon, TheFanFiresTheSheetsAnglesAtItsInterval) {
    struct Case {
        uint32_t hard;
        std::vector<float> angles;
        int interval;
    };
    // The order of the angles matters as well as their values, since the whole list is compared.
    // Hard 0 fires four shells 60 frames apart, hard 1 seven shells 40 apart.
    for (const Case& c : {Case{0, {170, 60, 99, 140}, 60}, Case{1, {170, 120, 60, 155, 99, 85, 140}, 40}}) {
        Bs03World w(c.hard);
        w.loadRoom();
        cBs03::SPtr boss = w.spawn();
        w.h.step();
        boss->switchAction<&cBs03::coActBulletShoot>(boss.get());
        std::vector<float> angles;
        std::vector<int> frames;
        // Weak, so that a shell made where a gone one lay still counts as new.
        std::vector<QorTWeakPointer<cEshBs03>> seen;
        // From the first shell to the last takes 3 * 60 = 180 frames or 6 * 40 = 240, so 800
        // leaves ample time for the lead-in. If the shells run short, the loop still ends and the
        // comparison of the lists fails.
        for (int frame = 0; frame < 800 && angles.size() < c.angles.size(); ++frame) {
            w.h.step();
            for (cEshBs03* s : w.shells(cEshBs03::kKindCannon)) {
                bool known = false;
                for (const QorTWeakPointer<cEshBs03>& k : seen) known = known || k.get() == s;
                if (known) continue;
                seen.push_back(s);
                // For a cannon shell spawnParam is the firing angle; for a lava drop the same
                // field holds its delay.
                angles.push_back(s->spawnParam);
                frames.push_back(frame);
            }
        }
        EXPECT_EQ(angles, c.angles) << c.hard;
        for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], c.interval) << c.hard;
        EXPECT_EQ(boss->soldierRequest, cBs03::kSoldierAttack) << "the cannon calls the soldier's lava";
    }
}

TEST(cBs03Cannon, AShellFliesAtTheSheetsSpeedAlongItsAngle) {
    struct Case {
        uint32_t hard;
        float angle;
        float dx;
        float dy;
    };
    // An angle of 90 flies along +x and 180 straight down, at 6 units a frame on hard 0 and 7 on
    // hard 1.
    for (const Case& c : {Case{0, 90.0f, 6.0f, 0.0f}, Case{1, 90.0f, 7.0f, 0.0f}, Case{0, 180.0f, 0.0f, -6.0f}}) {
        Bs03World w(c.hard);
        w.loadRoom();
        cEshBs03* shell = cEshBs03::spawnShell(nullptr, cEshBs03::kKindCannon, int32_t(c.hard), QorVec3(400, 220, 0), c.angle);
        // Two frames pass before the first reading, so the start is left out and the average
        // covers five frames of flight: 30 units at speed 6.
        w.h.step(2);
        const QorVec3 a = shell->getPosition();
        w.h.step(5);
        const QorVec3 b = shell->getPosition();
        EXPECT_NEAR((b.x - a.x) / 5.0f, c.dx, 0.01f) << c.angle;
        EXPECT_NEAR((b.y - a.y) / 5.0f, c.dy, 0.01f) << c.angle;
    }
}

TEST(cBs03Soldier, TheLavaDropsFallInARowFromAboveTheScreen) {
    struct Case {
        uint32_t hard;
        float firstX;
        float step;
        size_t count;
        float spacing;
    };
    // The row runs from right to left, measured from the camera. On hard 0 the drops stand at x
    // 668, 604, 540 and 476 with delays 20, 40, 60 and 80; on hard 1 they go from 700 to 444 with
    // delays 10 to 90.
    for (const Case& c : {Case{0, 168.0f, 64.0f, 4, 20.0f}, Case{1, 200.0f, 32.0f, 9, 10.0f}}) {
        Bs03World w(c.hard);
        w.loadRoom();
        cBs03::SPtr boss = w.spawn();
        w.h.setCamera(QorVec3(500.0f, 220.0f, 0.0f));
        boss->startCo<&cBs03::coActSoldier_BootBullet>(boss.get(), cBs03::kGroupLavaDrops);
        // One step must create the whole row: the drops fall one after another because of their
        // delays, not because they are spawned at different times.
        w.h.step();
        const std::vector<cEshBs03*> drops = w.shells(cEshBs03::kKindLava);
        ASSERT_EQ(drops.size(), c.count) << c.hard;
        for (size_t i = 0; i < drops.size(); ++i) {
            EXPECT_FLOAT_EQ(drops[i]->getPosition().x, 500.0f + c.firstX - c.step * float(i));
            EXPECT_FLOAT_EQ(drops[i]->getPosition().y, 220.0f + 136.0f);
            EXPECT_FLOAT_EQ(drops[i]->spawnParam, c.spacing * float(i + 1));
        }
    }
}

TEST(cBs03Shell, ALavaDropWaitsItsDelayFallsThroughDamageAndBreaksOnATarget) {
    Bs03World w;
    w.loadRoom();
    cEshBs03* drop = cEshBs03::spawnShell(nullptr, cEshBs03::kKindLava, 0, QorVec3(400, 300, 0), 10.0f);
    // The delay is 10 frames: after 8 the drop still hangs at its start, and after 14 it has begun
    // to fall.
    w.h.step(8);
    EXPECT_FLOAT_EQ(drop->getPosition().y, 300.0f);
    w.h.step(6);
    EXPECT_LT(drop->getPosition().y, 300.0f);
    DamageInfo damage;
    damage.damage = 5.0f;
    drop->onDamage(damage);
    const float y = drop->getPosition().y;
    w.h.step(2);
    EXPECT_LT(drop->getPosition().y, y) << "damage alone does not stop it";
    // The freeze holds the drop in the middle of its fall, and it has to be lifted before the
    // contact below, so that the break is tested on a moving drop.
    drop->onFreezeStart();
    const float frozenY = drop->getPosition().y;
    w.h.step(3);
    EXPECT_FLOAT_EQ(drop->getPosition().y, frozenY);
    drop->onFreezeEnd();
    AttackInfo contact;
    drop->onHitTarget(contact);
    w.h.step();
    EXPECT_EQ(drop->getObjSeqLabel(0), hashName("fallfire_Break"));
}

TEST(cBs03Shell, ALandedDropLeavesAnEmberThatTheMachinePutsOut) {
    struct Case {
        float offset;
        bool putOut;
    };
    // The reach is 24 units to either side of the machine with the edge included: 24 puts the
    // ember out, 24.5 leaves it burning.
    for (const Case& c : {Case{24.0f, true}, Case{-24.0f, true}, Case{24.5f, false}}) {
        Bs03World w;
        w.loadRoom();
        cBs03::SPtr boss = w.spawn();
        cEshBs03* ember = cEshBs03::spawnShell(boss.get(), cEshBs03::kKindEmber, 0,
                                               QorVec3(Bs03World::kStartX + c.offset, 200, 0), 0.0f);
        w.h.step(3);
        EXPECT_FLOAT_EQ(ember->getPosition().y, 160.0f) << "it drops onto the floor";
        EXPECT_EQ(ember->getObjSeqLabel(0) == hashName("groundfire_end"), c.putOut) << c.offset;
    }
    // Without its owner it burns its whole time.
    Bs03World w;
    w.loadRoom();
    cEshBs03* ember = cEshBs03::spawnShell(nullptr, cEshBs03::kKindEmber, 1, QorVec3(400, 160, 0), 0.0f);
    // The burning time is only bracketed: the ember still burns after 148 frames and plays its end
    // by frame 152.
    w.h.step(148);
    EXPECT_EQ(ember->getObjSeqLabel(0), hashName("groundfire"));
    w.h.step(4);
    EXPECT_EQ(ember->getObjSeqLabel(0), hashName("groundfire_end"));
}

TEST(cBs03Flamethrower, FlamesLeaveEveryFourFramesAndAStopRestoresTheBody) {
    Bs03World w;
    w.loadRoom();
    cBs03::SPtr boss = w.spawn();
    w.h.step();
    boss->firstFlame = false;
    boss->switchAction<&cBs03::coActFlamethrower>(boss.get());
    w.h.step(2);
    EXPECT_EQ(boss->movement().centerOffset, QorVec3(8.0f, 48.0f, 0.0f));
    EXPECT_TRUE(boss->hasFlag(cBs03::kMouthOpen));
    w.h.step(1 + Bs03World::kAnimFrames + 150 + 130);
    // Timer 125 runs down one a frame: flames at 124, 120, ..., 4.
    EXPECT_EQ(w.sounds(kFlameShellCue), 31);
    // No step follows the stop, so the centre offset and the done flag must be set within the stop
    // itself, not by a later frame of the attack.
    boss->stopCoroutines(cWork::kGroupAction);
    EXPECT_EQ(boss->movement().centerOffset, QorVec3(-32.0f, 144.0f, 0.0f));
    EXPECT_TRUE(boss->hasFlag(cBs03::kFlameDone));
    EXPECT_TRUE(boss->hasFlag(cBs03::kMouthOpen)) << "the stop leaves the mouth as it was";
}

TEST(cBs03Shell, AFlameDipsThenClimbsAndNeverTurnsBack) {
    Bs03World w;
    w.loadRoom();
    cEshBs03* flame = cEshBs03::spawnShell(nullptr, cEshBs03::kKindFlame, 0, QorVec3(400, 220, 0), 0.0f);
    w.h.step(1);
    // Starts at the spawn height and keeps the minimum over the 24 frames of the loop; the dip is
    // expected at 220 - 12 = 208.
    float lowest = 220.0f;
    float lastX = flame->getPosition().x;
    for (int i = 0; i < 24; ++i) {
        w.h.step();
        EXPECT_GT(flame->getPosition().x, lastX) << i;
        lastX = flame->getPosition().x;
        lowest = std::min(lowest, flame->getPosition().y);
    }
    // About 12 down: its phases end between frames, so the motion's last partial frame adds a
    // little.
    EXPECT_NEAR(lowest, 208.0f, 1.5f);
    // lowest is no longer updated here, so the last check compares the flame with the bottom of
    // its dip.
    w.h.step(12);
    EXPECT_GT(flame->getPosition().y, lowest) << "and then it climbs";
}

}  // namespace
