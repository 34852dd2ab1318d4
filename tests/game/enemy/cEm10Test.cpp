// The swimming toads: what the cell under them makes of them, Em10b's leap box, headroom,
// arc and cool-down, and Em10a's immunity to ice.
#include <gtest/gtest.h>

#include "game/enemy/em10/cEm10.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

constexpr uint32_t kSplashCue = 0xddc15587u;
constexpr uint32_t kLeapCue = 0xaca56d64u;

struct Pond {
    // The toad's row (y 16 to 32) is made of `cell` across the map, over a floor; `ceiling` is a
    // row above it (the first row is y 16 * (rows - 1)).
    explicit Pond(char cell, std::vector<std::string> above = {std::string(64, ' '), std::string(64, ' ')}) {
        loadEnemySprite(w.h, "Em10_a.osb", {{"swim", 32}, {"frozen0", 32}, {"frozen1", 32}});
        loadEnemySprite(w.h, "Em10_b.osb", {{"swim", 32}, {"jump_up", 8}, {"jump_down", 8}});
        cTextMap map;
        map.legend = {{'#', {16, 0}}, {'w', {0, 0x20000}}, {'v', {0, 0x30000}}};
        map.blockChips = 64;
        map.rows = std::move(above);
        map.rows.push_back(std::string(64, cell));
        map.rows.push_back(std::string(64, '#'));
        w.h.loadMap(map);
        w.h.setCamera(QorVec3(512, 120, 0));
        // Toads that come up on water face the strongest player: player 0, to the right.
        w.h.links.lifeOrder = {{0, 1}, 1};
        w.h.links.player[0].registered = true;
        w.h.links.player[0].position = QorVec3(1000, 16, 0);
        w.h.links.player[1].center = QorVec3(-1000, -1000, 0);
    }
    ~Pond() { w.h.clearLayers(); }
    bool ended() const { return em->hasEnded() || em->endRequested != 0; }
    // Steps with player 0's centre kept at (dx, dy) from the swimming toad; the frame of the
    // leap, or -1.
    int stepUntilLeap(float dx, float dy, int frames) {
        for (int i = 1; i <= frames; ++i) {
            const QorVec3 p = em->getPosition();
            w.h.links.player[0].center = QorVec3(p.x + dx, p.y + dy, 0);
            w.h.step();
            if (em->getObjSeqLabel(0) == hashName("jump_up")) return i;
        }
        return -1;
    }
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm10, TheCellUnderTheToadDecidesWhetherItSwimsVanishesOrDies) {
    const struct {
        char cell;
        uint32_t p0;
        bool swims;
        bool deathEffect;
    } cases[] = {{'w', 0, true, false}, {'v', 0, false, false}, {' ', 0, false, true},
                 {'w', 1, true, false}, {' ', 1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << " p0 " << c.p0);
        Pond pond(c.cell);
        // The strongest player is to the toad's left.
        pond.w.h.links.lifeOrder = {{1, 0}, 2};
        pond.w.placePlayer(1, QorVec3(300, 16, 0));
        pond.w.placePlayer(0, QorVec3(900, 16, 0));
        pond.em = pond.w.spawn(createEm10a, QorVec3(512, c.p0 == 1 ? 16 : 40, 0), c.p0);
        pond.w.h.step(40);
        EXPECT_EQ(!pond.ended(), c.swims);
        EXPECT_EQ(pond.em->commonEffects.count(hashName("DeadEffect")), c.deathEffect ? 1u : 0u);
        EXPECT_TRUE(pond.w.h.links.slot.scores.empty());
        if (!c.swims) continue;
        const float x = pond.em->getPosition().x;
        pond.w.h.step(60);
        const float dir = c.p0 == 1 ? -1.0f : 1.0f;
        EXPECT_NEAR(pond.em->getPosition().x - x, dir * 80.0f, 0.01f);
        EXPECT_EQ((pond.em->hits().flags & cHitWork::kHitActive) != 0, true);
    }
}

