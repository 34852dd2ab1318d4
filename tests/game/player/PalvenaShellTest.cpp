// The spear user's shells: the seed and its healing plant with the prism check, the electric
// ball and its crawling sparks, and the gust that rises under an enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/player/ItemParamSheets.h"
#include "game/player/item/ItmStd.h"
#include "game/player/shell/PlayerShellFactory.h"
#include "game/player/shell/cPshPalvena.h"
#include "tests/game/player/PlayerBodyTestSupport.h"
#include "tests/game/player/ShellTestSupport.h"
#include "tests/game/player/StageEventsStub.h"

namespace {

using PlBase::cBody;
using PshStd::cPshPalvena;

// A null pointer, an ended shell and one whose end is merely requested all count, so the tests
// need not know on which frame the end is carried out.
bool gone(const cPshPalvena* shell) { return shell == nullptr || shell->hasEnded() || shell->endRequested != 0; }

// Runs real cPshPalvena shells through the real factory. The member number 4 joined here is the
// one fire passes on, and the item sheets are registered because an opened plant creates a real
// item.
class PalvenaShell : public testing::Test {
protected:
    PalvenaShell() {
        t.h.links.playerShellFactory = &PshStd::createPlayerShellFromLink;
        loadShellTarget(t.h);
        loadSequenceAgain();
        t.slot.join({4});
        registerItemParamSheets();
    }
    // The first number of each pair is the sequence's length in frames. openLength is read at the
    // moment of loading, so a test that changes it must call this again before its plant opens.
    void loadSequenceAgain() {
        loadShellSprites(t.h, {{"palvena_hearingplant_seed", {60, -1}}, {"palvena_hearingplant", {60, 0}},
                               {"palvena_hearingplant_open", {openLength, 0}},
                               {"palvena_hearingplant_Item00", {60, -1}}, {"palvena_hearingplant_end", {10, -1}},
                               {"Orvick_W3_shell", {60, 0}}, {"palvena_electro_mini", {60, 0}},
                               {"palvena_electro_miniend", {4, -1}}, {"palvena_electro_big", {60, -1}},
                               {"palvena_electro_bigend", {4, -1}}, {"palvena_wind_mini", {60, -1}},
                               {"palvena_wind_miniend", {4, -1}}, {"palvena_wind_big", {60, -1}},
                               {"palvena_wind_bigend", {4, -1}}});
    }
    // The walled room, with a ceiling along the top row and extra rows of '#' given by text.
    void loadRoom(bool ceiling, const std::vector<std::pair<int, std::string>>& rows = {}) {
        cTextMap map = floorRoom();
        // The ceiling is optional because just some of the shells need one: a ball rises until
        // something stops it.
        if (ceiling) map.rows[0] = std::string(27, '#');
        for (const auto& [row, text] : rows) map.rows[static_cast<size_t>(row)] = text;
        t.h.loadMap(map);
    }
    // The attack table must be in place before firing, as the record numbers passed to fire refer
    // to it.
    cBody& body(float x = 60.0f) {
        cBody& b = t.make(0, QorVec3(x, 16.0f, 0.0f));
        b.applyAttackTable();
        t.step(2);
        return b;
    }
    // Unlike the gunner's shells, these are given their record by the test: 17 for the seed, 19
    // for the ball and the sparks, 21 for the gust.
    cPshPalvena::SPtr fire(cBody& b, uint32_t key, uint32_t kind, const QorVec3& at, int32_t record,
                           uint32_t direction = 0) {
        return cPshPalvena::SPtr(
            dynamic_cast<cPshPalvena*>(b.firePlayerShell(key, at, direction, 4, static_cast<int32_t>(kind), record)));
    }

