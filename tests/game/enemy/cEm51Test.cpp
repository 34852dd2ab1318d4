// The shell spider: its landing turn, the player it watches from its shell, what brings it out,
// the lift that carries its riders, the warning counted on from the lift, the endless walk, its
// target, and what freezing does while it rests, shakes, rises and walks.
#include "game/enemy/em51/cEm51.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/work/BoxSides.h"
#include "tests/game/enemy/EnemySprites.h"
#include "tests/game/enemy/EnemyWorld.h"

namespace {

using Em51::cEm51;

// The waits for "start" add 2 or 3 frames to this, to cover the change of label on either side of
// the shake.
constexpr int kShakeFrames = 6;
// What one frame of the lift adds to the spider's height: 4 frames in it stands 4.67 up, 8 frames
// in 9.33.
constexpr float kLift = 7.0f / 6.0f;
// The upper floor's top, from x 0 to its ledge at 480; the lower floor's top, to the wall at 800.
constexpr float kUpper = 64.0f;
// One row of 16. The upper floor is four rows deep, hence its 64.
constexpr float kLower = 16.0f;

struct SpiderRoom {
    // startFrames is the length of "start". The default of 12 outlasts the 8 frames of the lift;
    // the last test passes 4 to make the label end first.
    explicit SpiderRoom(int startFrames = 12) {
        const std::vector<std::pair<const char*, int>> labels = {
            {"stay0", 400},  {"shake", kShakeFrames}, {"start", startFrames}, {"move", 400},
            {"frozen0", 32}, {"frozen1", 32},         {"frozen2", 32},        {"frozen3", 32}};
        for (const char* name : {"Em_51_a.osb", "Em_51_b.osb"}) loadEnemySprite(w.h, name, labels);
        std::vector<std::string> rows(15, std::string(64, ' '));
        // Columns are 16 wide. Rows 12 and below are filled up to column 29, so the ledge is at x
        // 480; columns 8 and 50 are walls from top to bottom, the right one beginning at x 800.
        for (size_t row = 0; row < rows.size(); ++row) {
            if (row >= 12) rows[row].replace(0, 30, 30, '#');
            rows[row][8] = '#';
            rows[row][50] = '#';
        }
        rows.push_back(std::string(64, '#'));
        w.loadRows(rows);
        w.h.setCamera(QorVec3(400, 120, 0));
    }
    ~SpiderRoom() {
        enemies.clear();
        w.h.clearLayers();
    }
    cEm51* spawn(int32_t variant, QorVec3 at = QorVec3(256, kUpper, 0)) {
        cEmWork::SPtr made = w.spawn(variant == 0 ? createEm51a : createEm51b, at, 0);
        enemies.push_back(made);
        return static_cast<cEm51*>(made.get());
    }
    // A player whose centre is at the point.
    void putPlayer(uint32_t player, QorVec3 centre) {
        // placePlayer takes the feet, which are 16 below the centre.
        w.placePlayer(player, QorVec3(centre.x, centre.y - 16.0f, 0.0f));
    }
    // How far the picture is shifted from the spider's position. Added to that position it tells
    // where the picture really is.
    float partOffsetY(cEm51& em) { return em.getObjSeqParams(0)->m[3][1]; }
    EnemyWorld w;
    std::vector<cEmWork::SPtr> enemies;
};

void hit(cEm51& em, cHitWork* attacker, uint32_t kind = 1) {
    DamageInfo blow;
    blow.damage = 1.0f;
    blow.other = attacker;
    blow.attackKind = kind;
    em.onDamage(blow);
}

TEST(cEm51, ItLandsAndFacesTheNearestPlayer) {
    for (float dx : {-50.0f, 0.0f, 50.0f}) {
        SCOPED_TRACE(dx);
        SpiderRoom r;
        r.putPlayer(0, QorVec3(256.0f + dx, 300, 0));
        cEm51* em = r.spawn(0, QorVec3(256, 100, 0));
        r.w.h.step(40);
        EXPECT_FLOAT_EQ(em->getPosition().y, kUpper);
        // A player straight above, dx 0, counts as being on the left.
        EXPECT_EQ(em->movement().directionFlags, dx <= 0.0f ? 1u : 0u);
    }
}

TEST(cEm51, ASeenPlayerKeepsItRestingUntilThatPlayerLeaves) {
    struct Case {
        float dx, dy;  // the player's centre from the spider's feet
        bool seen;
    };
    // The cases mark the edges of the watched area: 24 to either side is inside and 25 is not, a
    // height of 0 or 96 above the feet is inside and 97 is not.
    const Case cases[] = {{10, 40, true}, {-24, 96, true}, {24, 0, true}, {25, 40, false}, {0, 97, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
        SpiderRoom r;
        cEm51* em = r.spawn(0);
        r.putPlayer(0, QorVec3(256 + c.dx, kUpper + c.dy, 0));
        r.w.h.step(60);
        // Once player 0 is seen, player 1 walking in and out changes nothing.
        if (c.seen) {
            r.putPlayer(1, QorVec3(256, kUpper + 40, 0));
            r.w.h.step(10);
            r.putPlayer(1, QorVec3(900, kUpper, 0));
            r.w.h.step(10);
        }
        EXPECT_EQ(em->getObjSeqLabel(0), hashName("stay0"));
        // Leaving matters only for a player who had been seen. In the unseen cases the same move
        // must not start the shake.
        r.putPlayer(0, QorVec3(600, kUpper, 0));
        EXPECT_EQ(r.w.stepUntilLabel(*em, "shake", 4) > 0, c.seen);
    }
}

TEST(cEm51, AHitOrAGuardBringsItOutAtOnce) {
    for (bool guard : {false, true}) {
        SCOPED_TRACE(guard);
        SpiderRoom r;
        cEm51* em = r.spawn(0);
        // Inside the watched area, where a player would otherwise keep it resting, so coming out
        // is due to the blow or the guard alone.
        r.putPlayer(0, QorVec3(260, kUpper + 40, 0));
        r.w.h.step(30);
        DamageInfo blow;
        if (guard) {
            em->onGuard(blow);
        } else {
            hit(*em, nullptr);
        }
        EXPECT_GT(r.w.stepUntilLabel(*em, "shake", 3), 0);
        EXPECT_GT(r.w.stepUntilLabel(*em, "start", kShakeFrames + 2), 0);
    }
}

TEST(cEm51, TheLiftCarriesItsRiderWhileThePictureStaysThenTheBoxStandsSevenHigher) {
    SpiderRoom r;
    cEm51* em = r.spawn(0);
    cHitWork::SPtr rider(new cHitWork(0, 0, 0, 0));
    rider->movement().body.width = 16.0f;
    rider->movement().body.height = 16.0f;
    rider->movement().body.anchorY = -0.5f;
    rider->movement().flags = cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes | cHitWork::kMoveGravity;
    rider->setPosition(QorVec3(256, 90, 0));
    r.w.h.addToLayer(rider.get(), 10);
    r.w.h.step(30);
    ASSERT_EQ(rider->getPosition().y, kUpper + 24.0f);
    hit(*em, nullptr);
    ASSERT_GT(r.w.stepUntilLabel(*em, "start", kShakeFrames + 3), 0);
    // The first frame of "start" has already made one step of the lift, so k begins at 1 and the
    // checks come before the step. Position and picture offset cancel out: at k 4 the spider is
    // 4.67 up, its picture 4.67 down, and only the rider visibly rises.
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(em->getPosition().y, kUpper + k * kLift);
        EXPECT_FLOAT_EQ(r.partOffsetY(*em), -k * kLift);
        EXPECT_NEAR(rider->getPosition().y, kUpper + 24.0f + k * kLift, 1e-3f);
        r.w.h.step();
    }
    // The eighth step ends the lift: position and offset return to zero together, so the picture
    // does not jump, and box 1 replaces box 0. Its top is 31 above the floor, where the old one
    // was 24.
    EXPECT_FLOAT_EQ(em->getPosition().y, kUpper);
    EXPECT_FLOAT_EQ(r.partOffsetY(*em), 0.0f);
    EXPECT_FALSE(em->rising);
    ASSERT_EQ(em->solids().boxes.count(0), 0u);
    ASSERT_EQ(em->solids().boxes.count(1), 1u);
    EXPECT_EQ(boxSidesOf(*em->solids().boxes.at(1).box).maxY, kUpper + 31.0f);
    // The lift left the rider 9.33 above its old place, but the new box is only 7 higher. These
    // frames let gravity bring it down the rest.
    r.w.h.step(10);
    EXPECT_EQ(rider->getPosition().y, kUpper + 31.0f);
}

TEST(cEm51, TheWarningCountsOnFromTheLiftAndItWalksForEverReversingAtWallsAndDroppingOffLedges) {
    const struct {
        int32_t variant;
        float speed;
        int warning;
    } cases[] = {{0, 3.0f, 20}, {1, 3.6f, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        SpiderRoom r;
        cEm51* em = r.spawn(c.variant);
        r.putPlayer(0, QorVec3(300, kUpper + 40, 0));
        r.w.h.step(30);
        hit(*em, nullptr);
        ASSERT_GT(r.w.stepUntilLabel(*em, "start", kShakeFrames + 3), 0);
        // "start" lasts 12: the lift's counter runs to 8, starts again and stands at 3 when it
        // ends, so the warning is 3 short.
        EXPECT_EQ(r.w.stepUntilLabel(*em, "move", 100), 12 + c.warning - 3);
        EXPECT_EQ(em->movement().directionFlags, 0u);
        float x = em->getPosition().x;
        r.w.h.step();
        EXPECT_NEAR(em->getPosition().x - x, c.speed, 1e-3f);
        // Off the ledge at 480 onto the lower floor, on to the wall at 800 and back.
        bool fell = false;
        bool turned = false;
        // Ends on the first frame that moves left. From x 256 to the wall it is 544, about 182
        // frames at a speed of 3, so 400 leave ample room.
        for (int i = 0; i < 400 && !turned; ++i) {
            x = em->getPosition().x;
            r.w.h.step();
            fell = fell || em->getPosition().y == kLower;
            turned = em->getPosition().x < x;
        }
        EXPECT_TRUE(fell);
        ASSERT_TRUE(turned);
        EXPECT_LT(em->getPosition().x, 800.0f);
        EXPECT_GT(em->getPosition().x, 700.0f);
        r.w.h.step(20);
        EXPECT_FLOAT_EQ(em->getPosition().y, kLower);
        x = em->getPosition().x;
        r.w.h.step();
        EXPECT_NEAR(em->getPosition().x - x, -c.speed, 1e-3f);
    }
}

TEST(cEm51, TheFirstHitWithAnAttackerTargetsThePlayerNearerInX) {
    struct Case {
        float p0, p1;  // players' x; 0 for no player 1
        uint32_t target;
    };
    // The spider is at 256. 200 and 300 are 56 and 44 away, so player 1 is chosen; 206 and 306 are
    // both 50 away, and a tie goes to player 0. Without a player 1 the distance of 900 does not
    // matter.
    const Case cases[] = {{200, 300, 1}, {206, 306, 0}, {300, 150, 0}, {900, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p0 << " " << c.p1);
        SpiderRoom r;
        cEm51* em = r.spawn(0);
        r.putPlayer(0, QorVec3(c.p0, kUpper + 16, 0));
        if (c.p1 != 0.0f) r.putPlayer(1, QorVec3(c.p1, kUpper + 16, 0));
        r.w.h.step(10);
        cHitWork::SPtr attacker(new cHitWork(0, 0, 0, 0));
        // The attacker only has to exist; its place plays no part, as the choice is made by the
        // players' x.
        hit(*em, attacker.get());
        EXPECT_EQ(em->target, c.target);
        // A later hit keeps it.
        r.putPlayer(0, QorVec3(256, kUpper + 16, 0));
        hit(*em, attacker.get());
        EXPECT_EQ(em->target, c.target);
    }
}

TEST(cEm51, AFreezingHitTurnsSolidBoxesOffUntilTheThawAndALiftedSpiderDropsBackThenLiftsOn) {
    SpiderRoom r;
    cEm51* em = r.spawn(0);
    r.w.h.step(30);
    // Kind 4 is the freezing one here: the solid box flag goes off with the blow itself, before
    // any freeze has begun.
    hit(*em, nullptr, 4);
    EXPECT_EQ(em->movement().flags & cHitWork::kMoveSolidBoxes, 0u);
    ASSERT_GT(r.w.stepUntilLabel(*em, "start", kShakeFrames + 3), 0);
    r.w.h.step(3);
    // One step of the lift was made when "start" came up and three more since, which makes 4.
    ASSERT_FLOAT_EQ(em->getPosition().y, kUpper + 4 * kLift);
    em->startFreeze(0, 0);
    r.w.h.step();
    EXPECT_TRUE(em->isFrozen());
    EXPECT_FLOAT_EQ(em->getPosition().y, kUpper);
    EXPECT_FLOAT_EQ(r.partOffsetY(*em), 0.0f);
    r.w.h.step(5);
    EXPECT_FLOAT_EQ(em->getPosition().y, kUpper);
    em->stopCoroutines(cHitWork::kGroupFreeze);
    EXPECT_NE(em->movement().flags & cHitWork::kMoveSolidBoxes, 0u);
    EXPECT_EQ(em->getObjSeqLabel(0), hashName("start"));
    // The lift kept its count through the ice: it had made 4 steps before, so the first frame
    // after the thaw puts it straight at the height of the fifth.
    r.w.h.step();
    EXPECT_FLOAT_EQ(em->getPosition().y, kUpper + 5 * kLift);
}

TEST(cEm51, AThawDuringTheShakeShakesAgainAndTheSpiderComesOut) {
    SpiderRoom r;
    cEm51* em = r.spawn(0);
    r.w.h.step(30);
    hit(*em, nullptr);
    ASSERT_GT(r.w.stepUntilLabel(*em, "shake", 3), 0);
    r.w.h.step(2);
    em->startFreeze(0, 0);
    r.w.h.step(10);
    em->stopCoroutines(cHitWork::kGroupFreeze);
    EXPECT_EQ(em->getObjSeqLabel(0), hashName("shake"));
    // The limit allows one full shake and 2 frames over, as the thaw begins the shake again from
    // its start.
    EXPECT_GT(r.w.stepUntilLabel(*em, "start", kShakeFrames + 2), 0);
    // Frozen while resting it shows its rest again.
    SpiderRoom quiet;
    cEm51* resting = quiet.spawn(0);
    quiet.w.h.step(30);
    resting->startFreeze(0, 0);
    quiet.w.h.step(5);
    resting->stopCoroutines(cHitWork::kGroupFreeze);
    EXPECT_EQ(resting->getObjSeqLabel(0), hashName("stay0"));
}

TEST(cEm51, AStartShorterThanTheLiftStillFinishesTheLiftBeforeTheWarning) {
    SpiderRoom r(4);
    cEm51* em = r.spawn(0);
    r.w.h.step(30);
    hit(*em, nullptr);
    ASSERT_GT(r.w.stepUntilLabel(*em, "start", kShakeFrames + 3), 0);
    // Six frames are more than this "start" lasts but fewer than the 8 of a full lift. The lift
    // must already be closed properly, with the offset at zero and box 1 in place of box 0,
    // although the label still reads "start".
    r.w.h.step(6);
    EXPECT_EQ(em->getObjSeqLabel(0), hashName("start"));
    EXPECT_FALSE(em->rising);
    EXPECT_FLOAT_EQ(em->getPosition().y, kUpper);
    EXPECT_FLOAT_EQ(r.partOffsetY(*em), 0.0f);
    EXPECT_EQ(em->solids().boxes.count(0), 0u);
    EXPECT_EQ(em->solids().boxes.count(1), 1u);
    EXPECT_GT(r.w.stepUntilLabel(*em, "move", 30), 0);
}

}  // namespace
