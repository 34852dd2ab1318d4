// The registry's answers over one and two bodies, empty entries and the tie rules.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

#include "game/player/PlayerParamSheets.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"
#include "tests/support/game/cGameHarness.h"
#include "tests/support/game/cGameSlotFixture.h"

using PlBase::cBody;

namespace {

// Registers two bodies as players 0 and 1 and asks the free registry functions about them while
// the tests change slot, bodies and entries. The answers join two sources: life and chosen
// character come from the slot, while action, position and flags come from the body. The
// constructor therefore fills the slot first and copies each player's character into the body's
// subKind. Player number 2 means nobody, both as an argument and as an empty place in an ordering.
// Teardown empties the entries before the bodies go.
class PlayerRegistry : public testing::Test {
public:
    PlayerRegistry() {
        registerPlayerParamSheets();
        slot.join({0, 1, 2}, 10.0f).setPlayer(1, 1);
        for (uint32_t p = 0; p < 2; ++p) {
            bodies[p] = new cBody(static_cast<int32_t>(p));
            h.addToLayer(bodies[p].get(), 6);
            bodies[p]->subKind = slot.slot().getPlayerCharacter(p);
            setPlayerBody(bodies[p].get(), p);
        }
        place(0, 100.0f, 50.0f);
        place(1, 140.0f, 50.0f);
    }
    ~PlayerRegistry() override {
        // The entries are global and would outlast the fixture, so they are emptied while the
        // bodies still exist.
        setPlayerBody(nullptr, 0);
        setPlayerBody(nullptr, 1);
        bodies[0] = bodies[1] = nullptr;
        h.clearLayers();
    }
    void place(uint32_t p, float x, float y) { bodies[p]->setPosition(QorVec3(x, y, 0.0f)); }
    // Returns the order by value, so a test can compare it with an earlier one.
    PlayerOrder byLife() {
        PlayerOrder o;
        sortPlayersByLife(&o);
        return o;
    }

