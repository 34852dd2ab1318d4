// The screen drifters: when each placement shows itself, the drift and its turns at the screen's
// lines, each variant's look while it drifts, variant c's charged shots, and a frozen death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/enemy/em25/cEm25.h"
#include "game/framework/work/cEshWork.h"
#include "game/shell/StdShellLinks.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em25::cBody;

// Runs the three variants of a drifting enemy in an empty world and checks when they appear, how
// they move and turn, what they fire and how they die. The fixture centres the camera on the
// default spawn point, so a player's distance from the camera is also its distance from the enemy.
// The player is placed before the spawn, because its side decides the first direction. Most checks
// sample the enemy after each step and judge it by its movement, its animation labels and the
// sounds recorded so far.
constexpr float kCamX = 512.0f;
constexpr float kCamY = 120.0f;
constexpr uint32_t kShotCue = 0x7b634d2au;
constexpr uint32_t kAppearCueA = 0xdfa13740u;

struct Sky {
    Sky() {
        // All three sprites get the same set of labels, so any of the factories can be spawned
        // from one fixture.
        for (const char* file : {"Em_25_a.osb", "Em_25_b.osb", "Em_25_c.osb"})
            loadEnemySprite(w.h, file,
                            {{"appear", 30}, {"appear_loop", 30}, {"move", 30}, {"move0", 30}, {"move1", 30},
                             {"stay", 30}, {"dead", 10}, {"chargeeff", 20}, {"shoteff", 20}, {"shell", 30},
                             {"shellend", 4}, {"frozen0", 30}, {"frozen1", 30}});
        w.loadRows(std::vector<std::string>(15, std::string(64, ' ')));
        w.h.setCamera(QorVec3(kCamX, kCamY, 0));
    }
    // The layers are emptied here, before em, shellLinks and w are destroyed in that order.
    ~Sky() { w.h.clearLayers(); }
    void player(float x) {
        w.placePlayer(0, QorVec3(x, 16, 0));
        w.h.links.lifeOrder = {{0, 0}, 1};
    }
    cBody& spawn(EnemyFactory factory, uint32_t p0, QorVec3 at = QorVec3(kCamX, kCamY, 0)) {
        em = w.spawn(factory, at, p0);
        return static_cast<cBody&>(*em);
    }
    // Counts over the whole run, as the list is not cleared between steps; a new sound shows as a
    // rise in the count.
    size_t sounds(uint32_t cue) const {
        return std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(), [cue](const auto& s) { return s.cue == cue; });
    }
    // Steps until it drifts (its appearance and the start of the move are over).
    void stepToDrift() { w.h.step(60); }
    EnemyWorld w;
    cStdShellLinks shellLinks;
    cEmWork::SPtr em;
};