    // Has its default before the constructor's body runs, which matters because that body already
    // loads the sequences with it.
    int openLength = 20;
    PlayerBodyHarness t;
};

TEST_F(PalvenaShell, ASeedInsideAWallOrOnTheMarkedFloorLeavesNoPlant) {
    // A wall two chips high at columns 10 and 11, and floor cells of the marked kind (the spike
    // bit without both kind bits) at columns 13 to 24.
    cTextMap map = floorRoom();
    std::string wall = "#" + std::string(25, ' ') + "#";
    wall[10] = wall[11] = '#';
    // Rows 9 and 10 lie just above the floor, from y 16 to 48, and columns 10 and 11 span x 160 to
    // 192. The first seed, at (168, 24), therefore starts inside the wall.
    map.rows[9] = map.rows[10] = wall;
    map.rows[11].replace(13, 12, std::string(12, 'm'));
    // The second number fills the bits above the low byte: 0x800000 shifted up by 8, plus 16,
    // gives the attribute noted here.
    map.legend['m'] = {16, 0x800000};  // attribute 0x80000010
    t.h.loadMap(map);
    cBody& b = body();
    cPshPalvena::SPtr inWall = fire(b, 18, cPshPalvena::kSeed, QorVec3(168.0f, 24.0f, 0.0f), 17);
    ASSERT_NE(inWall, nullptr);
    t.step(2);
    EXPECT_TRUE(gone(inWall.get()));
    // The seed ended before it rooted, so it never made its companion check.
    EXPECT_EQ(inWall->prismCheck.get(), nullptr);

    cPshPalvena::SPtr onMark = fire(b, 18, cPshPalvena::kSeed, QorVec3(240.0f, 60.0f, 0.0f), 17);
    for (int i = 0; i < 120 && !gone(onMark.get()); ++i) t.step();
    EXPECT_TRUE(gone(onMark.get()));
    EXPECT_FALSE(onMark->plantOpened);
    EXPECT_NEAR(onMark->getPosition().y, 16.0f, 0.01f) << "it came down on the marked floor";
    // Columns 13 to 24 span x 208 to 400. Landing between them proves the seed met the marked
    // cells and not the plain floor on either side.
    EXPECT_GT(onMark->getPosition().x, 208.0f);
    EXPECT_LT(onMark->getPosition().x, 400.0f);
    EXPECT_EQ(onMark->droppedItem.get(), nullptr);
    t.h.clearLayers();
}

TEST_F(PalvenaShell, APlantOpensSixtyFramesAfterRootingAndDropsItsItemOnce) {
    loadRoom(false);
    cBody& b = body();
    cPshPalvena::SPtr plant = fire(b, 18, cPshPalvena::kSeed, QorVec3(100.0f, 40.0f, 0.0f), 17);
    // Counts the wait for rooting and caps it at 120 frames, so a seed that never roots fails the
    // assertion instead of hanging.
    int frames = 0;
    while (!plant->plantActive && frames++ < 120) t.step();
    ASSERT_TRUE(plant->plantActive);
    // Counted from the frame the plant became active: still closed after 58, open after 60.
    t.step(58);
    EXPECT_FALSE(plant->plantOpened);
    t.step(2);
    EXPECT_TRUE(plant->plantOpened);
    EXPECT_EQ(plant->droppedItem.get(), nullptr);
    // The item appears when the opening sequence has played out, here 20 frames, with two to
    // spare.
    t.step(openLength + 2);
    // The cast is null both when nothing was dropped and when it is another kind of work, so the
    // assertion covers both.
    auto* item = dynamic_cast<ItmStd::cBody*>(plant->droppedItem.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getKind(), cPshPalvena::kHealingItem);
    EXPECT_FALSE(item->isFloating());
    // The closing sequence lasts 10 frames, after which the plant removes itself.
    t.step(12);
    EXPECT_TRUE(gone(plant.get()));
    t.h.clearLayers();
}

TEST_F(PalvenaShell, APlantFrozenWhileOpenDropsItsItemAtOnce) {
    // With 300 frames the opening cannot finish during the test, so an item can come only from the
    // freeze.
    openLength = 300;
    loadSequenceAgain();
    loadRoom(false);
    cBody& b = body();
    cPshPalvena::SPtr plant = fire(b, 18, cPshPalvena::kSeed, QorVec3(100.0f, 40.0f, 0.0f), 17);
    for (int i = 0; i < 200 && !plant->plantOpened; ++i) t.step();
    ASSERT_TRUE(plant->plantOpened);
    EXPECT_FALSE(plant->itemDropped);
    plant->startFreeze(0, 0);
    t.step();
    ASSERT_TRUE(plant->isFrozen());
    EXPECT_TRUE(plant->itemDropped);
    EXPECT_FALSE(plant->plantActive);
    // The same change of group that a frozen grenade of the gunner makes.
    EXPECT_EQ(plant->hits().ownGroupBits, 4u);
    t.h.clearLayers();
}

TEST_F(PalvenaShell, AFrozenTargetTouchingTheRootedPlantTakesABurstAtMostEverySixFrames) {
    loadRoom(false);
    cBody& b = body();
    cPshPalvena::SPtr plant = fire(b, 18, cPshPalvena::kSeed, QorVec3(100.0f, 40.0f, 0.0f), 17);
    for (int i = 0; i < 120 && !plant->plantActive; ++i) t.step();
    // Placed right on the plant, and only after rooting, so the seed in flight cannot strike it.
    cShellTarget::SPtr frozen = addShellTarget(t.h, plant->getPosition());
    cShellTarget::SPtr ice(new cShellTarget());
    frozen->freezing().ice = ice.get();
    // The rooted plant makes this second shell itself, and the bursts are counted on it and not on
    // the plant.
    cPshPalvena::SPtr check(plant->prismCheck.get());
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getShellKind(), cPshPalvena::kPrismCheck);
    t.step(30);
    // 30 / 6 = 5 bursts; one either way allows for where in the interval the first one falls.
    EXPECT_GE(check->burstCount, 4u);
    EXPECT_LE(check->burstCount, 6u);
    // Without the plant the check goes in the next frame.
    plant->requestEnd();
    t.step(3);
    EXPECT_TRUE(gone(check.get()));
    t.h.clearLayers();
}

