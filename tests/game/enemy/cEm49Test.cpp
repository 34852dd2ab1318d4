// The hidden gunner: its search rectangles, its rise out of the floor, a's strike back after a
// hit, b's burst, the muzzle off screen, the spark where the beam stopped, and a death mid-shot.
#include "game/enemy/em49/cEm49.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em49::cEm49;

// The sprite below gives "shot_line" this length, and the death test waits this many frames plus 4
// for the gunner to end, so a longer beam lengthens that wait with it.
constexpr int kBeamFrames = 12;

// Builds the sprite's JSON by hand: one 8 by 8 cell and a label per pair, each with a "shotpos"
// node at 16, 8. Both sprite names get the same text, so it has to hold a's "attack" as well as
// b's "attack_L" and "attack_R".
std::string gunnerSprite() {
    std::string labels;
    const std::pair<const char*, int> lengths[] = {{"stay0", 400}, {"stay1", 400},  {"dive_out", 6},
                                                   {"dive_in", 6},  {"attack_standby", 400}, {"attack", 8},
                                                   {"attack_L", 8}, {"attack_R", 8}, {"shot_fire", 4},
                                                   {"shot_hit", 4}, {"shot_line", kBeamFrames}};
    for (const auto& [name, frames] : lengths) {
        // The comma goes in front of an entry, and not before the first, because JSON allows none
        // after the last.
        if (!labels.empty()) labels += ", ";
        labels += "\"" + std::string(name) + "\": {\"length\": " + std::to_string(frames) +
                  ", \"nodes\": {\"shotpos\": {\"cell\": 0, \"x\": 16, \"y\": 8}}}";
    }
    return R"({"cells": [{"size": [8, 8]}], "labels": {)" + labels + "}}";
}

struct GunnerRoom {
    // The floor's top at y 16 from column 0 to floorEnd; a wall column if given.
    explicit GunnerRoom(int floorEnd = 64, int wallColumn = -1) {
        w.h.loadSequence("Em_49_a.osb", gunnerSprite());
        w.h.loadSequence("Em_49_b.osb", gunnerSprite());
        std::vector<std::string> rows(14, std::string(64, ' '));
        if (wallColumn >= 0)
            for (std::string& row : rows) row[static_cast<size_t>(wallColumn)] = '#';
        // The bottom row is solid for floorEnd columns of 16 and open beyond: 8 puts the edge at x
        // 128. Keep floorEnd within 0 to 64, since the unsigned subtraction wraps for anything
        // larger.
        rows.push_back(std::string(static_cast<size_t>(floorEnd), '#') + std::string(64 - static_cast<size_t>(floorEnd), ' '));
        w.loadRows(rows);
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    // Runs before the members are destroyed, so the layers are emptied while the world still
    // exists. enemies is declared after w and is therefore released before it.
    ~GunnerRoom() { w.h.clearLayers(); }
    // The raw pointer is for reading only; enemies holds the owning one, so a gunner that has
    // asked to end can still be examined. The cast is unchecked and relies on both factories
    // making a cEm49. A variant other than 0 gives b.
    cEm49* spawn(int32_t variant, uint32_t option, QorVec3 at = QorVec3(256, 16, 0)) {
        cEmWork::SPtr made = w.spawn(variant == 0 ? createEm49a : createEm49b, at, option);
        enemies.push_back(made);
        return static_cast<cEm49*>(made.get());
    }
    EnemyWorld w;
    std::vector<cEmWork::SPtr> enemies;
};

struct RectCase {
    int32_t variant;
    uint32_t option;
    float rect[4];
    bool facesLeft;
};

TEST(cEm49, EachOptionGivesItsSearchRectangleAndFacing) {
    const RectCase cases[] = {
        {0, 0, {0, 0, 164, 32}, true},   {0, 1, {0, 0, 164, 32}, false},  {0, 3, {0, 0, 416, 32}, false},
        {0, 6, {0, 0, 0, 32}, false},    {1, 1, {0, -72, 226, 72}, false}, {1, 2, {0, -72, 416, 72}, true},
        {1, 5, {0, -72, 416, 72}, false}, {1, 9, {0, -72, 0, 72}, false},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " option " << c.option);
        GunnerRoom r;
        cEm49* em = r.spawn(c.variant, c.option);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(em->searchRect[i], c.rect[i]);
        // Bit 0 of directionFlags set means facing left, clear means facing right.
        EXPECT_EQ((em->movement().directionFlags & 1u) != 0, c.facesLeft);
    }
}

