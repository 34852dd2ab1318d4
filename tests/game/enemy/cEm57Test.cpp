// The large bomb carriers and their bomb: each placement's facing and range, the first hit's
// target, each variant's throws and wind-up cue, the bomb's arc, burst and defusing, the blasts
// along the floor up to its gaps, the deaths, and the carrier that never leaves a bomb behind.
#include "game/enemy/em57/cEm57.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/cParamEntry.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/effects/cEffVfxCmm.h"
#include "game/framework/work/cEshWork.h"
#include "game/shell/StdShellLinks.h"
#include "game/shell/cEm57Esh.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em57::cEm57;
using Em57Esh::cEm57Esh;

// Handed to the fake sprite as the length of "attack" and "attack_end". The second throw of
// variant 3 waits for the first animation, so the expected gap of 8 + 10 + 1 = 19 frames moves
// with this number.
constexpr int kAttackFrames = 8;
// Length of "shell_end" in the fake sprite. The floor test steps this many frames plus 2 before it
// expects the bomb to be idle again.
constexpr int kEm57BurstFrames = 6;
constexpr uint32_t kWindUpCue = 0xbcd6cbb8u;
constexpr uint32_t kThrowCue = 0x71c1e600u;
// Indexed by variant, 0 to 3, without a range check; the order must match the variant numbers in
// the case tables.
const EnemyFactory kEm57Factories[4] = {createEm57a, createEm57b, createEm57c, createEm57d};

// A floor along the whole room at y 16, or the rows given.
std::vector<std::string> flatRoom() {
    // Rows run from the top down and a cell is 16 wide and high. Row 14 is the bottom one, so its
    // surface lies at y 16, and 64 columns make the room 1024 wide.
    std::vector<std::string> rows(14, std::string(64, ' '));
    rows.push_back(std::string(64, '#'));
    return rows;
}

// The room for the carrier tests: it loads the sprites and the map before anything can spawn,
// keeps a counted hold on what it spawns, and reads sounds and pieces back from the harness.
struct CarrierRoom {
    // The frame counts set the timing the tests rely on. "stay", "attack_standby" and "shell" last
    // 400 frames, far beyond the 40 of wind-up, while "dead" ends after 16, within the 20 frames
    // its test steps.
    explicit CarrierRoom(std::vector<std::string> rows = flatRoom()) {
        const std::vector<std::pair<const char*, int>> labels = {
            {"stay", 400}, {"attack_standby", 400}, {"attack", kAttackFrames}, {"attack_end", kAttackFrames},
            {"dead", 16}, {"shell", 400}, {"shell_end", kEm57BurstFrames}, {"groundshell", 20},
            {"hahen1", 32}, {"hahen2", 32}, {"hahen3", 32}, {"hahen4", 32}, {"hahen5", 32}, {"hahen6", 32},
            {"hahen7", 32}, {"frozen0", 32}, {"frozen1", 32}};
        // The four sheets get the same labels, so one set of expected frame counts serves the four
        // variants.
        for (const char* file : {"Em_57_a.osb", "Em_57_b.osb", "Em_57_c.osb", "Em_57_d.osb"})
            loadEnemySprite(w.h, file, labels);
        w.loadRows(std::move(rows));
        w.h.setCamera(QorVec3(256, 120, 0));
    }
    // The body of a destructor runs before the members go, so the layers are emptied while the
    // carriers, the links and the world still exist.
    ~CarrierRoom() { w.h.clearLayers(); }
    // The raw pointer returned is good only while the carrier lives; the entry in enemies holds
    // it, and a test that clears that list must not use the pointer afterwards.
    cEm57* spawn(int32_t variant, uint32_t a, float x = 256.0f) {
        enemies.push_back(w.spawn(kEm57Factories[variant], QorVec3(x, 16, 0), a));
        return static_cast<cEm57*>(enemies.back().get());
    }
    // A hit from nowhere in particular: the carrier is provoked and attacks.
    static void provoke(cEm57& em) {
        // Half a point of damage. The blow names the carrier itself as its other side, so no
        // player is pointed out and the target has to come from where the players stand.
        DamageInfo blow;
        blow.damage = 0.5f;
        blow.other = &em;
        em.onDamage(blow);
    }
    // Counts over the whole sound log, which the room does not empty: the result is a total since
    // the room was made, not since the last call.
    int countCue(uint32_t cue) const {
        int n = 0;
        for (const auto& s : w.h.links.sounds) n += s.cue == cue;
        return n;
    }
    // Layer 14 also takes other tasks, bombs among them, so the cast picks out the piece managers;
    // a failed cast gives null and adds 0.
    int countPieces() const {
        int n = 0;
        for (QorTaskNode* task : w.h.tasksOf(14)) n += dynamic_cast<EffBrokenPiece::cManager*>(task) != nullptr;
        return n;
    }
    // Steps until the bomb of the index is out; the frames stepped, or -1.
    int stepUntilThrown(cEm57& em, int index, int frames) {
        // Steps first and looks afterwards, so the smallest result is 1, even for a bomb launched
        // before the call. The null test comes first because bomb(index) can be null before the
        // throw.
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (em.bomb(index) != nullptr && em.bomb(index)->isLaunched()) return i;
        }
        return -1;
    }
    // Declared first, so it is built before the links and the carriers and destroyed after them.
    EnemyWorld w;
    cStdShellLinks shellLinks;
    std::vector<cEmWork::SPtr> enemies;
};

