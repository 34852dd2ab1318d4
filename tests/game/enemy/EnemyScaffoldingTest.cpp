// What every plain stage enemy shares: asleep outside the camera's room, waiting for the floor,
// the facing on landing, the death in one step, the placement rule after death and after leaving
// the range, and the detection table's guard.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em01/cEm01b.h"
#include "game/enemy/em02/cEm02.h"
#include "game/framework/work/cSetLayerCtrlData.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

// Rows are listed top first and each is 16 high, so the last one spans y 0 to 16 and anything
// placed at y 16 stands on the floor. At 64 columns of 16 the map is 1024 wide, which puts x 512
// in its middle. The tests that need ground load a map and aim the camera before they spawn, then
// step the harness and read the enemy's label, position and flags, or what the harness links
// recorded.
const std::vector<std::string> kFloor = {std::string(64, ' '), std::string(64, ' '), std::string(64, '#')};

// The enemy at x 200 is in area 1 while the camera at x 60 is in area 0, so 30 steps must leave it
// at y 80 with the gravity flag clear and no label shown. Once the camera reaches x 190, in the
// enemy's own area, the same enemy has to drop to the floor top at y 16 and begin to appear.
TEST(EnemyScaffolding, OutsideTheCamerasRoomAnEnemyNeitherFallsNorActs) {
    EnemyWorld w;
    cTextMap map;
    map.legend = {{'#', {16, 0}}};
    map.blockChips = 8;  // rooms of 128 by 128: area 0 left of x 128, area 1 right of it
    map.rows = {std::string(16, ' '), std::string(16, ' '), std::string(16, ' '), std::string(16, ' '),
                std::string(16, ' '), std::string(16, ' '), std::string(16, ' '), std::string(16, '#')};
    map.areas = {{0, 1}};
    w.h.loadMap(map);
    w.h.setCamera(QorVec3(60, 60, 0));
    cEmWork::SPtr em = w.spawnRising(createEm01b, QorVec3(200, 80, 0));
    w.h.step(30);
    EXPECT_EQ(em->getPosition().y, 80.0f);
    EXPECT_EQ(em->movement().flags & cHitWork::kMoveGravity, 0u);
    EXPECT_EQ(em->getObjSeqLabel(0), 0u);
    w.h.setCamera(QorVec3(190, 60, 0));
    EXPECT_GT(w.stepUntilLabel(*em, "appear", 60), 0);
    EXPECT_EQ(em->getPosition().y, 16.0f);
    w.h.clearLayers();
}

TEST(EnemyScaffolding, OverAPitAnEnemyFallsWaitingForAFloorAndNeverActs) {
    EnemyWorld w;
    // The last row has 30 solid columns, 4 empty ones and 30 solid: the pit runs from x 480 to 544
    // with the enemy at its centre.
    w.loadRows({std::string(64, ' '), std::string(64, ' '), std::string(30, '#') + "    " + std::string(30, '#')});
    w.h.setCamera(QorVec3(512, 120, 0));
    cEmWork::SPtr em = w.spawnRising(createEm01b, QorVec3(512, 48, 0));
    // The result -1 means the label did not show in any of the 40 steps. The height below 0 then
    // proves that the enemy fell past the floor row instead of hanging still.
    EXPECT_EQ(w.stepUntilLabel(*em, "appear", 40), -1);
    EXPECT_LT(em->getPosition().y, 0.0f);
    w.h.clearLayers();
}

