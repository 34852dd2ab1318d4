// The neck turret: the neck's stretch once seen, the head's heights by placement, the step
// patterns and their shots, its aimed shell, its ice and its defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "game/enemy/em22/cBody.h"
#include "game/enemy/em22/cShell.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em22Body = Em22::cBody;
using Em22::cShell;

// Steps a neck turret and its shell through a simulated world and checks positions, pattern steps,
// sounds, items and score against frame counts. The fixture owns the world, the spawned turret and
// a frame counter, and files every sound under the frame it was heard in, so a test can measure
// the gap between two events. Several tests write the turret's own fields, such as its aim or
// pattern, to reach a state without waiting for it. Shells are also made alone, without a turret,
// to check their aim and their end.
const QorVec3 kMount(512, 120, 0);
constexpr uint32_t kWarnCue = 0x97d0d954u;
constexpr uint32_t kEm22ShotCue = 0x5b8b12c4u;

struct Turret {
    Turret() {
        loadEnemySprite(w.h, "Em_22.osb",
                        {{"head", 30}, {"body", 30}, {"shot_start0", 30}, {"shot_start1", 30}, {"shot", 30},
                         {"frozen0", 30}, {"frozen1", 30}, {"frozen2", 30}, {"frozen3", 30}, {"shell", 30},
                         {"shell_end", 5}},
                        {{"Shell_pos", 4, 8}});
        // The map is blank, without floor or walls. Its 64 columns of 16 span 1024 and its 15 rows
        // 240, so the mount at (512, 120) and the camera over it sit in the middle.
        w.loadRows(std::vector<std::string>(15, std::string(64, ' ')));
        w.h.setCamera(QorVec3(kMount.x, kMount.y, 0));
    }
    // This body runs before any member is destroyed, so the layers let go of their tasks while the
    // world still stands.
    ~Turret() { w.h.clearLayers(); }
    // Puts player 0 on its feet and lists it as the one entry of the life order, with a count of
    // 1. A test that skips this runs without a target.
    void player(QorVec3 feet) {
        w.placePlayer(0, feet);
        w.h.links.lifeOrder = {{0, 0}, 1};
    }
    // The returned reference is good only while em holds this turret; a second spawn replaces it.
    Em22Body& spawn(uint32_t p0) {
        em = w.spawn(createEm22, kMount, p0);
        return static_cast<Em22Body&>(*em);
    }
    // A cue that was never heard gives an empty list, where a plain at() would throw.
    std::vector<int> soundFrames(uint32_t cue) const { return frames.count(cue) ? frames.at(cue) : std::vector<int>{}; }
    // Steps, noting the frame of every sound.
    void run(int n) {
        // The sound list is never emptied, so its size before the step marks where the new entries
        // begin. The counter rises before they are filed, which makes the first step frame 1.
        // Steps taken on the world directly would not be counted.
        for (int i = 0; i < n; ++i) {
            const size_t before = w.h.links.sounds.size();
            w.h.step();
            ++frame;
            for (size_t k = before; k < w.h.links.sounds.size(); ++k) frames[w.h.links.sounds[k].cue].push_back(frame);
        }
    }
    // The tests read the shell's speed without stepping, so the player has to be placed before
    // this call. Flag 0 sends it right and 1 left.
    cShell::SPtr shoot(uint32_t dirFlags) {
        cShell::SPtr shell(new cShell(kMount, dirFlags, 0));
        w.h.addToLayer(shell.get(), 14);
        return shell;
    }
    EnemyWorld w;
    cEmWork::SPtr em;
    int frame = 0;
    std::map<uint32_t, std::vector<int>> frames;
};

TEST(cEm22, TheNeckStaysIn30FramesOnceSeenThenStretchesOver60) {
    Turret t;
    Em22Body& em = t.spawn(0);
    t.run(2);  // awake and seen
    const struct {
        int frame;
        // Seen by frame 2, the neck waits 30 frames and stretches for 60: half way at 2 + 30 + 30
        // = 62 and full at 92. The tolerance of 0.04 is a little over two frames of stretching.
        float extension;
    } cases[] = {{28, 0.0f}, {62, 0.5f}, {92, 1.0f}};
    for (const auto& c : cases) {
        // Runs only the difference (26, then 34, then 30 frames), so the cases must stay in rising
        // order.
        t.run(c.frame - t.frame);
        EXPECT_NEAR(em.extension, c.extension, 0.04f) << c.frame;
    }
    // Drawn in, the centre is 8 out from the mount; stretched, it follows the head.
    Turret u;
    Em22Body& drawnIn = u.spawn(0);
    u.run(29);
    QorVec3 c;
    drawnIn.getCenter(c);
    EXPECT_NEAR(c.x - kMount.x, 8.0f, 0.5f);
    EXPECT_NEAR(c.y - kMount.y, 0.0f, 0.01f);
}