TEST_F(PalvenaShell, ABallTouchingAnEnemyEndsWholeAndOneAtTheCeilingSplitsIntoSparksThatEndOnTheFloor) {
    loadRoom(true);
    cBody& b = body();
    // Straight above the first ball's start at (300, 40), so the ball reaches it before the
    // ceiling.
    cShellTarget::SPtr enemy = addShellTarget(t.h, QorVec3(300.0f, 100.0f, 0.0f));
    cPshPalvena::SPtr struck = fire(b, 20, cPshPalvena::kBall, QorVec3(300.0f, 40.0f, 0.0f), 19);
    for (int i = 0; i < 40 && !gone(struck.get()); ++i) t.step();
    EXPECT_TRUE(gone(struck.get()));
    EXPECT_TRUE(struck->hasHit);
    // Striking an enemy ends the ball without a split; sparks come from reaching the ceiling.
    EXPECT_EQ(struck->sparkLeft.get(), nullptr);
    enemy->requestEnd();

    cPshPalvena::SPtr ball = fire(b, 21, cPshPalvena::kBall, QorVec3(100.0f, 40.0f, 0.0f), 19);
    // Waits on the left spark alone, as the right one is expected in the same frame.
    for (int i = 0; i < 60 && ball->sparkLeft.get() == nullptr; ++i) t.step();
    cPshPalvena::SPtr left(ball->sparkLeft.get()), right(ball->sparkRight.get());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Hidden at the ceiling, the ball no longer strikes while its sparks crawl.
    EXPECT_EQ(ball->hits().flags & cHitWork::kHitAttack, 0);
    // The starting values lie outside the 432-wide room, or at its far side, so the first samples
    // replace them.
    float leftMostX = 1000.0f, rightMostX = 0.0f, lowest = 1000.0f;
    uint32_t leftEnd = 0;
    for (int i = 0; i < 200 && !(gone(left.get()) && gone(right.get())); ++i) {
        t.step();
        leftMostX = std::min(leftMostX, left->getPosition().x);
        rightMostX = std::max(rightMostX, right->getPosition().x);
        lowest = std::min(lowest, left->getPosition().y);
        // Noted while the end sequence is showing, so it keeps the surface the spark was on when
        // it finished.
        if (left->getObjSeqLabel(0) == hashName("palvena_electro_bigend")) leftEnd = left->crawlSurface;
    }
    EXPECT_TRUE(gone(left.get()));
    EXPECT_TRUE(gone(right.get()));
    // The walls' faces are at x 16 and 416 and the floor at y 16. These bounds show that the
    // sparks went all the way out to the walls and that the left one came down to the floor.
    EXPECT_LT(leftMostX, 30.0f);
    EXPECT_GT(rightMostX, 400.0f);
    EXPECT_LT(lowest, 30.0f);
    EXPECT_EQ(leftEnd, cPshPalvena::kDown);
    // The hidden ball outlives its sparks and ends within a few frames of the second one going.
    for (int i = 0; i < 10 && !gone(ball.get()); ++i) t.step();
    EXPECT_TRUE(gone(ball.get()));
    t.h.clearLayers();
}