TEST(EnemyScaffolding, OnLandingAnEnemyFacesTheNearestQualifyingPlayerOrKeepsItsFacing) {
    struct Case {
        const char* name;
        bool registered[2];
        bool alive[2];
        bool hyoutan[2];
        float dx[2];
        // Expected directionFlags after landing: 0 faces right, 1 faces left.
        uint32_t facing;
    };
    // The enemy starts with 1, so in the first three rows a player at +50 who was wrongly accepted
    // would turn it to 0. In the last row the nearer player, at +40, is not alive, so the one at
    // -80 decides and the result is 1.
    const Case cases[] = {
        {"nobody", {false, false}, {true, true}, {false, false}, {50, 50}, 1},
        {"dead", {true, false}, {false, true}, {false, false}, {50, 50}, 1},
        {"waiting for rescue", {true, false}, {true, true}, {true, false}, {50, 50}, 1},
        {"one to the right", {true, false}, {true, true}, {false, false}, {50, 0}, 0},
        {"the nearer of two", {true, true}, {true, true}, {false, false}, {-80, 40}, 0},
        {"the only one that qualifies", {true, true}, {true, false}, {false, false}, {-80, 40}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyWorld w;
        w.loadRows(kFloor);
        w.h.setCamera(QorVec3(512, 120, 0));
        cEmWork::SPtr em = w.spawn(createEm01b, QorVec3(512, 16, 0), 0);
        em->movement().directionFlags = 1;
        for (uint32_t p = 0; p < 2; ++p) {
            // placePlayer also registers the player, so it is skipped for an unregistered one. The
            // two flags below are written for both players regardless.
            if (c.registered[p]) w.placePlayer(p, QorVec3(512 + c.dx[p], 16, 0));
            w.h.links.player[p].alive = c.alive[p];
            w.h.links.player[p].inHyoutan = c.hyoutan[p];
        }
        w.h.step(3);
        EXPECT_EQ(em->movement().directionFlags, c.facing);
        w.h.clearLayers();
    }
}

// Distances of 10 and 10 give player 1. From x -1 they are 9 and 11, which gives player 0. With
// nobody registered the answer is 2, one past the last index, so a caller must check it before
// indexing.
TEST(EnemyScaffolding, TheNearestPlayerOnATieIsTheSecond) {
    cGameHarness h;
    for (uint32_t p = 0; p < 2; ++p) h.links.player[p].registered = true;
    h.links.player[0].center = QorVec3(-10, 0, 0);
    h.links.player[1].center = QorVec3(10, 0, 0);
    EXPECT_EQ(EmShared::nearestPlayer(QorVec3(0, 0, 0)), 1u);
    EXPECT_EQ(EmShared::nearestPlayer(QorVec3(-1, 0, 0)), 0u);
    h.links.player[0].registered = h.links.player[1].registered = false;
    EXPECT_EQ(EmShared::nearestPlayer(QorVec3(0, 0, 0)), 2u);
}

TEST(EnemyScaffolding, ThePlainDeathHappensInOneStep) {
    for (uint32_t slot : {0u, 32u}) {
        SCOPED_TRACE(slot);
        EnemyWorld w;
        w.loadRows(kFloor);
        w.h.setCamera(QorVec3(512, 120, 0));
        w.h.links.slot.index = slot;
        cEmWork::SPtr em = w.spawnRising(createEm01b, QorVec3(512, 16, 0));
        // Static because the enemy's parameters refer to this array, and em, declared earlier,
        // outlives a plain local one.
        static const HitParam::DropEntry alwaysHeart[] = {{5, 100}, {0xffffffffu, 0}};
        em->getHitParams()->dropTable = alwaysHeart;
        w.h.step(5);
        DamageInfo hit;
        hit.damage = 5.0f;
        em->onDamage(hit);
        // onDamage itself switches the hit off, before any step runs, so the dying enemy cannot be
        // hit again in between.
        EXPECT_EQ(em->hits().flags & cHitWork::kHitActive, 0u);
        w.h.step();
        EXPECT_NE(em->workFlags & 1u, 0u);
        // Either state counts, since the harness may already have carried out the requested end
        // within the same step.
        EXPECT_TRUE(em->endRequested != 0 || em->hasEnded());
        // Slot 32 gets no score where slot 0 gets 200, yet the item below drops for both.
        EXPECT_EQ(w.h.links.slot.scores, slot == 32 ? std::vector<uint32_t>{} : std::vector<uint32_t>{200});
        // An assertion that stops the test, because the next lines index the first item.
        ASSERT_EQ(w.h.links.items.size(), 1u);
        EXPECT_EQ(w.h.links.items[0].kind, 5u);
        EXPECT_FLOAT_EQ(w.h.links.items[0].position.x, 512.0f);
        w.h.clearLayers();
    }
}

TEST(EnemyScaffolding, ADefeatedEnemyComesBackOnlyOnDifficultyZeroOneThatLeftComesBack) {
    for (bool defeated : {true, false}) {
        for (uint32_t difficulty : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << (defeated ? "defeated" : "left the range") << " difficulty "
                                            << difficulty);
            EnemyWorld w;
            w.loadRows(kFloor);
            w.h.setCamera(QorVec3(512, 120, 0));
            w.h.links.slot.difficulty = difficulty;
            // The record outlives the first enemy and is handed to the second: it is what carries
            // the defeat from one spawn to the next.
            cSetLayerCtrlData::SPtr record(new cSetLayerCtrlData);
            {
                cEmWork::SPtr em = w.spawnRising(createEm02, QorVec3(512, 16, 0));
                em->setSetLayerCtrl(record);
                w.h.step(5);
                if (defeated) {
                    DamageInfo hit;
                    hit.damage = 10.0f;
                    em->onDamage(hit);
                } else {
                    // Beyond 216 + 128 of the camera.
                    w.h.setCamera(QorVec3(512 + 400, 120, 0));
                }
                w.h.step(2);
                EXPECT_TRUE(em->hasEnded());
            }
            EXPECT_EQ(record->defeated, defeated ? 1 : 0);
            cEmWork::SPtr again = w.spawn(createEm02, QorVec3(512, 16, 0), 3);
            again->setSetLayerCtrl(record);
            // Of the four combinations only a defeat on difficulty 1 refuses the spawn. The record
            // has to be attached before this call.
            EXPECT_EQ(again->onSpawnFromSet(false, 0), !defeated || difficulty == 0);
            w.h.clearLayers();
        }
    }
}

