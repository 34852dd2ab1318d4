/*
 * Checks the rules around a shooting attempt that need no real ship: parameter sheets, lives,
 * scrolling camera, game over test, nearest-player search, play record and stage table. Tests that
 * need frames or player slots build a ShootingWorld, change its param() or its links, then run
 * h.step() or call one rule directly and compare what it left behind. The ships in them are
 * FakeShip objects whose answers the test sets. The other tests call the functions or fill the
 * structs on their own.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/cParamEntry.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shooting/ShootingLinks.h"
#include "tests/game/shooting/ShootingWorld.h"

namespace {

// The sheets live in a registry shared by the whole test program, so the test clears it before
// registering and again at the end. Without the first clear, entries left by an earlier test could
// be counted or read here.
TEST(ShootingSheets, EveryEntryReadsBackItsDefaultByHashes) {
    clearParamSheets();
    registerShootingParamSheets();
    size_t entries = 0;
    for (uint32_t s = 0; s < kShootingSheetCount; ++s) {
        const auto sheet = static_cast<ShootingSheet>(s);
        const cParamSheet& registered = paramSheetByHash(shootingSheetHash(sheet));
        ASSERT_EQ(registered.entries.size(), shootingSheetRows(sheet).size()) << shootingSheetTitles()[s].text;
        for (const cShootingSheetRow& row : shootingSheetRows(sheet)) {
            const cParamEntry* entry = findParamByHash(registered, hashName(row.name));
            ASSERT_NE(entry, nullptr) << row.name;
            EXPECT_EQ(entry->type, row.type) << row.name;
            // The value is read through the getter that fits the entry's type. Byte arrays are
            // compared by type alone.
            if (row.type == cParamEntry::kTypeFloat) {
                EXPECT_EQ(entry->getFloat(), row.floatValue) << row.name;
            } else if (row.type != cParamEntry::kTypeByteArray) {
                EXPECT_EQ(entry->getUnsigned(), row.word) << row.name;
            }
            ++entries;
        }
    }
    // The fixed total catches a row dropped from the table itself. The size check in the loop
    // can't see that, because the registered sheet and its table would shrink together.
    EXPECT_EQ(entries, 286u);
    EXPECT_EQ(getParamValueInt(shootingSheetHash(kShootingSheetWhole), kShootingLivesEntry), 0x01010209u);
    EXPECT_EQ(readShootingWord(kShootingSheetEnemy15To17, "EM15:バラマキ弾を何発撃つか"), 30u);
    clearParamSheets();
}

// The lives word packs four bytes. In 0x01010209 the low byte 9 serves difficulty 2, the next byte
// 2 serves difficulty 1, the third byte 1 serves difficulty 0, and the top byte 1 is added once
// per joined character. Difficulty 2 with three joined characters gives 9 + 3 = 12.
TEST(ShootingLives, ByDifficultyPlusOnePerJoinedCharacter) {
    struct Case {
        uint32_t difficulty;
        int joined;
        int32_t lives;
    };
    // Difficulty 3 is what a missing slot reads.
    const Case cases[] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 9}, {3, 0, 9}, {0, 7, 8}, {2, 3, 12}};
    for (const Case& c : cases) {
        ShootingPlayInfo info;
        for (int k = 0; k < c.joined; ++k) info.characterJoined[k] = 1;
        EXPECT_EQ(computeShootingLives(0x01010209u, c.difficulty, info), c.lives) << c.difficulty << " " << c.joined;
    }
    // Signed bytes: a negative step takes lives away.
    ShootingPlayInfo two;
    // The top byte 0xff counts as -1 here, so two joined characters turn the 9 of difficulty 2
    // into 9 - 2 = 7.
    two.characterJoined[0] = two.characterJoined[6] = 1;
    EXPECT_EQ(computeShootingLives(0xff010209u, 2, two), 7);
}

TEST(ShootingManager, ReadsItsLivesFromTheSheetAndTheSlot) {
    ShootingWorld w;
    w.h.links.slot.difficulty = 1;
    w.h.links.shootingPlay.characterJoined[2] = 1;
    // The constructor computes the lives, so difficulty and joined characters must be set in the
    // links first. Difficulty 1 gives 2, and one joined character makes it 3.
    cShootingManagerParam param;
    EXPECT_EQ(param.lives, 3);
}

// The camera's y is origin plus offset, cut to a whole number. From loopEnd on it wraps into the
// last loopLength pixels, 9720 up to but not including 12120. Offset 11761.5 gives 12121.5, which
// wraps to 9721.5 and is cut to 9721. Offset -50 would give 310 and is held at minY, 360.
TEST(ShootingManager, CameraFollowsTheScrollAndWrapsIntoTheLoop) {
    cShootingManagerParam p;
    p.origin = QorVec3(648.0f, 360.0f, 0.0f);
    p.minX = p.maxX = 648.0f;
    p.minY = 360.0f;
    p.loopEnd = 12120.0f;
    p.loopLength = 2400;
    struct Case {
        float offset;
        float y;
    };
    const Case cases[] = {{0.0f, 360.0f},         {9360.0f, 9720.0f}, {11759.5f, 12119.0f}, {11760.0f, 9720.0f},
                          {11761.5f, 9721.0f},    {14160.0f, 9720.0f}, {-50.0f, 360.0f}};
    for (const Case& c : cases) {
        // The x offset of 37 must have no effect, since minX and maxX are both 648 and pin the
        // camera there.
        p.offset = QorVec3(37.0f, c.offset, 0.0f);
        p.computeCamera();
        EXPECT_EQ(p.cameraPos.y, std::trunc(c.y)) << c.offset;
        EXPECT_EQ(p.cameraPos.x, 648.0f);
    }
    // Far beyond the int range the camera still lands inside the loop.
    p.offset = QorVec3(0.0f, 1.0e12f, 0.0f);
    p.computeCamera();
    EXPECT_GE(p.cameraPos.y, 9720.0f);
    EXPECT_LT(p.cameraPos.y, 12120.0f);
}

// Scroll time grows by 1 a frame and the offset by scrollSpeed, so three frames at speed 2 give 3
// and 6. Without the flag both stay at 0, although the speed is already set.
TEST(ShootingManager, ScrollsOnlyWithTheScrollFlag) {
    ShootingWorld w;
    w.param().scrollSpeed = 2.0f;
    w.h.step(3);
    EXPECT_EQ(w.param().scrollTime, 0.0f);
    EXPECT_EQ(w.param().offset.y, 0.0f);
    w.param().flags |= cShootingManagerParam::kFlagScrolling;
    w.h.step(3);
    EXPECT_EQ(w.param().scrollTime, 3.0f);
    EXPECT_EQ(w.param().offset.y, 6.0f);
    EXPECT_EQ(getShootingScrollStep(), 2.0f);
}

// A dead ship that is let back in costs one life, while a first entry is free. State 1 turns into
// 5 when no life is left and no ship is playing or about to make its first entry.
TEST(ShootingManager, GameOverTest) {
    enum Slot { kEmpty, kPlaying, kFirstEntry, kDeadAccepts, kDeadRefuses };
    struct Case {
        Slot slots[2];
        int32_t lives;
        int32_t state;
        int32_t livesAfter;
        int32_t stateAfter;
    };
    const Case cases[] = {
        {{kFirstEntry, kFirstEntry}, 0, 1, 0, 1},    // first entries are free
        {{kDeadAccepts, kPlaying}, 2, 1, 1, 1},      // an accepted entry costs a life
        {{kDeadRefuses, kEmpty}, 2, 1, 2, 1},        // a refused one keeps it, but nobody is up...
        {{kDeadRefuses, kEmpty}, 0, 1, 0, 5},        // ...and at 0 lives that is the end
        {{kDeadAccepts, kDeadAccepts}, 0, 1, 0, 5},  // all down at 0 lives
        {{kDeadAccepts, kDeadAccepts}, 0, 3, 0, 3},  // only a playing state turns into 5
        {{kEmpty, kEmpty}, 0, 1, 0, 5},              // no ships at all and no lives
        {{kEmpty, kEmpty}, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        ShootingWorld w;
        for (int32_t i = 0; i < 2; ++i) {
            if (c.slots[i] == kEmpty) continue;
            // A first entry and a dead ship both wait for entry; the dead flag tells them apart
            // and decides whether a life is spent. The accepts flag is the ship's answer when it
            // is asked to enter.
            FakeShip& ship = w.placeShip(i);
            ship.awaitingEntry = c.slots[i] != kPlaying;
            ship.dead = c.slots[i] == kDeadAccepts || c.slots[i] == kDeadRefuses;
            ship.accepts = c.slots[i] != kDeadRefuses;
        }
        w.param().lives = c.lives;
        ShootingPlayInfo info;
        info.state = c.state;
        w.param().runGameOverTest(info);
        EXPECT_EQ(w.param().lives, c.livesAfter) << c.slots[0] << c.slots[1] << " " << c.lives;
        EXPECT_EQ(info.state, c.stateAfter) << c.slots[0] << c.slots[1] << " " << c.lives;
    }
}

// The result is a slot index, and 2 stands for nobody. On equal distance slot 0 wins. The limit is
// exclusive: a ship exactly 10000 away isn't found.
TEST(ShootingManager, NearestPlayerPrefersPlayerZeroAndStopsAtTenThousand) {
    EXPECT_EQ(getNearestShootingPlayer(QorVec3()), 2);  // no manager
    ShootingWorld w;
    w.placeShip(0);
    w.placeShip(1);
    w.param().players[0].position = QorVec3(-10.0f, 0.0f, 0.0f);
    w.param().players[1].position = QorVec3(10.0f, 0.0f, 0.0f);
    EXPECT_EQ(getNearestShootingPlayer(QorVec3()), 0);
    EXPECT_EQ(getNearestShootingPlayer(QorVec3(1.0f, 0.0f, 0.0f)), 1);
    w.param().players[0].position = QorVec3(-10000.0f, 0.0f, 0.0f);
    w.param().players[1].position = QorVec3(10000.0f, 0.0f, 0.0f);
    EXPECT_EQ(getNearestShootingPlayer(QorVec3()), 2);
    cShootingModeLinks shootingLinks;
    EXPECT_EQ(getShootingPlayerMask(), 3u);
    w.param().players[1].present = 0;
    // From x -1000 the ship at -10000 is 9000 away and so within the limit again. The mask has one
    // bit per present player, so it falls from 3 to 1 when player 1 leaves.
    EXPECT_EQ(getNearestShootingPlayer(QorVec3(-1000.0f, 0.0f, 0.0f)), 0);
    EXPECT_EQ(getShootingPlayerMask(), 1u);
}

TEST(ShootingModeLinks, HoldThePlayRecordForTheirLifetime) {
    {
        // While this object lives, calls through cWorkLinks::shooting() reach its record. The
        // inner scope ends it, and the state then reads as playing again although game over was
        // set before.
        cShootingModeLinks mode;
        ShootingPlayInfo info;
        info.characterJoined[4] = 1;
        info.playerCount = 2;
        cWorkLinks::shooting().setShootingPlayInfo(info);
        cWorkLinks::shooting().setShootingPlayState(kShootingGameOver);
        const ShootingPlayInfo kept = mode.shootingPlayInfo();
        EXPECT_EQ(kept.characterJoined[4], 1);
        EXPECT_EQ(kept.playerCount, 2);
        EXPECT_EQ(kept.state, kShootingGameOver);
    }
    EXPECT_EQ(cWorkLinks::shooting().shootingPlayState(), kShootingPlaying);
}

TEST(ShootingManager, StageTableHasTwoRows) {
    ASSERT_NE(getShootingStageInfo(1), nullptr);
    EXPECT_STREQ(getShootingStageInfo(1)->commandSetFile, "shootingCommandSet10.scsdb");
    EXPECT_STREQ(getShootingStageInfo(0)->scrollFile, "Map10.scb");
    EXPECT_EQ(getShootingStageInfo(2), nullptr);
    EXPECT_EQ(getShootingStageInfo(-1), nullptr);
}

} // namespace