TEST_F(PalvenaShell, OnStageSixTheElectricShellsKeepMoreRoomBelowOnlyWhileARegisteredEventRuns) {
    loadRoom(true);
    cBody& b = body();
    cStageEventsStub events;
    t.h.links.events = &events;
    // The wider margin belongs to this stage, so the slot must say 6 before a shell is fired.
    t.slot.slot().params().stage = 6;
    struct Case {
        const char* what;
        bool anyEvent;
        bool registeredEvent;
        float marginY;
    };
    // The middle case tells the two flags apart: some event running is not enough, and the margin
    // grows from 32 to 96 only with the registered flag.
    for (const Case& c : {Case{"no event", false, false, 32.0f}, Case{"a door or a warp", true, false, 32.0f},
                          Case{"a registered event", true, true, 96.0f}}) {
        SCOPED_TRACE(c.what);
        events.anyEventRunning = c.anyEvent;
        t.h.links.registeredEventRunning = c.registeredEvent;
        for (uint32_t kind : {cPshPalvena::kBall, cPshPalvena::kSpark}) {
            cPshPalvena::SPtr shell = fire(b, 20, kind, QorVec3(100.0f, 40.0f, 0.0f), 19);
            ASSERT_NE(shell, nullptr);
            // Read before any step, so the margin must already be set when the shell is created.
            EXPECT_EQ(shell->movement().outOfRangeY, c.marginY) << kind;
        }
    }
    // The stub is a local of this test, so the link is cleared before it goes out of scope.
    t.h.links.events = nullptr;
    t.h.clearLayers();
}

TEST_F(PalvenaShell, AGustEndsAtAWallAndRisesAsASolidColumnUnderAnEnemy) {
    loadRoom(false);
    cBody& b = body();
    // The right wall's face is at x 416, 56 ahead, and no enemy is about, so the wall is what ends
    // this gust.
    cPshPalvena::SPtr walled = fire(b, 22, cPshPalvena::kGust, QorVec3(360.0f, 20.0f, 0.0f), 21);
    for (int i = 0; i < 60 && !gone(walled.get()); ++i) t.step();
    EXPECT_TRUE(gone(walled.get()));
    EXPECT_FALSE(walled->enemyAbove);

    // The enemy stands high above the gust's path, never touching it.
    cShellTarget::SPtr enemy = addShellTarget(t.h, QorVec3(160.0f, 120.0f, 0.0f));
    // The gust has to notice an enemy it never touches, so the target is also entered in the
    // enemies' group.
    Work::getWorkGroup(Work::cWorkGroup::kEnemies)->add(enemy.get());
    cPshPalvena::SPtr gust = fire(b, 23, cPshPalvena::kGust, QorVec3(100.0f, 20.0f, 0.0f), 21);
    for (int i = 0; i < 60 && !gust->enemyAbove; ++i) t.step();
    ASSERT_TRUE(gust->enemyAbove);
    // It stops beneath the enemy, and the tolerance of 4 allows for how far it travels in a frame.
    EXPECT_NEAR(gust->getPosition().x, 160.0f, 4.0f);
    // The column has a solid box under index 0 from the moment it forms.
    EXPECT_EQ(gust->solids().boxes.count(0), 1u);
    EXPECT_EQ(gust->getObjSeqLabel(0), hashName("palvena_wind_big"));
    const float y = gust->getPosition().y;
    t.step(30);
    EXPECT_GT(gust->getPosition().y, y);
    // The rise itself does no damage, even with the enemy right above.
    EXPECT_TRUE(enemy->damages.empty());
    // Together with the 30 steps before, the column has had 70 frames by the time it must be gone.
    t.step(40);
    EXPECT_TRUE(gone(gust.get()));
    t.h.clearLayers();
}

}  // namespace