TEST(cEm22, ThePlacementSetsTheFacingAndTheHeadsLowAndHighHeights) {
    const struct {
        uint32_t p0;
        uint32_t facing;
        // Low and high name the heights at aim 0 and aim 1, not the smaller and larger y:
        // placements 2 and 3 turn the range over, from 48 down to -16. Placement 7 behaves like 0,
        // so the value is not read as separate bits.
        float low, high;
    } cases[] = {{0, 0, -48, 16}, {1, 1, -48, 16}, {2, 0, 48, -16}, {3, 1, 48, -16}, {7, 0, -48, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p0);
        Turret t;
        Em22Body& em = t.spawn(c.p0);
        EXPECT_EQ(em.movement().directionFlags, c.facing);
        // A full stretch and no sway leave the aim as the one thing that varies. The layout is
        // then called directly, 300 times without a world step, which gives the parts time to
        // settle while the aim stays as set.
        em.extension = 1.0f;
        em.swayAmount = 0.0f;
        for (float aim : {0.0f, 1.0f}) {
            em.aim = aim;
            for (int i = 0; i < 300; ++i) em.updateNeckLayout(0.0f);
            EXPECT_NEAR(em.partOffset(0).y, aim == 0.0f ? c.low : c.high, 0.01f);
            // The offset is the same 72 for both facings: partOffset is not mirrored, so whoever
            // needs a world position must apply the facing.
            EXPECT_NEAR(em.partOffset(0).x, 72.0f, 0.01f) << "the head 64 + 8 out";
            EXPECT_NEAR(em.partOffset(4).x, 8.0f, 0.01f);
            EXPECT_NEAR(em.partOffset(4).y, 0.0f, 0.01f) << "the last segment does not rise";
        }
    }
}

TEST(cEm22, OneShotPerPatternChangeAfterItsWarningAndNoneAtTheStart) {
    Turret t;
    t.player(QorVec3(kMount.x + 150, 32, 0));
    Em22Body& em = t.spawn(0);
    em.pattern = 1;
    std::vector<int> changes;
    // Starts from the pattern set above, so the starting pattern does not count as a change.
    uint32_t pattern = em.pattern;
    for (int i = 0; i < 900; ++i) {
        t.run(1);
        if (em.pattern != pattern) changes.push_back(t.frame);
        pattern = em.pattern;
    }
    const std::vector<int> warnings = t.soundFrames(kWarnCue), shots = t.soundFrames(kEm22ShotCue);
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(warnings, changes) << "the warning sounds as the pattern changes, never before";
    // A warning in the last 59 frames has its shot still to come. One at 870 would fire at 930,
    // past the end at 900, and is taken off; one at 840 fires on the last frame and counts.
    ASSERT_EQ(shots.size(), warnings.size() - (warnings.back() + 60 > t.frame ? 1 : 0));
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(shots[i] - warnings[i], 60);
    EXPECT_GE(t.w.h.tasksOf(14).size(), 1u);
}

TEST(cEm22, PatternThreesZeroStepsFollowAtOnceAndATopHeadSkipsRising) {
    {
        Turret t;
        Em22Body& em = t.spawn(0);
        em.pattern = 3;
        // Aim 0 skips the half-down step; the full rise follows, then at once the fall: in the
        // frame the rise ends (at the top), the fall has already taken its first step down.
        float before = 0.0f;
        // The cap of 400 frames turns a step that never comes into a failed assertion instead of
        // an endless loop. On leaving, before holds the aim from one frame earlier, the last of
        // the rise.
        while (em.step != 2 && t.frame < 400) {
            before = em.aim;
            t.run(1);
        }
        ASSERT_EQ(em.step, 2u);
        EXPECT_LT(em.aim, 1.0f);
        EXPECT_GT(before, 0.95f);
        EXPECT_FLOAT_EQ(em.swayAmount, 1.0f);
    }
    {
        Turret t;
        Em22Body& em = t.spawn(0);
        em.pattern = 0;
        em.aim = 1.0f;
        while (em.aim == 1.0f && t.frame < 400) t.run(1);
        EXPECT_EQ(em.step, 2u) << "both half rises skipped for the fall";
    }
}