TEST(cEm10, TheLeapBoxIsFortyEightWideCentredThirtySixAheadAndSixtyFourHigh) {
    const struct {
        float dx, dy;
        bool leaps;
    } cases[] = {{36, 0, true}, {36, 64, true}, {36, 65, false}, {36, -1, false}, {12, 10, true},
                 {11.5f, 10, false}, {60, 10, true}, {60.5f, 10, false}, {-36, 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Pond pond('w');
        pond.em = pond.w.spawn(createEm10b, QorVec3(512, 16, 0), 1);
        EXPECT_EQ(pond.stepUntilLeap(c.dx, c.dy, 10) > 0, c.leaps);
    }
}

TEST(cEm10, ALeapNeedsThirtyTwoUnitsUnderACeilingAndOpenSkyIsRoom) {
    for (int ceilingRows : {-1, 1, 0}) {
        SCOPED_TRACE(ceilingRows);
        // -1: no ceiling; 1: its underside 32 above the feet; 0: 16 above.
        std::vector<std::string> above;
        if (ceilingRows >= 0) above.push_back(std::string(64, '#'));
        for (int i = 0; i < ceilingRows; ++i) above.push_back(std::string(64, ' '));
        if (ceilingRows < 0) above = {std::string(64, ' ')};
        Pond pond('w', above);
        pond.em = pond.w.spawn(createEm10b, QorVec3(512, 16, 0), 1);
        pond.w.h.links.player[0].center = QorVec3(512 + 36, 30, 0);
        EXPECT_EQ(pond.w.stepUntilLabel(*pond.em, "jump_up", 10) > 0, ceilingRows != 0);
    }
}

TEST(cEm10, ALeapRisesFortyEightInTwentyFramesSplashesOutAndInAndCoolsDownForTwoSeconds) {
    Pond pond('w');
    pond.em = pond.w.spawn(createEm10b, QorVec3(512, 16, 0), 1);
    pond.w.h.links.player[1].center = QorVec3(-1000, -1000, 0);
    pond.w.h.links.player[0].center = QorVec3(512 + 36, 30, 0);
    ASSERT_GT(pond.w.stepUntilLabel(*pond.em, "jump_up", 10), 0);
    float top = 0.0f;
    int frames = 0;
    int topFrame = 0;
    size_t takeOff = 0;
    do {
        pond.w.h.step();
        ++frames;
        if (frames == 1) takeOff = pond.w.h.links.sounds.size();
        if (pond.em->getPosition().y > top) {
            top = pond.em->getPosition().y;
            topFrame = frames;
        }
    } while (pond.em->getObjSeqLabel(0) != hashName("swim") && frames < 100);
    EXPECT_NEAR(top - 16.0f, 48.0f, 2.5f);
    EXPECT_NEAR(topFrame, 20, 1);
    EXPECT_NEAR(frames, 40, 2);
    EXPECT_EQ(pond.em->commonEffects.count(hashName("splash")), 1u);
    const auto count = [&](uint32_t cue, size_t from, size_t to) {
        int n = 0;
        for (size_t i = from; i < to; ++i) n += pond.w.h.links.sounds[i].cue == cue;
        return n;
    };
    const size_t landing = pond.w.h.links.sounds.size();
    EXPECT_GT(count(kSplashCue, 0, takeOff), 0);
    EXPECT_GT(count(kSplashCue, takeOff, landing), 0);
    EXPECT_EQ(count(kLeapCue, 0, landing), 1);
    // The player waits in the box again: the next leap comes only after the cool-down.
    EXPECT_EQ(pond.stepUntilLeap(36, 14, 118), -1);
    EXPECT_GT(pond.stepUntilLeap(36, 14, 6), 0);
}

TEST(cEm10, OnlyTheLeapingToadCanBeFrozen) {
    for (EnemyFactory factory : {createEm10a, createEm10b}) {
        Pond pond('w');
        pond.em = pond.w.spawn(factory, QorVec3(512, 16, 0), 1);
        pond.w.h.step(2);
        pond.em->startFreeze(0, 0);
        pond.w.h.step();
        EXPECT_EQ(pond.em->isFrozen(), factory == createEm10b);
    }
}

TEST(cEm10, AToadThatHasBeenOnScreenVanishesOnceItLeavesIt) {
    Pond pond('w');
    // Far from the map's origin, where a watch around the origin would never see it.
    pond.em = pond.w.spawn(createEm10a, QorVec3(900, 16, 0), 1);
    pond.w.h.setCamera(QorVec3(900, 120, 0));
    pond.w.h.step(5);
    EXPECT_FALSE(pond.ended());
    pond.w.h.setCamera(QorVec3(300, 120, 0));
    pond.w.h.step(2);
    EXPECT_TRUE(pond.ended());
    EXPECT_TRUE(pond.w.h.links.slot.scores.empty());
}

}  // namespace