// Index 3 is the last entry. Indices 4 and -1 lie outside the array, so they must yield 0 without
// the table being read.
TEST(EnemyScaffolding, OnlyTheFourPlacementsHaveADetectionDistance) {
    const float table[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(EmShared::detectRangeFor(table, 0), 1.0f);
    EXPECT_EQ(EmShared::detectRangeFor(table, 3), 4.0f);
    EXPECT_EQ(EmShared::detectRangeFor(table, 4), 0.0f);
    EXPECT_EQ(EmShared::detectRangeFor(table, -1), 0.0f);
}

}  // namespace

namespace {

// No step is run: the margins must be in place as soon as the enemy is made and added to its
// layer. Each factory is tried with placement 3, which gets margins, and with another that gets 0
// for both.
TEST(EnemyScaffolding, ThePlacementsThatMayStrayGetTheirMargins) {
    EnemyWorld w;
    const struct {
        EnemyFactory factory;
        uint32_t p0;
        float x, y;
    } cases[] = {
        {createEm01b, 3, 32, 64}, {createEm01b, 0, 0, 0}, {createEm02, 3, 128, 96}, {createEm02, 2, 0, 0},
    };
    for (const auto& c : cases) {
        cEmWork::SPtr em = w.spawn(c.factory, QorVec3(0, 0, 0), c.p0);
        EXPECT_EQ(em->movement().outOfRangeX, c.x) << c.p0;
        EXPECT_EQ(em->movement().outOfRangeY, c.y) << c.p0;
    }
    w.h.clearLayers();
}

// Sheets are data: a speed of 0 makes an enemy that stands, never a division by zero.
TEST(EnemyScaffolding, ZeroSpeedsInTheSheetsMakeEnemiesThatStandStill) {
    EnemyWorld w;
    w.loadRows({std::string(64, ' '), std::string(64, ' '), std::string(64, '#')});
    w.h.setCamera(QorVec3(512, 120, 0));
    // Registered after the EnemyWorld constructor, which registers the regular sheets, and before
    // the spawns, so that the enemies start from these values. A distance of 192 divided by a
    // speed of 0 would be infinite, and 0 by 0 not a number.
    EmShared::registerFloatSheet("[EM]01b モートボーン亜種", {{"移動距離(一回)", 192.0f}, {"移動速度", 0.0f}});
    EmShared::registerFloatSheet("[EM]02 カヒライス", {{"最大速度までの移動距離", 0.0f},
                                                      {"最大速度までの移動時間", 120.0f}, {"最大速度", 0.0f}});
    cEmWork::SPtr pacer = w.spawnRising(createEm01b, QorVec3(500, 16, 0));
    // Plain spawn is enough here, as spawnRising has already placed player 0 far to the right.
    cEmWork::SPtr runner = w.spawn(createEm02, QorVec3(520, 16, 0), 3);
    // Long enough to get well past the start-up animations of 12 and 6 frames, so a standing enemy
    // is not just one that has yet to move.
    w.h.step(300);
    for (cEmWork* em : {pacer.get(), runner.get()}) {
        EXPECT_EQ(em->getPosition().y, 16.0f);
        EXPECT_FALSE(std::isnan(em->getSpeed(0)));
        EXPECT_EQ(em->getSpeed(0), 0.0f);
    }
    EXPECT_EQ(pacer->getPosition().x, 500.0f);
    EXPECT_EQ(runner->getPosition().x, 520.0f);
    w.h.clearLayers();
}

}  // namespace