TEST(cEm22, AShellFliesAtAPointAboveTheStrongestPlayersFeetNeverSteepNorBack) {
    const struct {
        const char* what;
        bool player;
        QorVec3 feet;
        uint32_t dir;
        float expectX;  // sign of the x speed
        // For a target straight below, the climb or fall is capped at 0.9659 of the speed, the
        // sine of 75 degrees, so about 0.65 of the 2.5 is left to carry the shell sideways.
        bool steepest;
    } cases[] = {
        {"ahead", true, QorVec3(kMount.x + 200, kMount.y - 40, 0), 0, 1.0f, false},
        {"behind", true, QorVec3(kMount.x - 200, kMount.y - 40, 0), 0, 1.0f, false},
        {"ahead to the left", true, QorVec3(kMount.x - 200, kMount.y - 40, 0), 1, -1.0f, false},
        {"straight below", true, QorVec3(kMount.x, kMount.y - 150, 0), 0, 1.0f, true},
        {"no player", false, QorVec3(), 1, -1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Turret t;
        if (c.player) t.player(c.feet);
        cShell::SPtr shell = t.shoot(c.dir);
        const float vx = shell->getSpeed(QorObjMotion::kPositionX), vy = shell->getSpeed(QorObjMotion::kPositionY);
        EXPECT_NEAR(std::hypot(vx, vy), 2.5f, 1e-4f);
        EXPECT_GT(vx * c.expectX, 0.0f);
        if (!c.player) {
            EXPECT_EQ(vy, 0.0f);
        }
        if (c.steepest) {
            EXPECT_NEAR(std::fabs(vy) / 2.5f, 0.9659258f, 1e-4f);
        }
        if (c.player && !c.steepest) {
            // Aimed 8, 16 or 24 above the feet.
            const float dx = std::fabs(c.feet.x - kMount.x);
            // Follows the shell's slope over the player's distance to find the height it aims at.
            // With feet at 80 and a slope of -0.12 over 200, that is 120 - 24 = 96, or 16 above
            // the feet. The distance is taken without sign because a player behind still sets the
            // height.
            const float above = (kMount.y + std::fabs(vy / vx) * dx * (vy > 0 ? 1.0f : -1.0f)) - c.feet.y;
            EXPECT_TRUE(std::fabs(above - 8.0f) < 0.01f || std::fabs(above - 16.0f) < 0.01f ||
                        std::fabs(above - 24.0f) < 0.01f) << above;
        }
    }
}

TEST(cEm22, AnyHitEndsAShell) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        Turret t;
        cShell::SPtr shell = t.shoot(0);
        AttackInfo a;
        DamageInfo d;
        if (kind == 0) shell->onHitTarget(a);
        if (kind == 1) shell->onGuard(d);
        if (kind == 2) shell->onDamageInvincible(d);
        t.run(1);
        EXPECT_EQ(shell->getObjSeqLabel(0), hashName("shell_end"));
        EXPECT_EQ(shell->getSpeed(QorObjMotion::kPositionX), 0.0f);
        // The ending animation was loaded with 5 frames, so 8 more steps outlast it.
        t.run(8);
        EXPECT_TRUE(shell->hasEnded());
    }
}

TEST(cEm22, AFreezeCopiesTheSegmentsIntoTheIceAndTheKillScattersTenItems) {
    Turret t;
    t.player(QorVec3(kMount.x + 150, 32, 0));
    Em22Body& em = t.spawn(1);
    // Past frame 92 the neck is fully out, so the copied boxes are compared with parts that are
    // spread apart.
    t.run(120);
    em.startFreeze(0, 0);
    t.run(1);
    ASSERT_TRUE(em.isFrozen());
    for (uint32_t part = 0; part < Em22Body::kPartCount; ++part) {
        EXPECT_FLOAT_EQ(em.frozenBoxes[part].x, em.partOffset(part).x);
        EXPECT_FLOAT_EQ(em.frozenBoxes[part].y, em.partOffset(part).y);
        EXPECT_FLOAT_EQ(em.frozenBoxes[part].width, part == 0 ? 24.0f : 16.0f);
    }
    // Ends the freeze first, so that the kill is an ordinary one.
    em.stopCoroutines(cHitWork::kGroupFreeze);
    // The offsets are noted before the kill, since the items are placed from them. Each of the
    // five parts drops a pair: a part 72 out gives items at 512 - 72 - 4 = 436 and at 444.
    std::vector<float> partX;
    for (uint32_t part = 0; part < Em22Body::kPartCount; ++part) partX.push_back(em.partOffset(part).x);
    em.onDead();
    EXPECT_EQ(em.hits().flags & cHitWork::kHitActive, 0u) << "a second blow of the frame finds no damage box";
    t.run(2);
    EXPECT_TRUE(em.hasEnded());
    EXPECT_EQ(t.w.h.links.slot.scores, std::vector<uint32_t>{500});
    ASSERT_EQ(t.w.h.links.items.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const auto& item = t.w.h.links.items[i];
        EXPECT_EQ(item.kind, 3u) << "no drop beside the ten";
        // Facing left: along the mirrored neck, 4 to either side of each part.
        EXPECT_FLOAT_EQ(item.position.x, kMount.x - partX[i / 2] + (i % 2 == 0 ? -4.0f : 4.0f));
    }
}

}  // namespace