TEST(cEm25, ThePlacementDecidesWhenItShowsItselfAndWhichWayItFirstGoes) {
    const struct {
        uint32_t p0;
        // Placements 0 and 1 need the player near, with the limit between 159 and 170 to either
        // side; 2 and 3 reach further, to between 287 and 300. Placements 4 to 6 appear even at
        // 1000, and 7 stays hidden with the player right on it.
        float playerDx;
        bool shows;
        bool up;
    } cases[] = {
        {0, 150, true, false}, {0, -159, true, false}, {0, 170, false, false}, {1, 150, true, true},
        {2, 280, true, false}, {2, 300, false, false}, {3, -287, true, true},  {4, 1000, true, false},
        {5, 1000, true, false}, {6, 1000, true, true}, {7, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p0 " << c.p0 << " player at " << c.playerDx);
        Sky s;
        s.player(kCamX + c.playerDx);
        cBody& em = s.spawn(createEm25a, c.p0);
        s.w.h.step(3);
        // The appearance sound stands for showing itself, and must be heard exactly once.
        EXPECT_EQ(s.sounds(kAppearCueA) == 1, c.shows);
        if (!c.shows) continue;
        s.stepToDrift();
        EXPECT_EQ(em.movingUp, c.up);
        EXPECT_EQ(em.getSpeed(QorObjMotion::kPositionY) > 0.0f, c.up);
        EXPECT_EQ(em.movingRight, c.playerDx > 0.0f) << "towards the player";
    }
}

TEST(cEm25, EachVariantDriftsAtItsOwnSpeedAndLook) {
    const struct {
        EnemyFactory factory;
        // The two parts make one slanted speed: 1.778 and 0.282 give 1.8, and the other rows 2.5
        // and 1.4, all at about 9 degrees from level.
        float vx, vy;
        const char* rightLabel;
        const char* leftLabel;
    } cases[] = {
        {createEm25a, 1.778f, 0.282f, "move1", "move0"},
        {createEm25b, 2.469f, 0.391f, "move", "move"},
        {createEm25c, 1.383f, 0.219f, "stay", "stay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rightLabel);
        Sky s;
        s.player(kCamX + 100);
        // Placement 4 appears wherever the player is, so the tests about movement do not depend on
        // the distance.
        cBody& em = s.spawn(c.factory, 4);
        s.w.h.step(120);
        EXPECT_NEAR(em.speedX, c.vx, 0.001f);
        EXPECT_NEAR(em.speedY, c.vy, 0.001f);
        // Across the screen and back: the look by direction.
        bool seenRight = false, seenLeft = false;
        // Even the slowest variant covers about 830 units in 600 frames, nearly twice the screen's
        // width of 432, so both directions come up.
        for (int i = 0; i < 600; ++i) {
            const QorVec3 before = em.getPosition();
            s.w.h.step();
            const QorVec3 moved = em.getPosition() - before;
            // A frame with hardly any sideways movement, as at a turn, has no direction to judge.
            // The limit of 0.5 is well under the slowest speed of 1.383.
            if (std::fabs(moved.x) < 0.5f) continue;
            EXPECT_NEAR(std::fabs(moved.x), c.vx, 0.01f);
            EXPECT_NEAR(std::fabs(moved.y), c.vy, 0.01f);
            const bool right = moved.x > 0.0f;
            (right ? seenRight : seenLeft) = true;
            EXPECT_EQ(em.getObjSeqLabel(0), hashName(right ? c.rightLabel : c.leftLabel));
            // This variant plays the same label both ways and shows its direction through the
            // facing flag, where variant a changes its label instead.
            if (c.factory == createEm25b) {
                EXPECT_EQ(em.movement().directionFlags, right ? 0u : 1u);
            }
        }
        EXPECT_TRUE(seenRight && seenLeft);
    }
}

TEST(cEm25, ItTurnsAtTheSideEdgesAnd32BelowTheTopAndAtTheBottom) {
    Sky s;
    s.player(kCamX + 100);
    cBody& em = s.spawn(createEm25b, 4);
    const float half = 8.0f;  // its box is 16 square
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // At 0.391 a frame, 2000 frames give some 780 units of rise and fall, enough to reach both the
    // upper and the lower line more than once.
    for (int i = 0; i < 2000; ++i) {
        s.w.h.step();
        const QorVec3 p = em.getPosition();
        minX = std::min(minX, p.x - half);
        maxX = std::max(maxX, p.x + half);
        minY = std::min(minY, p.y - half);
        maxY = std::max(maxY, p.y + half);
    }
    // The box may pass a line or stop short of it by up to one step, so the tolerances sit just
    // above this variant's speeds of 2.469 and 0.391. The lines come to x 296 and 728, and y 0 and
    // 208.
    EXPECT_NEAR(maxX, kCamX + 216.0f, 2.6f);
    EXPECT_NEAR(minX, kCamX - 216.0f, 2.6f);
    EXPECT_NEAR(maxY, kCamY + 120.0f - 32.0f, 0.5f);
    EXPECT_NEAR(minY, kCamY - 120.0f, 0.5f);
}

TEST(cEm25, VariantCChargesBeforeEachShotAndFiresOnTheLowestFreeKey) {
    Sky s;
    s.player(kCamX + 100);
    cBody& em = s.spawn(createEm25c, 4);
    // The charge and shot effects play on a sequence of their own, beside the body's sequence 0.
    const uint32_t eff = hashName("Eff");
    std::vector<int> charges, shots;
    uint32_t shownBefore = 0;
    size_t shotsBefore = 0;
    std::vector<std::vector<uint32_t>> keys;  // the keys with a shell in the air after each shot
    for (int frame = 1; frame <= 900; ++frame) {
        s.w.h.step();
        const uint32_t shown = em.getObjSeqLabel(eff);
        const QorObjSeq::QorPlayer* player = em.getObjSeqPlayer(eff);
        // A charge begins when the label changes to it, or when its time is back at 0 under the
        // same label. Without the second test, two charges in a row would count as one. The player
        // pointer is checked because the part can be absent.
        if (shown == hashName("chargeeff") && (shownBefore != shown || (player != nullptr && player->time == 0.0f)))
            charges.push_back(frame);
        shownBefore = shown;
        // A shot is noticed by its sound, and the shell table is read in the same frame, before
        // the shells are altered below.
        if (s.sounds(kShotCue) != shotsBefore) {
            shotsBefore = s.sounds(kShotCue);
            shots.push_back(frame);
            std::vector<uint32_t> live;
            for (const auto& [key, shell] : em.stdShells)
                if (shell.get() != nullptr) live.push_back(key);
            keys.push_back(live);
            // The first shell is gone before the second shot, so its key is free again; the second
            // one stays in the air for the third.
            if (shots.size() == 1) em.stdShells[0]->requestEnd();
            // Without speed the shell cannot leave the screen, so it still holds key 0 when the
            // third shot comes 361 frames later.
            if (shots.size() == 2) em.stdShells[0]->clearSpeeds();
        }
    }
    // Stops the test here if a shot is lacking, as the lines below index the lists. Shots 361
    // apart, each 51 after its charge, leave 310 frames from a shot to the next charge.
    ASSERT_EQ(shots.size(), 3u);
    ASSERT_GE(charges.size(), 2u);
    EXPECT_EQ(shots[0] - charges[0], 51);
    EXPECT_EQ(shots[1] - shots[0], 361);
    EXPECT_EQ(shots[2] - shots[1], 361);
    EXPECT_EQ(shots[1] - charges[1], 51);
    EXPECT_EQ(keys, (std::vector<std::vector<uint32_t>>{{0}, {0}, {0, 1}})) << "key 0 again, then 1 while 0 flies";
}

TEST(cEm25, AFrozenVariantCHasNoEffectPartAndAFrozenKillLeavesNoDefeatMark) {
    Sky s;
    s.player(kCamX + 100);
    cBody& em = s.spawn(createEm25c, 4);
    s.w.h.step(120);
    const uint32_t eff = hashName("Eff");
    // Makes sure the effect part exists first; otherwise its absence during the freeze would prove
    // nothing.
    ASSERT_NE(em.getObjSeq(eff), nullptr);
    em.startFreeze(0, 0);
    s.w.h.step();
    ASSERT_TRUE(em.isFrozen());
    EXPECT_EQ(em.getObjSeq(eff), nullptr);
    em.stopCoroutines(cHitWork::kGroupFreeze);
    EXPECT_NE(em.getObjSeq(eff), nullptr) << "made again when the freeze ends";
    EXPECT_EQ(em.getObjSeqLabel(0), hashName("stay"));

    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen);
        Sky k;
        k.player(kCamX + 100);
        cBody& victim = k.spawn(createEm25a, 4);
        k.w.h.step(60);
        // The frozen death is called directly, without freezing the victim first. Both ways score
        // the same 250 and end the enemy within two steps; they differ in the lowest bit of
        // workFlags.
        if (frozen) victim.onDeadFrozen();
        else victim.onDead();
        k.w.h.step(2);
        EXPECT_TRUE(victim.hasEnded());
        EXPECT_EQ(k.w.h.links.slot.scores, std::vector<uint32_t>{250});
        EXPECT_EQ((victim.workFlags & 1u) != 0, !frozen) << "the defeat mark";
    }
}

}  // namespace