    cGameHarness h;
    cGameSlotFixture slot;
    cBody::SPtr bodies[2];
};

// Changes player 1 in one way per case and compares the predicates with the ordering by life. The
// last three numbers of a row are the first place, the second place and the count; a 2 marks an
// empty place.
TEST_F(PlayerRegistry, PresenceAndLifeOverTheEntries) {
    struct Case {
        const char* what;
        std::function<void(PlayerRegistry&)> change;
        bool absent1, alive1, hyoutan1, free1;
        uint32_t order0, order1, count;
    };
    const Case cases[] = {
        {"two players", [](PlayerRegistry&) {}, false, true, false, true, 0, 1, 2},
        {"one player", [](PlayerRegistry&) { setPlayerBody(nullptr, 1); }, true, false, false, true, 0, 2, 1},
        {"destroyed body",
         [](PlayerRegistry& t) {
             // The registry entry is deliberately not cleared here: a body that has ended must
             // read as absent without help from its owner.
             t.bodies[1]->requestEnd();
             t.h.step();
             t.bodies[1] = nullptr;
         },
         true, false, false, true, 0, 2, 1},
        {"dead character", [](PlayerRegistry& t) { t.slot.setLife(1, 0.0f); }, false, false, false, true, 0, 2, 1},
        {"action dead", [](PlayerRegistry& t) { t.bodies[1]->actionId = 3; }, false, false, false, false, 0, 2, 1},
        {"riding along", [](PlayerRegistry& t) { t.bodies[1]->actionId = 7; }, false, true, true, true, 0, 2, 1},
        {"no character", [](PlayerRegistry& t) { t.slot.setPlayer(1, 0xff); }, true, false, false, true, 0, 2, 1},
        {"more life", [](PlayerRegistry& t) { t.slot.setLife(0, 4.0f); }, false, true, false, true, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRegistry& t = *this;
        c.change(t);
        EXPECT_EQ(isPlayerAbsent(1), c.absent1);
        EXPECT_EQ(isPlayerAlive(1), c.alive1);
        EXPECT_EQ(isPlayerInHyoutan(1), c.hyoutan1);
        EXPECT_EQ(isPlayerFree(1), c.free1);
        // Inactive covers both the dead and those riding along, which is why a player can be alive
        // and still missing from the ordering.
        EXPECT_EQ(isPlayerInactive(1), !c.alive1 || c.hyoutan1);
        const PlayerOrder o = byLife();
        // More life comes first: with player 0 down to 4 and player 1 at 10 the order is 1, 0.
        EXPECT_EQ(o.player[0], c.order0);
        EXPECT_EQ(o.player[1], c.order1);
        EXPECT_EQ(o.count, c.count);
        // Back to two healthy players.
        if (!bodies[1]) {
            bodies[1] = new cBody(1);
            h.addToLayer(bodies[1].get(), 6);
        }
        bodies[1]->subKind = 1;
        bodies[1]->actionId = 0;
        // Also repairs the case that emptied the entry while the body itself lived on.
        setPlayerBody(bodies[1].get(), 1);
        slot.setPlayer(1, 1).setLife(1, 10.0f).setLife(0, 10.0f);
    }
    EXPECT_TRUE(isPlayerAbsent(2));
    // A number past the entries counts as free although it is absent and not alive, so being free
    // does not prove that there is a body.
    EXPECT_TRUE(isPlayerFree(2));
    EXPECT_FALSE(isPlayerAlive(2));
    EXPECT_EQ(getPlayerBody(2), nullptr);
    EXPECT_EQ(getPlayerIndexOfBody(bodies[1].get()), 1u);
    // No body maps to 2, the same number that marks an empty place.
    EXPECT_EQ(getPlayerIndexOfBody(nullptr), 2u);
    // A body playing no character 0-7 is not valid.
    bodies[0]->subKind = 8;
    EXPECT_TRUE(isPlayerAbsent(0));
}

// Ties go different ways: equal life keeps the lower player number first, equal distance puts the
// higher one first. Code that picks the first place as its target depends on this.
TEST_F(PlayerRegistry, TieRulesOfTheOrderings) {
    PlayerOrder o = byLife();
    EXPECT_EQ(o.player[0], 0u) << "equal life keeps player 1 first";
    place(1, 60.0f, 50.0f);  // both 20 from x 80
    // The point's y of 66 is the height of both centres, position 50 plus 16, so the distance is
    // purely horizontal: 100 - 80 and 80 - 60 are both 20.
    sortPlayersByDistanceFrom(&o, Vec2{80.0f, 66.0f});
    EXPECT_EQ(o.player[0], 1u) << "equal distance puts player 2 first";
    // The last argument is the value of an empty place, chosen to lose against a real distance:
    // FLT_MAX when the nearest comes first, -1 when the farthest does.
    sortPlayersInRectByDistance(&o, Vec2{80.0f, 66.0f}, Rect{0, 0, 200, 200}, &lessThan, FLT_MAX);
    EXPECT_EQ(o.player[0], 1u);
    sortPlayersInRectByDistance(&o, Vec2{80.0f, 66.0f}, Rect{0, 0, 200, 200}, &greaterThan, -1.0f);
    EXPECT_EQ(o.player[0], 1u);
    // From x 0 the distances are 100 and 60, so player 0 leads.
    sortPlayersInRectByDistance(&o, Vec2{0.0f, 66.0f}, Rect{0, 0, 200, 200}, &greaterThan, -1.0f);
    EXPECT_EQ(o.player[0], 0u) << "farthest first";
    // An empty place carries life 0: a player 2 with nothing lost stays behind it.
    slot.setLife(0, 4.0f);
    bodies[0]->actionId = 3;
    sortPlayersByLostLife(&o);
    EXPECT_EQ(o.player[0], 2u);
    EXPECT_EQ(o.player[1], 1u);
    // The count is 1 although the one real player sits in the second place, so here the count
    // cannot be used as the end of the filled places.
    EXPECT_EQ(o.count, 1u);
    bodies[0]->actionId = 7;  // riding along: alive for the lost life, not a target
    sortPlayersByLostLife(&o);
    // Player 0 has lost 6 of 10 and player 1 nothing.
    EXPECT_EQ(o.player[0], 0u);
    sortPlayersByLife(&o);
    EXPECT_EQ(o.player[0], 1u);
    EXPECT_EQ(o.count, 1u);
}

// The rectangle test uses the centre and leaves out the edges; the collection uses the position
// and includes the left and bottom edges. The same body can therefore pass one and fail the other.
TEST_F(PlayerRegistry, StrictRectanglesAgainstTheHalfOpenCollection) {
    // Player 1's centre is (100, 66), its position (100, 50).
    EXPECT_FALSE(isPlayerInRect(Rect{100, 0, 200, 100}, 0));
    EXPECT_TRUE(isPlayerInRect(Rect{99, 65, 101, 67}, 0));
    EXPECT_FALSE(isPlayerInRect(Rect{0, 66, 200, 100}, 0));
    PlayerBodyList list;
    // The rectangle is relative to the given point and covers x 100 to 140 and y 50 to 60. Player
    // 0's position lies on its corner, while the centre at y 66 would be outside.
    collectPlayerBodiesInRect(list, QorVec3(100.0f, 50.0f, 0.0f), Rect{0, 0, 40, 10});
    ASSERT_EQ(list.size(), 1u) << "left and bottom edges are inside, the right edge (x 140) outside";
    EXPECT_EQ(list.front().get(), bodies[0].get());
    QorVec3 c;
    getPlayerCenter(&c, 0);
    EXPECT_EQ(c.y, 66.0f);
    // The collection appends without clearing.
    collectPlayerBodies(list, nullptr);
    EXPECT_EQ(list.size(), 3u);

    TerrainBox box;
    setPlayerBody(nullptr, 1);
    // An absent player still gets a filled box, with width 0 and a probe word of its own, so the
    // caller has no leftover values to read.
    getPlayerTerrainBox(&box, 1);
    EXPECT_EQ(box.probeWord, 0x00010001u);
    EXPECT_EQ(box.width, 0.0f);
    getPlayerTerrainBox(&box, 0);
    EXPECT_EQ(box.width, 14.0f);
    EXPECT_EQ(box.probeWord, 0x30003u);
    getPlayerCenter(&c, 1);
    // The variable held x 100 from the call above, so a 0 shows that the absent player's centre is
    // really written.
    EXPECT_EQ(c.x, 0.0f);
}

TEST_F(PlayerRegistry, StairsRankAndSegmentCover) {
    // Rank 2 means not on the stairs; on them the lower body gets rank 0.
    EXPECT_EQ(getPlayerStairsRank(0), 2u);
    bodies[0]->onStairs = bodies[1]->onStairs = 1;
    EXPECT_EQ(getPlayerStairsRank(0), 0u) << "equal y: player 1 first";
    EXPECT_EQ(getPlayerStairsRank(1), 1u);
    place(0, 100.0f, 80.0f);
    EXPECT_EQ(getPlayerStairsRank(0), 1u);
    EXPECT_EQ(getPlayerStairsRank(1), 0u);
    bodies[0]->stairsSegment = {QorVec3(32, 16, 0), QorVec3(0, 48, 0)};
    // Both ends of the segment belong to the stairs, and its first point may have the larger x, as
    // here with 32 to 0.
    EXPECT_TRUE(isOnPlayerStairs(QorVec3(0, 48, 0), 0));
    EXPECT_TRUE(isOnPlayerStairs(QorVec3(32, 16, 0), 0));
    EXPECT_FALSE(isOnPlayerStairs(QorVec3(33, 16, 0), 0));
}

TEST_F(PlayerRegistry, ControlsReachOnlyValidBodies) {
    setPlayerInvincibleTime(0, 0.0f);
    EXPECT_FALSE(bodies[0]->isInvincible());
    setPlayerInvincibleTime(0, 30.0f);
    EXPECT_TRUE(bodies[0]->isInvincible());
    EXPECT_EQ(bodies[0]->changeInvincibleTimer, 30.0f);
    // There is no player 2; the call must simply come back without touching a body.
    setPlayerInvincibleTime(2, 30.0f);
    setPlayerEventFlag(false, 1);
    // The flag works the other way round from its bit: false sets the no-charge bit and true
    // clears it.
    EXPECT_NE(bodies[1]->stateFlags & cBody::kStateNoCharge, 0u);
    setPlayerEventFlag(true, 1);
    EXPECT_EQ(bodies[1]->stateFlags & cBody::kStateNoCharge, 0u);
    bodies[1]->stateFlags |= cBody::kStateHasLanded;
    clearPlayerHasLanded(1);
    EXPECT_EQ(bodies[1]->stateFlags & cBody::kStateHasLanded, 0u);
    setOtherTasksPaused(true, 0);
    // The named player is the one that keeps running; the other body sleeps until the same call
    // with false wakes it.
    EXPECT_EQ(bodies[1]->sleeping, 1u);
    EXPECT_EQ(bodies[0]->sleeping, 0u);
    setOtherTasksPaused(false, 0);
    EXPECT_EQ(bodies[1]->sleeping, 0u);
}

} // namespace