TEST(cEm57, WordAPicksTheFacingAndTheSearchRange) {
    // Values 0 and 1 face left, the rest right. Value 5 has no range at all, which is why other
    // tests use it for a carrier that stays idle until it is hit.
    const struct {
        uint32_t a;
        bool facesLeft;
        float range;
    } cases[] = {{0, true, 176}, {1, true, 368}, {2, false, 176}, {3, false, 368}, {5, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        CarrierRoom r;
        cEm57* em = r.spawn(0, c.a);
        EXPECT_EQ((em->movement().directionFlags & 1u) != 0, c.facesLeft);
        EXPECT_EQ(em->searchRange, c.range);
        // Without a range there is no edge to stand on; the next test shows that such a carrier
        // ignores a player close by.
        if (c.range == 0.0f) continue;
        // Its centre is 32 above its feet, the player's 16 above theirs: x alone counts.
        for (float beyond : {0.0f, 2.0f}) {
            // A new room for each distance, so a carrier woken by the first one cannot pass the
            // second. The edge itself counts: with range 176 a player at x 80 is seen and one at
            // 78 is not.
            CarrierRoom seen;
            cEm57* watcher = seen.spawn(0, c.a);
            // The player stands to the left in each case, so for values 2 and 3 it is behind the
            // carrier: the range does not depend on the facing.
            seen.w.placePlayer(0, QorVec3(256.0f - c.range - beyond, 16, 0));
            // stepUntilLabel gives a negative number when the label does not come up within the
            // limit, so a result above 0 means that the carrier woke.
            EXPECT_EQ(seen.w.stepUntilLabel(*watcher, "attack_standby", 10) > 0, beyond == 0.0f) << beyond;
        }
    }
}

TEST(cEm57, TheFirstHitProvokesItAndTargetsThePlayerNearerInX) {
    // Alone, player 0 is the target although 444 away. With player 1 at x 200, only 56 away, the
    // target must become 1.
    for (bool second : {false, true}) {
        SCOPED_TRACE(second);
        CarrierRoom r;
        cEm57* em = r.spawn(0, 5);
        r.w.placePlayer(0, QorVec3(700, 16, 0));
        if (second) r.w.placePlayer(1, QorVec3(200, 16, 0));
        r.w.h.step(3);
        // Thirty frames without a reaction, even with a player 56 away, show that the attack below
        // comes from the hit and not from sight.
        EXPECT_LT(r.w.stepUntilLabel(*em, "attack_standby", 30), 0);
        CarrierRoom::provoke(*em);
        // Checked before any further step: onDamage itself sets the flag and picks the target, and
        // the next frames only start the attack.
        EXPECT_EQ(em->provoked, 1);
        EXPECT_EQ(em->targetPlayer, second ? 1u : 0u);
        EXPECT_GT(r.w.stepUntilLabel(*em, "attack_standby", 3), 0);
    }
}

TEST(cEm57, EachVariantThrowsItsDistancesWithItsCue) {
    // Variants 0, 1 and 3 are thrown at distances of their own. Variant 2 follows the player
    // within limits: 10 away gives 48, 80 gives 80 and 500 gives 120. Variants 1 and 3 have no
    // wind-up cue.
    const struct {
        int32_t variant;
        float playerDx;
        float first;
        float second;  // 0: one bomb an attack
        int windUpCues;
    } cases[] = {
        {0, 100, 110, 0, 1}, {1, 100, 100, 0, 0}, {2, 10, 48, 0, 1}, {2, 80, 80, 0, 1},
        {2, 500, 120, 0, 1}, {3, 100, 128, 32, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " dx " << c.playerDx);
        CarrierRoom r;
        cEm57* em = r.spawn(c.variant, 3);
        r.w.placePlayer(0, QorVec3(256.0f + c.playerDx, 16, 0));
        r.w.h.step(3);
        // At 500 away the player is outside the range of 368, so that case depends on the blow to
        // start the attack.
        CarrierRoom::provoke(*em);
        // The sheet's heights count from the feet, the throw from 80 above them.
        EXPECT_EQ(em->flightHeight[0], 16.0f);
        const int first = r.stepUntilThrown(*em, 0, 60);
        // The 40 frames of wind-up; the bomb takes off in the frame it is thrown.
        ASSERT_GE(first, 39);
        EXPECT_EQ(r.countCue(kWindUpCue), c.windUpCues);
        // Counted in the frame the first bomb leaves, so variant 3 has one throw cue here too; its
        // second bomb is still to come.
        EXPECT_EQ(r.countCue(kThrowCue), 1);
        EXPECT_FLOAT_EQ(em->bomb(0)->distance, c.first);
        // The hand is 4 ahead of the carrier at 256, which faces right here, and 80 above its feet
        // at 16: 260 and 96.
        EXPECT_FLOAT_EQ(em->bomb(0)->launchPos.x, 260.0f);
        EXPECT_FLOAT_EQ(em->bomb(0)->launchPos.y, 96.0f);
        if (c.second == 0.0f) continue;
        EXPECT_EQ(em->flightHeight[1], 16.0f);
        EXPECT_EQ(em->flightTime[1], 22.0f);
        // The second goes once the first throw's animation and the 10-frame interval are over.
        const int second = r.stepUntilThrown(*em, 1, 60);
        // Counted from the frame of the first throw: 8 frames of animation, 10 of interval and 1
        // for the throw itself, 19 in all.
        EXPECT_EQ(second, kAttackFrames + 10 + 1);
        EXPECT_FLOAT_EQ(em->bomb(1)->distance, c.second);
    }
}

TEST(cEm57, TheSheetsHeightsCountFromTheFeetAndNeverGoBelowTheHand) {
    // The sheet's height less the 80 of the hand, held at 0: 96 gives 16, 81 gives 1, and 60 would
    // give -20 but is raised to 0.
    const std::pair<float, float> cases[] = {{96, 16}, {81, 1}, {80, 0}, {60, 0}};
    for (const auto& [sheet, above] : cases) {
        SCOPED_TRACE(sheet);
        CarrierRoom r;
        const cParamEntry* item =
            findParamByHash(paramSheetByHash(hashName("[EM]57a 大型爆弾ザコ")), hashName("シェル高さ"));
        // Must stop the test here, because the next line dereferences the entry.
        ASSERT_NE(item, nullptr);
        // The lookup returns a const entry, so the cast is needed to write into the sheet. This
        // has to come before the spawn: flightHeight is compared straight after it, without a step
        // between.
        cParamEntry::initFloat(const_cast<cParamEntry&>(*item), "シェル高さ", sheet);
        EXPECT_EQ(r.spawn(0, 2)->flightHeight[0], above);
    }
}

// Flies bombs without a carrier, so that arc, burst and defusing can be tested with a height and a
// distance of the test's choosing.
struct BombRoom : CarrierRoom {
    explicit BombRoom(std::vector<std::string> rows = flatRoom()) : CarrierRoom(std::move(rows)) {}
    // The default start has the height of a real throw, 96. Height and flight time are set before
    // launch, which is handed only the start and the distance. One frame of the flight has already
    // run when this returns.
    cEm57Esh* make(int32_t variant, float height, float distance, QorVec3 at = QorVec3(100, 96, 0)) {
        cEm57Esh::SPtr b(new cEm57Esh(at, 0, variant));
        w.h.addToLayer(b.get(), 14);
        b->height = height;
        b->flightTime = 24.0f;
        EXPECT_TRUE(b->launch(at, distance));
        w.h.step();
        // Once in flight, another launch is refused.
        EXPECT_FALSE(b->launch(at, distance));
        bombs.push_back(b);
        return b.get();
    }
    std::vector<cEm57Esh::SPtr> bombs;
};

TEST(cEm57, TheBombRisesToItsApexAndBurstsOnTheFloorRaisedAndShaking) {
    BombRoom r;
    cEm57Esh* b = r.make(0, 16.0f, 110.0f);
    EXPECT_TRUE(b->isLaunched());
    EXPECT_EQ(b->visible, 1);
    // Taken after the frame that make has stepped, so the 12 frames below are measured from a bomb
    // already on its way: 12 * 110 / 24 = 55.
    const float x0 = b->getPosition().x;
    r.w.h.step(12);
    // u = 110 / 24 a frame; near the apex, 16 above the launch, at half the flight time, and
    // back at the launch height after it (within a frame's fall: v = 16 / 6, g = 16 / 72).
    EXPECT_NEAR(b->getPosition().x - x0, 12.0f * 110.0f / 24.0f, 0.01f);
    EXPECT_NEAR(b->getPosition().y, 96.0f + 16.0f, 16.0f / 6.0f);
    r.w.h.step(12);
    // With the frame from make this is frame 25, one past the flight time. The bomb has already
    // begun to drop below 96, hence the tolerance of one frame's fall plus 0.5.
    EXPECT_NEAR(b->getPosition().y, 96.0f, 16.0f / 6.0f + 0.5f);
    // From 96 down to the floor at 16, with the speeds above, takes about 18 more frames; the
    // limit of 60 only keeps a bomb that does not burst from hanging the test.
    int frames = 0;
    while (b->burst == 0 && frames++ < 60) r.w.h.step();
    ASSERT_EQ(b->onFloor, 1);
    // The shake is looked for a frame after the burst flag is seen.
    r.w.h.step();
    ASSERT_FALSE(r.w.h.links.vibrationCalls.empty());
    EXPECT_EQ(r.w.h.links.vibrationCalls.back().request.power, 0.5f);
    EXPECT_EQ(r.w.h.links.vibrationCalls.back().request.frames, 30.0f);
    // The burst is raised 8 above the surface, while the hold position stays on the surface at 16.
    // The blasts start from the hold position, so the two must not be mixed up.
    EXPECT_FLOAT_EQ(b->getPosition().y, 24.0f);
    EXPECT_FLOAT_EQ(b->getHoldPosition().y, 16.0f);
    // Once "shell_end" has run out the bomb is idle: hidden, no longer launched, and back at the
    // start given to make.
    r.w.h.step(kEm57BurstFrames + 2);
    EXPECT_FALSE(b->isLaunched());
    EXPECT_EQ(b->visible, 0);
    EXPECT_FLOAT_EQ(b->getPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(b->getPosition().y, 96.0f);
}

TEST(cEm57, AFlatThrowFliesLevelUntilItMeetsAWall) {
    std::vector<std::string> rows = flatRoom();
    for (int row = 0; row < 14; ++row) rows[row][20] = '#';  // a wall at x 320
    BombRoom r(rows);
    cEm57Esh* b = r.make(2, 0.0f, 110.0f);
    int frames = 0;
    // At 110 / 24, about 4.6 a frame, the 208 from x 100 to the wall take some 45 frames. That is
    // past both the flight time of 24 and the distance of 110, so neither of them ends a flat
    // throw.
    while (b->burst == 0 && frames++ < 120) {
        r.w.h.step();
        // The frame of the burst is left out; the height has to hold only while the bomb flies.
        if (b->burst == 0) {
            EXPECT_FLOAT_EQ(b->getPosition().y, 96.0f);
        }
    }
    EXPECT_EQ(b->burst, 1);
    EXPECT_EQ(b->onFloor, 0);
    // The bomb stops about 12 short of the wall. The tolerance of 5 is a little more than one
    // frame's travel.
    EXPECT_NEAR(b->getPosition().x, 320.0f - 12.0f, 5.0f);
}

TEST(cEm57, AStruckBombShowsItsSparkAndNeverBursts) {
    BombRoom r;
    cEm57Esh* b = r.make(1, 16.0f, 110.0f);
    r.w.h.step(4);
    DamageInfo blow;
    blow.damage = 5.0f;
    b->onDamage(blow);
    // Read straight after the blow: the flight ends inside onDamage, not in the next step.
    EXPECT_FALSE(b->isLaunched());
    EXPECT_EQ(b->commonEffects.count(hashName("Damage Effect")), 1u);
    // A few more frames, so that a burst or a shake coming late would show.
    r.w.h.step(3);
    EXPECT_EQ(b->burst, 0);
    EXPECT_EQ(b->visible, 0);
    EXPECT_TRUE(r.w.h.links.vibrationCalls.empty());
    // Idle, a blow does nothing.
    b->commonEffects.clear();
    // The effects were emptied just before, so a spark from this second blow could not hide behind
    // the first one.
    b->onDamage(blow);
    EXPECT_TRUE(b->commonEffects.empty());
}

// An island of floor from x 256 to 416 at y 16.
std::vector<std::string> islandRoom() {
    std::vector<std::string> rows(15, std::string(64, ' '));
    for (int c = 16; c < 26; ++c) rows[14][c] = '#';
    return rows;
}

TEST(cEm57, EachBlastWaveRunsOutwardsUntilItsSideMeetsAGap) {
    CarrierRoom r(islandRoom());
    cEm57* em = r.spawn(0, 5, 320.0f);
    r.w.h.step(2);
    // A blast lies 8 + 24 * wave from the burst at 320. Wave 3 would reach 240 on the left, off
    // the island that begins at 256, but 400 on the right still has floor. Wave 4 would need 216
    // and 424, both over the gap, so nothing spawns and the call returns false.
    const struct {
        int32_t wave;
        float left;  // 0: that side is closed
        float right;
        bool spawned;
    } cases[] = {{0, 312, 328, true}, {1, 288, 352, true}, {2, 264, 376, true}, {3, 0, 400, true}, {4, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        EXPECT_EQ(em->spawnBlastWave(0, c.wave, QorVec3(320, 16, 0)), c.spawned);
        // Two keys a wave: the even one is the left blast, the odd one the right.
        const uint32_t key = static_cast<uint32_t>(c.wave) * 2;
        EXPECT_EQ(em->isShellAlive(key), c.left != 0.0f);
        EXPECT_EQ(em->isShellAlive(key + 1), c.right != 0.0f);
        // The position is read only for a side that is open; a closed side has no live blast to
        // ask.
        if (c.left != 0.0f) {
            EXPECT_FLOAT_EQ(em->stdShells[key].get()->getPosition().x, c.left);
        }
        if (c.right != 0.0f) {
            EXPECT_FLOAT_EQ(em->stdShells[key + 1].get()->getPosition().x, c.right);
        }
    }
    // A second bomb's waves take the keys after the first one's.
    EXPECT_TRUE(em->spawnBlastWave(1, 0, QorVec3(320, 16, 0)));
    // Variant 0 has 5 waves of 2 blasts, keys 0 to 9, so the first blast of bomb 1 has key 10.
    EXPECT_TRUE(em->isShellAlive(10));
}

TEST(cEm57, TheBlastsFollowTheBurstAfterTheirDelayWaveByWave) {
    // Variant 0 sends 5 waves with an interval of 8, variant 2 sends 8 with an interval of 6. The
    // floor runs the whole room, so no gap cuts them short.
    const struct {
        int32_t variant;
        int waves;
        int interval;
    } cases[] = {{0, 5, 8}, {2, 8, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        CarrierRoom r;
        cEm57* em = r.spawn(c.variant, 5, 128.0f);
        r.w.placePlayer(0, QorVec3(400, 16, 0));
        r.w.h.step(3);
        CarrierRoom::provoke(*em);
        ASSERT_GT(r.stepUntilThrown(*em, 0, 60), 0);
        int frames = 0;
        while (em->blastActive == 0 && frames++ < 120) r.w.h.step();
        ASSERT_EQ(em->blastActive, 1);
        ASSERT_NE(em->bomb(0), nullptr);
        // The blasts start from the floor's surface under the burst.
        EXPECT_FLOAT_EQ(em->bomb(0)->getHoldPosition().y, 16.0f);
        std::vector<int> waveFrames;
        // The last wave is due at 8 + 4 * 9 = 44 for variant 0 and at 8 + 7 * 7 = 57 for variant
        // 2, so 100 frames also cover the end of the blasts.
        for (int i = 1; i <= 100; ++i) {
            r.w.h.step();
            const uint32_t key = static_cast<uint32_t>(waveFrames.size()) * 2;
            // Waits for the left blast of the next wave in turn and notes its frame. The size test
            // stops the search after the last wave, before the key runs into those of a second
            // bomb.
            if (static_cast<int>(waveFrames.size()) < c.waves && em->isShellAlive(key)) waveFrames.push_back(i);
        }
        ASSERT_EQ(static_cast<int>(waveFrames.size()), c.waves);
        EXPECT_EQ(waveFrames[0], 8);
        // The interval counts up from the frame after a wave: the next goes a frame later still.
        for (size_t i = 1; i < waveFrames.size(); ++i) {
            EXPECT_EQ(waveFrames[i] - waveFrames[i - 1], c.interval + 1);
        }
        EXPECT_EQ(em->blastActive, 0);
    }
}

TEST(cEm57, AAndCBreakIntoSevenPiecesBAndDPlayTheirDeath) {
    for (int32_t variant = 0; variant < 4; ++variant) {
        SCOPED_TRACE(variant);
        CarrierRoom r;
        cEm57* em = r.spawn(variant, 5);
        r.w.h.step(3);
        // Life and onDead are set off by hand, without a hit. The carrier has no bomb out, so
        // nothing holds its end back.
        em->hits().params->life = 0.0f;
        em->onDead();
        r.w.h.step();
        const bool pieces = variant == 0 || variant == 2;
        EXPECT_EQ(r.countPieces(), pieces ? 7 : 0);
        // The label must be "dead" exactly for the variants that leave no pieces, 1 and 3.
        EXPECT_EQ(em->getObjSeqLabel(0) == hashName("dead"), !pieces);
        // Longer than the 16 frames of "dead", so both kinds of death are over.
        r.w.h.step(20);
        EXPECT_EQ(em->visible, 0);
        EXPECT_EQ(em->workFlags & 1u, 1u);
        EXPECT_NE(em->endRequested, 0);
    }
}

TEST(cEm57, KilledInTheIceItNeitherBreaksNorPlaysItsDeath) {
    CarrierRoom r;
    // Variant 1 plays "dead" in an ordinary death, so the label staying away below is due to the
    // ice.
    cEm57* em = r.spawn(1, 5);
    r.w.h.step(3);
    em->startFreeze(0, 0);
    // The freeze takes hold over the next steps, so the test waits for it and makes sure of it
    // before striking.
    for (int i = 0; i < 5 && !em->isFrozen(); ++i) r.w.h.step();
    ASSERT_TRUE(em->isFrozen());
    DamageInfo blow;
    blow.damage = 100.0f;
    em->onDamageFrozen(blow);
    // The killing blow shatters the ice, as the hit pass does.
    em->hitFrozenBody(1.0f);
    em->stopCoroutines(cHitWork::kGroupFreeze);
    r.w.h.step();
    EXPECT_EQ(em->diesNormally, 0);
    EXPECT_NE(em->getObjSeqLabel(0), hashName("dead"));
    EXPECT_EQ(em->visible, 0);
}

TEST(cEm57, ADeadCarrierWaitsForItsBombAndBlastsThenEndsWithItsBomb) {
    CarrierRoom r;
    cEm57* em = r.spawn(0, 5, 128.0f);
    r.w.placePlayer(0, QorVec3(400, 16, 0));
    r.w.h.step(3);
    CarrierRoom::provoke(*em);
    ASSERT_GT(r.stepUntilThrown(*em, 0, 60), 0);
    // A weak pointer, so that the test can see the bomb go without keeping it alive.
    QorTWeakPointer<cEm57Esh> bomb;
    bomb.assign(em->bomb(0));
    em->hits().params->life = 0.0f;
    em->onDead();
    r.w.h.step(2);
    // The carrier is hidden at once, but its work goes on: it still has to carry out the blasts of
    // its bomb.
    EXPECT_EQ(em->visible, 0);
    int frames = 0;
    bool sawBlasts = false;
    while (em->endRequested == 0 && frames++ < 200) {
        EXPECT_NE(bomb.get(), nullptr);
        // Remembered in a flag, because blastActive is back at 0 once the last wave has gone.
        sawBlasts = sawBlasts || em->blastActive != 0;
        r.w.h.step();
    }
    EXPECT_TRUE(sawBlasts);
    EXPECT_NE(em->endRequested, 0);
    // The bomb may still wait in its layer to be removed, so a requested end counts as well as a
    // freed bomb.
    EXPECT_TRUE(bomb.get() == nullptr || bomb.get()->endRequested != 0);
}

TEST(cEm57, ABombOverABottomlessPitEndsAsAMissAndFreesItsCarrier) {
    // Floor only under the carrier: the bomb falls past the bottom of the screen.
    std::vector<std::string> rows(15, std::string(64, ' '));
    // Columns 4 to 11 are floor from x 64 to 192, with the carrier at 128 in the middle.
    for (int c = 4; c < 12; ++c) rows[14][c] = '#';
    CarrierRoom r(rows);
    cEm57* em = r.spawn(0, 2, 128.0f);
    // The player is 122 away, within the range of 176 for value 2, so the carrier attacks by
    // itself and needs no blow.
    r.w.placePlayer(0, QorVec3(250, 16, 0));
    ASSERT_GT(r.stepUntilThrown(*em, 0, 80), 0);
    em->hits().params->life = 0.0f;
    em->onDead();
    int frames = 0;
    // The dead carrier waits for its bomb, and this one finds no floor to burst on. If a miss did
    // not end the flight, the carrier would stay for ever and the loop would run out.
    while (em->endRequested == 0 && frames++ < 300) {
        if (const cEm57Esh* b = em->bomb(0)) {
            EXPECT_EQ(b->burst, 0);
        }
        r.w.h.step();
    }
    EXPECT_NE(em->endRequested, 0);
    EXPECT_EQ(em->blastActive, 0);
}

TEST(cEm57, ACarrierThatGoesTakesItsBombsWithIt) {
    CarrierRoom r;
    cEm57* em = r.spawn(3, 5);
    r.w.placePlayer(0, QorVec3(400, 16, 0));
    r.w.h.step(3);
    CarrierRoom::provoke(*em);
    // Waiting for the second bomb of variant 3 means that the carrier has thrown both when it is
    // removed.
    ASSERT_GT(r.stepUntilThrown(*em, 1, 120), 0);
    QorTWeakPointer<cEm57Esh> bombs[2];
    bombs[0].assign(em->bomb(0));
    bombs[1].assign(em->bomb(1));
    // Ended from outside instead of killed, so there is no waiting for the bombs. The test's own
    // hold is dropped next, and em must not be used after that.
    em->requestEnd();
    r.enemies.clear();
    r.w.h.step(2);
    for (const auto& b : bombs) {
        EXPECT_TRUE(b.get() == nullptr || b.get()->endRequested != 0);
    }
}

}  // namespace
