// The leapers of types A and B: which player position makes them rise from hiding, the rise
// through the floor and the landing, type A's leap and type B's burst of lobbed shells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/enemy/em21/cEm21a.h"
#include "game/enemy/em21/cEm21b.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/shell/cEm21Esh.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em21::TypeA::cEm21a;
using Em21::TypeB::cEm21b;

constexpr float kEm21FloorY = 32.0f;
constexpr float kSpotX = 512.0f;
// Works out to -48. The room's camera is centred at y 120, so the screen's lower edge is y 0 and
// the hiding place is 48 below it. Moving the camera's y in Room means changing this too.
constexpr float kHiddenY = 120.0f - 120.0f - 48.0f;
constexpr uint32_t kLandingCue = 0x161ad216u;
constexpr uint32_t kShotCue = 0x71f849ceu;
constexpr int kJumpStartFrames = 8;
constexpr int kShotFrames = 12;
// A lob has gone its distance 1.56 times its height below its launch: from this muzzle height its
// box meets the floor there.
constexpr float kMuzzleY = 8.0f + 1.56f * 25.0f;

// Each pair is a label and its length in frames. The lengths feed the step limits below: a "shot"
// of 12 frames makes a three-shot burst last 36. Labels the enemy leaves on a timer are longer
// than the timer, so the animation's end can't be mistaken for it.
const std::vector<std::pair<const char*, int>> kEm21Labels = {
    {"stay", 32},        {"jump_start", kJumpStartFrames}, {"jump", 32},        {"jump_end", 6},
    {"shot_start0", 40}, {"shot_start1", 40},              {"shot", kShotFrames}, {"frozen0", 32},
    {"frozen1", 32},     {"shell", 60},                    {"shell_end", 4}};

struct Room {
    Room() {
        // The muzzle point sits 10 ahead of the sprite's origin and 8 + 1.56 * 25 = 47 above it.
        // The landing position expected in the burst test uses the same 10.
        for (const char* file : {"Em_21_a.osb", "Em_21_b.osb"}) loadEnemySprite(w.h, file, kEm21Labels, {{"shell_pos", 10, kMuzzleY}});
        // Floor top at y 32 across the room.
        std::vector<std::string> rows(15, std::string(64, ' '));
        // Chips are 16 units square, so the two lowest of the 15 rows put the floor's top at 2 *
        // 16 = 32, which must agree with kEm21FloorY.
        rows[13] = rows[14] = std::string(64, '#');
        w.loadRows(rows);
        w.h.setCamera(QorVec3(kSpotX, 120, 0));
    }
    ~Room() { w.h.clearLayers(); }
    // Places player 0 relative to the enemy's spot and makes it the only entry in the life order.
    // Calling it again moves the same player, which is how tests change the target's side midway.
    void player(float dx, float dy = 0.0f) {
        w.placePlayer(0, QorVec3(kSpotX + dx, kEm21FloorY + dy, 0));
        w.h.links.lifeOrder.player[0] = 0;
        w.h.links.lifeOrder.count = 1;
    }
    cEmWork::SPtr spawn(EnemyFactory factory, uint32_t p0) { return em = w.spawn(factory, QorVec3(kSpotX, kEm21FloorY, 0), p0); }
    size_t sounds(uint32_t cue) const {
        return std::count_if(w.h.links.sounds.begin(), w.h.links.sounds.end(), [cue](const auto& s) { return s.cue == cue; });
    }
    // Ended shells that are still on the layer are included. The pointers don't own anything, so a
    // test that looks at shells after further steps has to hold them itself.
    std::vector<Em21Esh::cEm21Esh*> shells() const {
        std::vector<Em21Esh::cEm21Esh*> out;
        for (QorTaskNode* task : w.h.tasksOf(16))
            if (auto* s = dynamic_cast<Em21Esh::cEm21Esh*>(task)) out.push_back(s);
        return out;
    }
    // Frames until the enemy stands on its spot again after its appearance, or -1.
    int stepUntilStanding(int frames) {
        for (int i = 1; i <= frames; ++i) {
            w.h.step();
            if (em->getObjSeqLabel(0) == hashName("stay")) return i;
        }
        return -1;
    }
    // Declared before em and so destroyed after it: the enemy's handle is released while the world
    // still exists.
    EnemyWorld w;
    cEmWork::SPtr em;
};

