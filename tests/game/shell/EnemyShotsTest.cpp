// The lob of the leapers, the flash of enemy 27 and the straight shot of enemy 30: how each
// flies and what ends it, on a small room with a floor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/shell/cEm21Esh.h"
#include "game/shell/cEshEm27.h"
#include "game/shell/cEshEm30.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/support/game/cGameHarness.h"

namespace {

using Em21Esh::cEm21Esh;

constexpr uint32_t kBreakCue = 0xcc707df6u;
// Used for the length of the end animation and for the waits in the tests, so the two stay in step
// when it changes.
constexpr int kEndFrames = 6;

class EnemyShotsTest : public ::testing::Test {
protected:
    EnemyShotsTest() {
        for (const char* name : {"Em_21_b.osb", "Em_30_a.osb", "Em_30_b.osb", "Em_27.osb"})
            loadEnemySprite(h, name, {{"shell", 20}, {"shell_end", kEndFrames}});
        // A floor whose top is at y 32 (two chip rows) below 13 empty rows.
        cTextMap map;
        // Fifteen rows of 16 pixels, 64 columns wide: the room is 1024 pixels across, and the
        // camera at (256, 120) sees its left part.
        map.legend = {{'#', {16, 0x10}}};
        map.blockChips = 64;
        map.rows.assign(13, std::string(64, ' '));
        map.rows.push_back(std::string(64, '#'));
        map.rows.push_back(std::string(64, '#'));
        h.loadMap(map);
        h.links.hasScene = true;
        h.setCamera(QorVec3(256, 120, 0));
    }
    ~EnemyShotsTest() override { h.clearLayers(); }

    cEm21Esh::SPtr lob(QorVec3 at, uint32_t dir, float distance) {
        cEm21Esh::SPtr shell(new cEm21Esh(at, dir, 0));
        // Distance and height are set before the shell joins its layer, so they are in place at
        // its first step. Direction 0 flies to the right and 1 to the left.
        shell->distance = distance;
        shell->height = cEm21Esh::kLobHeight;
        h.addToLayer(shell.get(), 16);
        return shell;
    }
    size_t breakSounds() const {
        size_t n = 0;
        // The whole comparison is the condition of the choice, so a sound adds 1 only when both
        // its cue and its bank match.
        for (const auto& s : h.links.sounds) n += s.cue == kBreakCue && s.bank == 0x8001u ? 1 : 0;
        return n;
    }

