// The toad-carrying crows: facing the camera centre, flight through walls, the release for the
// nearest player, death while carrying, and the hidden wait for the toad.
#include <gtest/gtest.h>

#include "game/enemy/em11/cEm11.h"
#include "game/enemy/em12/cEm12.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

// The tests tell the two kinds of release apart by this cue: a toad dropped for a player comes
// with one cry, a toad let go by a killed crow with none.
constexpr uint32_t kCryCue = 0xc63b0ba4u;

struct Crow {
    Crow(EnemyFactory factory, float x) {
        for (const char* file : {"Em12_a.osb", "Em12_b.osb"})
            loadEnemySprite(w.h, file, {{"carry", 16}, {"move", 16}, {"frozen2", 32}, {"frozen3", 32}});
        // The toad is made in the middle of a test, when the crow lets go, so its sprites are
        // loaded up front along with the crow's.
        for (const char* file : {"Em11_a.osb", "Em11_b.osb"})
            loadEnemySprite(w.h, file, {{"drop", 8}, {"stay", 32}, {"jump_up", 8}, {"jump_down", 8}});
        // A wall stands across the flight path.
        w.loadRows({std::string(40, ' ') + "#", std::string(40, ' ') + "#", std::string(40, ' ') + "#",
                    std::string(40, ' ') + "#", std::string(40, ' ') + "#", std::string(64, ' '),
                    std::string(128, '#')});
        w.h.setCamera(QorVec3(512, 120, 0));
        em = w.spawn(factory, QorVec3(x, 64, 0), 0);
    }
    ~Crow() { w.h.clearLayers(); }
    bool ended() const { return em->hasEnded() || em->endRequested != 0; }
    // Finds the first toad on layer 10, or null while the crow has not let one go. The pointer
    // does not own the toad, so it must not be used once the toad may have been removed.
    Em11::cBody* toad() const {
        for (QorTaskNode* task : w.h.tasksOf(10)) {
            if (auto* t = dynamic_cast<Em11::cBody*>(task)) return t;
        }
        return nullptr;
    }
    int cries() const {
        int n = 0;
        for (const auto& s : w.h.links.sounds) n += s.cue == kCryCue;
        return n;
    }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm12, ItFacesTheCameraCentreAndFliesThreeAFrameThroughWalls) {
    const struct {
        float x;
        // A crow exactly on the camera centre counts as being to its right and flies left. Of the
        // three, only the one from 511 crosses the wall: column 40 starts at x 640, and 180 units
        // of flight take it past 690.
        uint32_t direction;
    } cases[] = {{513, 1}, {512, 1}, {511, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Crow crow(createEm12a, c.x);
        // A player this far off never comes within 64, so the crow keeps its toad for the whole
        // flight.
        crow.w.placePlayer(0, QorVec3(2000, 16, 0));
        crow.w.h.step(3);
        EXPECT_EQ(crow.em->movement().directionFlags, c.direction);
        const float x = crow.em->getPosition().x;
        crow.w.h.step(60);
        EXPECT_NEAR(crow.em->getPosition().x - x, c.direction == 1 ? -180.0f : 180.0f, 0.01f);
    }
}

TEST(cEm12, TheToadFallsSixteenBelowWithTheCryForTheNearestPlayerWithinSixtyFour) {
    const struct {
        float nearDx, farDx;
        bool released;
    } cases[] = {{63, 20, true}, {-63, 400, true}, {64, 400, false}, {400, 64, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nearDx);
        Crow crow(createEm12b, 300);
        crow.w.h.links.players = 2;
        // The players ride along with the crow, player 0 nearer (by height for equal x).
        for (int i = 0; i < 4; ++i) {
            // The players are placed again before each step because the crow moves 3 a frame. One
            // left standing 64 ahead would be 61 away a frame later, and the rows that expect no
            // release would fail.
            const QorVec3 p = crow.em->getPosition();
            crow.w.placePlayer(0, QorVec3(p.x + c.nearDx, p.y - 16, 0));
            crow.w.placePlayer(1, QorVec3(p.x + c.farDx, p.y - 200, 0));
            crow.w.h.step();
        }
        Em11::cBody* toad = crow.toad();
        ASSERT_EQ(toad != nullptr, c.released);
        EXPECT_EQ(crow.cries(), c.released ? 1 : 0);
        // The pointer is null in these rows, so the checks on the toad must not be reached.
        if (!c.released) continue;
        EXPECT_EQ(toad->subKind, 22u);
        // The same value a dropped toad is spawned with in the toads' own tests, where it hops at
        // once. The home height of 48 is the crow's 64 less 16.
        EXPECT_EQ(toad->createWord0, 1);
        EXPECT_NEAR(toad->homePosition.y, 48.0f, 0.01f);
        EXPECT_EQ(crow.em->getObjSeqLabel(0), hashName("move"));
    }
}

TEST(cEm12, KilledWhileCarryingItLetsTheToadGoSilentlyScoresAndHidesUntilTheToadIsGone) {
    Crow crow(createEm12a, 700);
    crow.w.placePlayer(0, QorVec3(2000, 16, 0));
    crow.w.h.step(3);
    DamageInfo hit;
    hit.damage = 5.0f;
    crow.em->onDamage(hit);
    crow.w.h.step();
    Em11::cBody* toad = crow.toad();
    ASSERT_NE(toad, nullptr);
    EXPECT_EQ(crow.cries(), 0);
    EXPECT_EQ(crow.w.h.links.slot.scores, std::vector<uint32_t>{200});
    // The toad is still about, so after 30 frames the crow is hidden and cannot be hit but has not
    // ended.
    crow.w.h.step(30);
    EXPECT_FALSE(crow.ended());
    EXPECT_EQ(crow.em->visible, 0);
    EXPECT_EQ(crow.em->hits().flags & cHitWork::kHitActive, 0);
    // Ending the toad is what releases the crow, which follows within two frames. The toad is not
    // touched again after this.
    toad->requestEnd();
    crow.w.h.step(2);
    EXPECT_TRUE(crow.ended());
}

TEST(cEm12, WithoutALayerForTheToadNoneIsMadeAndTheCrowEndsAtOnce) {
    Crow crow(createEm12a, 700);
    crow.w.placePlayer(0, QorVec3(2000, 16, 0));
    crow.w.h.step(3);
    // The scene has no layer 10 to put a toad in.
    QorSceneTaskRoot::SPtr layer = crow.w.h.context().layerRoots[10];
    // The local pointer keeps the layer alive while its slot is empty. The slot is filled again
    // before toad() looks through layer 10 and before the destructor clears the layers.
    crow.w.h.context().layerRoots[10] = nullptr;
    DamageInfo hit;
    hit.damage = 5.0f;
    crow.em->onDamage(hit);
    crow.w.h.step(2);
    crow.w.h.context().layerRoots[10] = layer;
    EXPECT_EQ(crow.toad(), nullptr);
    EXPECT_EQ(crow.w.h.links.slot.scores, std::vector<uint32_t>{200});
    // With no toad to wait for, the crow skips the hidden wait, though the kill still scores its
    // 200.
    EXPECT_TRUE(crow.ended());
}

TEST(cEm12, ACrowThatLeavesWithoutMeetingAPlayerEndsAtOnce) {
    Crow crow(createEm12a, 700);
    crow.w.placePlayer(0, QorVec3(2000, 16, 0));
    crow.w.h.step(3);
    ASSERT_EQ(crow.em->movement().directionFlags, 1u);
    // Facing left, it finds itself beyond the left edge.
    crow.w.h.setCamera(QorVec3(1000, 120, 0));
    crow.w.h.step(2);
    EXPECT_TRUE(crow.ended());
    EXPECT_EQ(crow.toad(), nullptr);
    // Flying off is not a kill, so it gives no score.
    EXPECT_TRUE(crow.w.h.links.slot.scores.empty());
}

}  // namespace