TEST(cEm21, WhereTheNearestPlayerMakesItRise) {
    const struct {
        EnemyFactory factory;
        uint32_t p0;
        // It has to lie outside the rectangle, or the leaper would already rise during the first
        // three steps. For placement 2 it also decides which side counts as behind: faced right by
        // a player at 200, the leaper rises for -80 but not for 80, -20 or -130.
        float startDx;  // where the player is while the leaper chooses its facing
        float dx;       // where it then goes
        bool rises;
    } cases[] = {
        {createEm21a, 0, 200, 120, true},   {createEm21a, 0, 200, 130, false}, {createEm21a, 0, -200, -120, true},
        {createEm21b, 0, 200, 140, true},   {createEm21b, 0, 200, 150, false}, {createEm21a, 1, 250, 180, true},
        {createEm21b, 1, 250, 190, false},  {createEm21a, 2, 200, -80, true},  {createEm21b, 2, 200, -120, true},
        {createEm21a, 2, 200, -20, false},  {createEm21a, 2, 200, -130, false}, {createEm21a, 2, 200, 80, false},
        {createEm21a, 4, 200, 0, false},    {createEm21b, 4, 200, 1, false},   {createEm21a, 7, 200, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p0 " << c.p0 << " from " << c.startDx << " to " << c.dx);
        Room r;
        r.player(c.startDx);
        r.spawn(c.factory, c.p0);
        r.w.h.step(3);
        EXPECT_FLOAT_EQ(r.em->getPosition().y, kHiddenY) << "hidden 48 below the screen";
        EXPECT_EQ(r.em->hits().flags & cHitWork::kHitActive, 0) << "and out of reach";
        r.player(c.dx);
        // Six frames are too few to finish the rise, but any height above the hiding place is
        // enough to tell that it began.
        r.w.h.step(6);
        EXPECT_EQ(r.em->getPosition().y > kHiddenY, c.rises);
    }
}

TEST(cEm21, ThePlacementDecidesTheMargins) {
    for (uint32_t p0 : {0u, 3u, 4u, 7u}) {
        Room r;
        r.spawn(createEm21a, p0);
        EXPECT_EQ(r.em->movement().outOfRangeX, p0 == 4 ? 64.0f : 0.0f);
        EXPECT_EQ(r.em->movement().outOfRangeY, p0 == 4 ? 96.0f : 0.0f);
    }
}

TEST(cEm21, ItRisesThroughTheFloorTo32AboveItsSpotAndLandsWithItsCue) {
    for (EnemyFactory factory : {createEm21a, createEm21b}) {
        Room r;
        r.player(100);
        r.spawn(factory, 0);
        float top = kHiddenY;
        int frames = 0;
        // The limit of 120 frames keeps a leaper that never lands from hanging the test; the
        // checks after the loop then fail instead. The peak is sampled once a frame, hence the
        // tolerance of 0.5 around 32 + 32 = 64.
        for (; frames < 120 && r.em->getObjSeqLabel(0) != hashName("jump_end"); ++frames) {
            r.w.h.step();
            top = std::max(top, r.em->getPosition().y);
        }
        EXPECT_NEAR(top, kEm21FloorY + 32.0f, 0.5f);
        EXPECT_FLOAT_EQ(r.em->getPosition().y, kEm21FloorY) << "it falls back onto the floor";
        EXPECT_EQ(r.sounds(kLandingCue), 1u);
        EXPECT_NE(r.em->hits().flags & cHitWork::kHitActive, 0);
        EXPECT_EQ(r.em->movement().directionFlags, 0u) << "it faces the player";
        EXPECT_GT(r.stepUntilStanding(20), 0);
    }
}

// A leaper whose rise can be started by hand, for a target that died after it was seen.
class cRiser : public cEm21a {
public:
    // Placement 4 stays hidden even with a player on its spot, as the cases above show, so only
    // rise() can start the jump.
    cRiser() : cEm21a(QorVec3(kSpotX, kEm21FloorY, 0), 4, 0, 0, 0, 0) {}
    void rise() {
        // Set by hand because the search that normally picks a target is bypassed. It stays 0 even
        // when that player is dead, which is the state under test.
        target = 0;
        switchAction<&cRiser::coActionJump>(this);
    }
};

TEST(cEm21, ARiseWhoseTargetDiedGoesBackIntoHiding) {
    Room r;
    r.player(100);
    QorTSharedPointer<cRiser> riser(new cRiser);
    // Added by hand, as Room::spawn takes a factory. Room's em stays empty here, so its helpers
    // that read em can't be used.
    r.w.h.addToLayer(riser.get(), 10);
    r.w.h.step(3);
    r.w.h.links.player[0].alive = false;
    riser->rise();
    // Far longer than the 6 frames that show a rise further down, so staying at the hidden height
    // means it was refused and not merely late.
    r.w.h.step(30);
    EXPECT_FLOAT_EQ(riser->getPosition().y, kHiddenY);
    EXPECT_EQ(riser->hits().flags & cHitWork::kHitActive, 0);
    // Back in hiding, it rises when told to for a living target.
    r.w.h.links.player[0].alive = true;
    riser->rise();
    r.w.h.step(6);
    EXPECT_GT(riser->getPosition().y, kHiddenY);
}

TEST(cEm21, PlacedToStandItStandsAtOnceWithCollision) {
    Room r;
    r.player(300);
    r.spawn(createEm21a, 3);
    r.w.h.step(3);
    EXPECT_FLOAT_EQ(r.em->getPosition().y, kEm21FloorY);
    EXPECT_EQ(r.em->getObjSeqLabel(0), hashName("stay"));
    EXPECT_NE(r.em->movement().flags & cHitWork::kMoveMap, 0u);
}

TEST(cEm21a, ItWaitsThenLeaps48High48OnInItsLeapTimeAndPauses) {
    Room r;
    r.player(160);
    r.spawn(createEm21a, 3);
    const int wait = r.w.stepUntilLabel(*r.em, "jump_start", 60);
    EXPECT_NEAR(wait, 30, 2) << "the wait after appearing";
    ASSERT_GT(r.w.stepUntilLabel(*r.em, "jump", kJumpStartFrames + 2), 0);
    const float startX = r.em->getPosition().x;
    float top = kEm21FloorY;
    int frames = 0;
    while (r.em->getObjSeqLabel(0) != hashName("jump_end") && frames < 60) {
        r.w.h.step();
        ++frames;
        top = std::max(top, r.em->getPosition().y);
    }
    // 2 * 15.49 is about 30.98 frames, so 29 to 32 pass. Covering 48 in that time is about 1.55 a
    // frame, which makes the 1.6 allowed on the distance roughly one frame of travel.
    const float leapTime = 2.0f * std::sqrt(240.0f);
    EXPECT_NEAR(frames, leapTime, 2.0f);
    EXPECT_NEAR(top - kEm21FloorY, 48.0f, 1.0f);
    EXPECT_NEAR(r.em->getPosition().x - startX, 48.0f, 1.6f);
    EXPECT_FLOAT_EQ(r.em->getPosition().y, kEm21FloorY);
    // Standing again, it pauses before the next leap.
    ASSERT_GT(r.stepUntilStanding(20), 0);
    EXPECT_NEAR(r.w.stepUntilLabel(*r.em, "jump_start", 60), 30, 2);
}

TEST(cEm21a, ALeapOfNoHeightEndsWhereItBegan) {
    Room r;
    r.player(160);
    r.spawn(createEm21a, 3);
    // Changed after spawning but before the first wait runs out, so the first leap already uses
    // it. The exact position checks would also fail on a NaN, should a leap time of zero ever be
    // divided by.
    static_cast<cEm21a&>(*r.em).jumpHeight = 0.0f;
    ASSERT_GT(r.w.stepUntilLabel(*r.em, "jump", 60), 0);
    r.w.h.step(5);
    EXPECT_FLOAT_EQ(r.em->getPosition().x, kSpotX);
    EXPECT_FLOAT_EQ(r.em->getPosition().y, kEm21FloorY);
}

TEST(cEm21b, ItWindsUpTwiceFacesOnceAndLobsABurstOfGrowingDistance) {
    Room r;
    r.player(100);
    r.spawn(createEm21b, 3);
    const int wait = r.w.stepUntilLabel(*r.em, "shot_start0", 60);
    EXPECT_NEAR(wait, 30, 2);
    // The label lasts 40 frames but is left after about 15, so a timer ends the wind-up and not
    // the animation.
    EXPECT_NEAR(r.w.stepUntilLabel(*r.em, "shot_start1", 30), 15, 1);
    // The target moves behind during the wind-up: the burst faces it once, before the first shot.
    r.player(-100);
    EXPECT_NEAR(r.w.stepUntilLabel(*r.em, "shot", 30), 15, 1);
    EXPECT_EQ(r.em->movement().directionFlags, 1u);
    // Back on the right once the first shot has begun. A burst that turned again between shots
    // would give later shells direction flag 0.
    r.player(100);
    // Owning pointers keep each shell readable after it has ended. Looking every frame, with shots
    // 12 frames apart, also stores them in launch order, which the index i relies on.
    std::vector<Em21Esh::cEm21Esh::SPtr> shells;
    for (int i = 0; i < 3 * kShotFrames + 60; ++i) {
        r.w.h.step();
        for (Em21Esh::cEm21Esh* s : r.shells())
            if (std::find(shells.begin(), shells.end(), s) == shells.end()) shells.emplace_back(s);
    }
    ASSERT_EQ(shells.size(), 3u);
    for (size_t i = 0; i < shells.size(); ++i) {
        SCOPED_TRACE(i);
        // 64, 72 and 80. The first shell, for example, is expected to land near 512 - 10 - 64 =
        // 438.
        const float distance = 64.0f + 8.0f * static_cast<float>(i);
        EXPECT_FLOAT_EQ(shells[i]->distance, distance);
        EXPECT_FLOAT_EQ(shells[i]->height, 25.0f);
        EXPECT_EQ(shells[i]->movement().directionFlags, 1u) << "the burst keeps its facing";
        // Launched at the mirrored muzzle, it lands about its distance on.
        EXPECT_TRUE(shells[i]->hasEnded());
        // (It slides on along the floor for the frame that sees the contact.)
        EXPECT_NEAR(shells[i]->getPosition().x, kSpotX - 10.0f - distance, 6.0f);
        if (i > 0) {
            EXPECT_NEAR(shells[i - 1]->getPosition().x - shells[i]->getPosition().x, 8.0f, 1.0f);
        }
    }
    EXPECT_EQ(r.sounds(kShotCue), 3u);
}

TEST(cEm21b, ItShootsOnlyAtATargetStrictlyInsideItsReach) {
    const struct {
        float dx, dy;
        // The pairs 127/129 and 63/65 bracket a reach of 128 across and 64 up. The case at -100
        // shoots because the enemy faces its target first.
        bool shoots;
    } cases[] = {{100, 0, true}, {127, 0, true}, {129, 0, false}, {-100, 0, true}, {100, 63, true}, {100, 65, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Room r;
        r.player(c.dx, c.dy);
        r.spawn(createEm21b, 3);
        EXPECT_EQ(r.w.stepUntilLabel(*r.em, "shot_start0", 60) > 0, c.shoots);
    }
}

TEST(cEm21b, OffScreenTheBurstGoesOnWithoutShells) {
    Room r;
    r.player(100);
    r.spawn(createEm21b, 3);
    // Only the view moves. The player is still 100 away and within reach, so the burst starts as
    // usual and its three cues still sound.
    r.w.h.setCamera(QorVec3(kSpotX + 216.0f, 120, 0));
    ASSERT_GT(r.w.stepUntilLabel(*r.em, "shot", 120), 0);
    r.w.h.step(3 * kShotFrames + 4);
    EXPECT_EQ(r.sounds(kShotCue), 3u);
    EXPECT_TRUE(r.shells().empty());
}

TEST(cEm21b, ABurstOfNoShellsPlaysTheWindUpsOnly) {
    Room r;
    r.player(100);
    r.spawn(createEm21b, 3);
    static_cast<cEm21b&>(*r.em).burstCount = 0;
    ASSERT_GT(r.w.stepUntilLabel(*r.em, "shot_start1", 60), 0);
    // The limit of 20 leaves room for the second wind-up's 15 frames, after which it must return
    // to standing without passing through a shot.
    EXPECT_GT(r.w.stepUntilLabel(*r.em, "stay", 20), 0);
    EXPECT_EQ(r.sounds(kShotCue), 0u);
    EXPECT_TRUE(r.shells().empty());
}

}  // namespace