    cGameHarness h;
};

TEST_F(EnemyShotsTest, ALobRisesItsHeightAndCoversItsDistanceByItsFlightTime) {
    EXPECT_NEAR(cEm21Esh::kRiseTime, 11.18034f, 1e-4f);
    // The rise time is the square root of 125, and the flight time is 2.6 times that. After 2.6
    // rise times the height is 25 * (2 * 2.6 - 2.6 * 2.6) = -39, so a lob from y 160 is then at
    // 121, well above the floor at 32.
    EXPECT_NEAR(cEm21Esh::kFlightTime, 29.06888f, 1e-4f);
    // Launched high enough that the floor is not reached before the flight time.
    for (uint32_t dir : {0u, 1u}) {
        cEm21Esh::SPtr shell = lob(QorVec3(256, 160, 0), dir, 72.0f);
        float top = 0.0f;
        int frames = 0;
        for (; frames < 29; ++frames) {
            h.step();
            top = std::fmax(top, shell->getPosition().y - 160.0f);
        }
        EXPECT_NEAR(top, 25.0f, 0.5f);
        h.step();
        // After 30 frames: just past its distance, and falling on past 1.56 times its height
        // below the launch point (where it was at 29.07 frames).
        const float side = dir == 0 ? 1.0f : -1.0f;
        // After 30 frames this is 134.2 - 180 = -45.8, so the shell is near y 114. Sideways it has
        // gone 72 * 30 / 29.07 = 74.3, a little more than its distance, because the flight time
        // does not stop it.
        const float rise = 2.0f * 25.0f * 30.0f / cEm21Esh::kRiseTime - 25.0f * 900.0f / 125.0f;
        EXPECT_NEAR(shell->getPosition().x, 256.0f + side * 72.0f * 30.0f / cEm21Esh::kFlightTime, 0.6f);
        EXPECT_NEAR(shell->getPosition().y, 160.0f + rise, 0.6f);
        h.clearLayers();
    }
}

TEST_F(EnemyShotsTest, ALobThatHitsNothingBurstsOnTheFloor) {
    // The floor's top is at y 32 and the shell comes to rest at 40, the height it was launched
    // from. It rises 25 and is back after two rise times, about 22 frames, so the cap of 120
    // leaves ample room for the end animation.
    cEm21Esh::SPtr shell = lob(QorVec3(256, 40, 0), 0, 64.0f);
    int frames = 0;
    while (!shell->hasEnded() && frames < 120) {
        h.step();
        ++frames;
    }
    ASSERT_TRUE(shell->hasEnded());
    EXPECT_NEAR(shell->getPosition().y, 40.0f, 0.01f) << "it stops with its box on the floor";
    EXPECT_EQ(breakSounds(), 1u);
}

TEST_F(EnemyShotsTest, WhatEndsALob) {
    const struct {
        const char* what;
        void (*hit)(cEm21Esh&);
        bool ends;
    } cases[] = {
        {"an ordinary blow of no damage", [](cEm21Esh& s) { DamageInfo d; d.attackKind = 1; s.onDamage(d); }, false},
        {"a freezing attack", [](cEm21Esh& s) { DamageInfo d; d.attackKind = 4; s.onDamage(d); }, true},
        {"a blow that takes its life", [](cEm21Esh& s) { DamageInfo d; d.damage = 1.0f; s.onDamage(d); }, true},
        {"a landed hit", [](cEm21Esh& s) { AttackInfo a; s.onHitTarget(a); }, true},
        {"a guard", [](cEm21Esh& s) { DamageInfo d; s.onGuard(d); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h.links.sounds.clear();
        // A distance of 300 gives more than 10 pixels a frame, so a shell that drifted while
        // bursting would fail the position check. The steps of a case add up to 13, too few for
        // the unharmed lob to reach the floor.
        cEm21Esh::SPtr shell = lob(QorVec3(256, 160, 0), 0, 300.0f);
        h.step(3);
        c.hit(*shell);
        h.step(2);
        EXPECT_EQ(shell->getObjSeqLabel(0) == hashName("shell_end"), c.ends);
        const float x = shell->getPosition().x;
        h.step(kEndFrames + 2);
        EXPECT_EQ(shell->hasEnded(), c.ends);
        if (c.ends) {
            EXPECT_EQ(breakSounds(), 1u);
            EXPECT_FLOAT_EQ(shell->getPosition().x, x) << "it bursts where it was";
        }
        h.clearLayers();
    }
}

TEST_F(EnemyShotsTest, AFlashPlaysOnceToEitherSideAndTakesNoDamage) {
    cEshEm27::Params record;
    record.drawLayer = 0;
    record.variant = 1;
    record.osbName = "Em_27.osb";
    record.position = QorVec3(200, 64, 0);
    record.dirFlags = 0;
    cEshEm27* right = record.create();
    record.position = QorVec3(160, 64, 0);
    record.dirFlags = 1;
    cEshEm27* left = record.create();
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    // The shared pointers are taken before the first step, since both flashes are still read after
    // they have ended.
    cEshEm27::SPtr keepRight(right), keepLeft(left);
    EXPECT_EQ(right->layerIndex, 14);
    EXPECT_EQ(right->subKind, 17u);
    EXPECT_EQ(right->getObjSeqLabel(0), hashName("shell"));
    EXPECT_EQ(left->movement().directionFlags, 1u);
    EXPECT_EQ(right->hits().flags & cHitWork::kHitDamage, 0) << "never damaged";
    // The variant chooses the power: 3 for variant 1 here, and 2 for variant 0 below.
    EXPECT_FLOAT_EQ(right->getHitParams()->findAttackEntry(0)->power[0], 3.0f);
    record.variant = 0;
    cEshEm27::SPtr weak(record.create());
    EXPECT_FLOAT_EQ(weak->getHitParams()->findAttackEntry(0)->power[0], 2.0f);
    int frames = 0;
    while (!right->hasEnded() && frames < 60) {
        h.step();
        ++frames;
    }
    // One play of its 20-frame animation, then the frames that see it over and end the task.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 23);
    // Both flashes were made before the first step and play the same label, so the left one is
    // over whenever the right one is.
    EXPECT_TRUE(left->hasEnded());
    EXPECT_FLOAT_EQ(left->getPosition().x, 160.0f) << "it does not move";
}

TEST_F(EnemyShotsTest, AStraightShotFliesThroughTheMapAndEndsSilentlyOffScreen) {
    cEshEm30::SPtr shot(createEshEm30(0, 0, QorVec3(256, 120, 0), 0.5f, -3.0f));
    ASSERT_NE(shot.get(), nullptr);
    EXPECT_EQ(shot->layerIndex, 14);
    // The last two arguments are the speeds per frame: ten steps move the shot 10 * 0.5 = 5 to the
    // right and 10 * 3 = 30 down.
    h.step(10);
    EXPECT_NEAR(shot->getPosition().x, 261.0f, 0.01f);
    EXPECT_NEAR(shot->getPosition().y, 90.0f, 0.01f);
    // Down through the floor and on until its 34-pixel box is past the screen's lower range.
    int frames = 10;
    while (!shot->hasEnded() && frames < 400) {
        h.step();
        ++frames;
    }
    ASSERT_TRUE(shot->hasEnded());
    // Centre more than 120 + 17 below the camera; the first such frame ends it.
    EXPECT_LT(shot->getPosition().y, 120.0f - 137.0f + 0.01f);
    // At 3 a frame the centre passes -17 on the 46th step, where it is at 120 - 138 = -18. The
    // window leaves room for about one step more.
    EXPECT_GT(shot->getPosition().y, 120.0f - 137.0f - 6.01f);
    EXPECT_EQ(breakSounds(), 0u) << "it ends silently";
}

TEST_F(EnemyShotsTest, AStraightShotThatIsHitBreaksWithItsSound) {
    // The loop value also goes to the shot as its first argument, so each kind is tested with one
    // way of being hit.
    for (int which : {0, 1}) {
        SCOPED_TRACE(which);
        h.links.sounds.clear();
        // Both speeds 0: it stays until something hits it.
        cEshEm30::SPtr shot(createEshEm30(which, 0, QorVec3(256, 120, 0), 0.0f, 0.0f));
        h.step(300);
        EXPECT_FALSE(shot->hasEnded());
        EXPECT_EQ(shot->getPosition().x, 256.0f);
        if (which == 0) {
            AttackInfo a;
            shot->onHitTarget(a);
        } else {
            DamageInfo d;
            // The second blow arrives before any step. The single sound counted at the end shows
            // that a shot already broken does not break again.
            shot->onDamage(d);
            shot->onDamage(d);
        }
        // The hit check is switched off inside the handler itself, before the next step, so the
        // breaking shot cannot strike anything during its end animation.
        EXPECT_EQ(shot->hits().flags & cHitWork::kHitActive, 0);
        h.step();
        EXPECT_EQ(shot->getObjSeqLabel(0), hashName("shell_end"));
        h.step(kEndFrames - 2);
        EXPECT_FALSE(shot->hasEnded()) << "its end animation plays";
        // Together with the steps above this makes nine after the hit, enough for the six frames
        // of the animation and the end of the task.
        h.step(4);
        EXPECT_TRUE(shot->hasEnded());
        EXPECT_EQ(breakSounds(), 1u);
        h.clearLayers();
    }
}

TEST_F(EnemyShotsTest, ABrokenStraightShotLeftBehindByTheScreenEndsWithinItsEndAnimation) {
    cEshEm30::SPtr shot(createEshEm30(0, 0, QorVec3(256, 120, 0), 0.0f, 0.0f));
    h.step(2);
    AttackInfo a;
    shot->onHitTarget(a);
    h.step();
    ASSERT_EQ(shot->getObjSeqLabel(0), hashName("shell_end"));
    // The break stopped the flight's own range watch; the shot's main one still ends it.
    h.setCamera(QorVec3(256 + 500, 120, 0));
    h.step();
    EXPECT_NE(shot->endRequested, 0);
}

TEST_F(EnemyShotsTest, NoSceneLayerMakesNoFlashAndNoShot) {
    // The fixture has set up a scene, so its current layer is taken away here. Both makers then
    // give null, which a caller has to expect.
    QorSSceneContext::instance()->current = nullptr;
    cEshEm27::Params record;
    record.osbName = "Em_27.osb";
    EXPECT_EQ(record.create(), nullptr);
    EXPECT_EQ(createEshEm30(0, 0, QorVec3(), 1.0f, 0.0f), nullptr);
}

}  // namespace