// The floor stops at x 128. The gunner at 64 has ground 24 below it and is set down on y 16 in
// "stay0"; the one at 300 has none, so it keeps y 40 and shows "stay1".
TEST(cEm49, WithoutAFloorItStartsSurfacedWhereItIsAndOnOneItSinksIntoIt) {
    GunnerRoom r(8);
    cEm49* above = r.spawn(0, 1, QorVec3(64, 40, 0));
    cEm49* overPit = r.spawn(0, 1, QorVec3(300, 40, 0));
    r.w.h.step(2);
    EXPECT_EQ(above->getObjSeqLabel(0), hashName("stay0"));
    EXPECT_FLOAT_EQ(above->getPosition().y, 16.0f);
    EXPECT_EQ(overPit->getObjSeqLabel(0), hashName("stay1"));
    EXPECT_FLOAT_EQ(overPit->getPosition().y, 40.0f);
}

TEST(cEm49, AHitGunnerStrikesBackOnceAndForgetsTheHitAfterThatAttack) {
    GunnerRoom r;
    cEm49* em = r.spawn(0, 1);
    r.w.placePlayer(0, QorVec3(0, 16, 0));  // behind it, out of sight
    r.w.h.step(3);
    DamageInfo blow;
    blow.damage = 1.0f;
    em->onDamage(blow);
    EXPECT_TRUE(em->wasHit);
    // With the player behind it, only the hit can bring it out here.
    EXPECT_GT(r.w.stepUntilLabel(*em, "dive_out", 4), 0);
    EXPECT_GT(r.w.stepUntilLabel(*em, "attack", 60), 0);
    EXPECT_TRUE(em->shotOut);
    EXPECT_GT(r.w.stepUntilLabel(*em, "stay0", 200), 0);
    r.w.h.step(61);
    EXPECT_FALSE(em->wasHit);
    // -1 means the label did not come up within the 120 frames, so one hit bought one attack and
    // no second.
    EXPECT_EQ(r.w.stepUntilLabel(*em, "dive_out", 120), -1);
}

TEST(cEm49, BurstsLastAtLeastTheirMinimumAndGoOnOnlyWhilePlayerZeroStaysInRange) {
    for (bool stays : {false, true}) {
        SCOPED_TRACE(stays);
        GunnerRoom r;
        cEm49* em = r.spawn(1, 1);
        r.w.placePlayer(0, QorVec3(320, 16, 0));
        r.w.placePlayer(1, QorVec3(330, 16, 0));
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack_L", 60), 0);
        // Player 1 alone keeps no burst going.
        if (!stays) r.w.h.links.player[0].center = QorVec3(-1000, 0, 0);
        std::vector<uint32_t> shown;
        // Follows the burst until the gunner sinks or is back in "stay1", with 120 frames as the
        // limit for a burst that the player keeps going. Only changes of label are stored, so a
        // pose held for 8 frames counts once.
        for (int i = 0; i < 120 && em->surfaced && em->getObjSeqLabel(0) != hashName("stay1"); ++i) {
            const uint32_t label = em->getObjSeqLabel(0);
            if (shown.empty() || shown.back() != label) shown.push_back(label);
            r.w.h.step();
        }
        if (stays) {
            EXPECT_GT(em->shots, 4);
        } else {
            EXPECT_EQ(em->shots, 4);
        }
        // Stops the test here if the burst was too short, before the entries are read by index.
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ(shown[0], hashName("attack_L"));
        EXPECT_EQ(shown[1], hashName("attack_R"));
        EXPECT_EQ(shown[2], hashName("attack_L"));
    }
}

TEST(cEm49, AMuzzleOffScreenFiresNothingAGoesThroughItsAttackAndBKeepsTrying) {
    for (int32_t variant : {0, 1}) {
        SCOPED_TRACE(variant);
        GunnerRoom r;
        cEm49* em = r.spawn(variant, 1);
        r.w.placePlayer(0, QorVec3(320, 16, 0));
        ASSERT_GT(r.w.stepUntilLabel(*em, "dive_out", 4), 0);
        // Moved only once the gunner is on its way out, so the rise itself happens on screen and
        // just the shot is held back.
        r.w.h.setCamera(QorVec3(1000, 120, 0));
        r.w.h.step(120);
        EXPECT_EQ(em->shots, 0);
        // After the same 120 frames a is down again without a shot, while b is still up.
        EXPECT_EQ(em->surfaced, variant == 1);
    }
}

TEST(cEm49, TheSparkShowsWhereTheBeamStoppedWithinItsLengthAndAFullRunShowsNone) {
    for (int wall : {22, -1}) {
        SCOPED_TRACE(wall);
        GunnerRoom r(64, wall);
        cEm49* em = r.spawn(0, 1);
        r.w.placePlayer(0, QorVec3(300, 16, 0));
        bool sparked = false;
        for (int i = 0; i < 120 && !sparked; ++i) {
            r.w.h.step();
            sparked = em->getObjSeqLabel(2) == hashName("shot_hit");
        }
        EXPECT_EQ(sparked, wall >= 0);
        if (sparked) {
            // The wall at column 22 begins at x 352 and the gunner stands at 256. The spark's
            // matrix is relative to the gunner, so its x is the difference, 96.
            EXPECT_FLOAT_EQ(em->getObjSeqParams(2)->m[3][0], 352.0f - 256.0f);
        }
    }
}

TEST(cEm49, KilledDuringAShotItHidesAndEndsWithTheBeamOrOnceTheBeamHasGone) {
    for (bool beamGoes : {false, true}) {
        SCOPED_TRACE(beamGoes);
        GunnerRoom r;
        cEm49* em = r.spawn(0, 1);
        r.w.placePlayer(0, QorVec3(320, 16, 0));
        ASSERT_GT(r.w.stepUntilLabel(*em, "attack", 60), 0);
        ASSERT_TRUE(em->shotOut);
        // A weak pointer, so that watching the beam does not keep it alive and get() turns null
        // once it is gone.
        QorTWeakPointer<Em49Esh::cEm49Esh> beam;
        beam.assign(em->beam());
        if (beamGoes) {
            // Ended from outside, as a door ends the shells on the screen.
            beam.get()->requestEnd();
            r.w.h.step(2);
            ASSERT_EQ(beam.get(), nullptr);
        }
        em->onDead();
        r.w.h.step();
        EXPECT_EQ(em->visible, 0);
        // Holds in both cases: even with the beam already gone, the first frame after the death
        // hides the gunner but does not yet end it.
        EXPECT_EQ(em->endRequested, 0);
        for (int i = 0; i < kBeamFrames + 4 && em->endRequested == 0; ++i) r.w.h.step();
        EXPECT_NE(em->endRequested, 0);
        EXPECT_TRUE(beam.get() == nullptr || beam.get()->endRequested != 0);
    }
}

TEST(cEm49, AGunnerThatGoesTakesItsIdleBeamWithIt) {
    GunnerRoom r;
    cEm49* em = r.spawn(0, 5);
    r.w.h.step();
    QorTWeakPointer<Em49Esh::cEm49Esh> beam;
    beam.assign(em->beam());
    ASSERT_NE(beam.get(), nullptr);
    em->requestEnd();
    // Drops the test's own hold on the gunner, so em must not be used from here on.
    r.enemies.clear();
    r.w.h.step(2);
    EXPECT_TRUE(beam.get() == nullptr || beam.get()->endRequested != 0);
}

// A shot that runs its whole length without meeting anything leaves no point to spark at: its
// watch ends with the beam, so attack after attack of misses leaves none waiting.
TEST(cEm49, TheWatchOfAShotThatHitNothingEndsWithItsBeam) {
    GunnerRoom r;
    cEm49* em = r.spawn(0, 1);
    r.w.placePlayer(0, QorVec3(300, 16, 0));
    ASSERT_GT(r.w.stepUntilLabel(*em, "dive_out", 10), 0);
    // Counted at "dive_out", and compared at "dive_out" again three attacks later, so both counts
    // belong to the same phase. A watch left over from a miss would make the second one larger.
    const uint32_t contexts = em->liveContexts();
    for (int attack = 0; attack < 3; ++attack) {
        ASSERT_GT(r.w.stepUntilLabel(*em, "stay0", 200), 0);
        ASSERT_GT(r.w.stepUntilLabel(*em, "dive_out", 200), 0);
    }
    EXPECT_EQ(em->getObjSeqLabel(2), 0u);
    EXPECT_EQ(em->liveContexts(), contexts);
}

}  // namespace
